#!/usr/bin/env python3
"""Whole-process times of the Image menu's flips and the tool bar's Turn
through kolvi-fx, against ImageMagick's convert (-flop, -flip, -rotate 90)
and libvips' vips (flip, rot d90), on a 4000 x 3000 picture read from a
file and written to one.  Every program runs on one thread
(MAGICK_THREAD_LIMIT=1, VIPS_CONCURRENCY=1, --threads 1); each figure is
the median of RUNS runs, the programs taking turns.  The ratio is the
peer's time over Kolvi's (above 1: Kolvi is faster).

The first table gives every program the same BMP file in and out.  libvips
reads and writes BMP through ImageMagick, so a second table gives vips its
own formats (uncompressed TIFF, and its native .v, which it maps into
memory and writes without the flush to disk that Kolvi's saves make).
A peer that is not installed is left out.

    bench/image_vs_peers.py [BUILD_DIR] [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import tempfile

from peers import ONE_THREAD, build_and_runs, find_convert, in_turns, ratio, require, seconds








def medians(cmds, env, runs):
    """The median time of each command, run in turns (A B C A B C ...)."""
    return in_turns(cmds, env, runs, statistics.median)


def main():
    build, runs = build_and_runs(7)
    kfx = os.path.join(build, "kolvi-fx")
    bfx = os.path.join(build, "bench", "bench_effects")
    require(kfx, bfx)
    convert = find_convert()
    vips = shutil.which("vips")
    env = ONE_THREAD
    f = seconds
    r = ratio
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "in.bmp")
        subprocess.run([bfx, "--picture", src], check=True)
        out = lambda name: os.path.join(d, name)
        ours = lambda step, o: [kfx, src, "-o", out(o), step, "--threads", "1"]
        cases = [
            ("read + write only", ours("Smooth", "k0.bmp"),
             convert and convert + [src, out("c0.bmp")],
             vips and [vips, "copy", src, out("v0.bmp")]),
            ("Flip Right", ours("Image/Flip/Right", "k1.bmp"),
             convert and convert + [src, "-flop", out("c1.bmp")],
             vips and [vips, "flip", src, out("v1.bmp"), "horizontal"]),
            ("Flip Down", ours("Image/Flip/Down", "k2.bmp"),
             convert and convert + [src, "-flip", out("c2.bmp")],
             vips and [vips, "flip", src, out("v2.bmp"), "vertical"]),
            ("Turn", ours("Image/Turn", "k3.bmp"),
             convert and convert + [src, "-rotate", "90", out("c3.bmp")],
             vips and [vips, "rot", src, out("v3.bmp"), "d90"]),
        ]
        print("4000 x 3000 BMP in and out, one thread each, median of %d runs, seconds" % runs)
        print("%-18s %9s %9s %9s %10s %10s" % ("", "kolvi-fx", "convert", "vips", "convert/k", "vips/k"))
        kolvi = {}
        for name, k, im, vp in cases:
            tk, ti, tv = medians([k, im, vp], env, runs)
            kolvi[name] = tk
            print("%-18s %s %s %s %s %s" % (name, f(tk), f(ti), f(tv), r(ti, tk), r(tv, tk)))
        if vips:
            for ext in ("tif", "v"):
                subprocess.run([vips, "copy", src, out("in." + ext)], check=True, env=env)
            print()
            print("vips on its own formats (kolvi-fx as above, on BMP), seconds")
            print("%-18s %9s %9s %9s %10s %10s" % ("", "kolvi-fx", "vips tif", "vips .v", "tif/k", ".v/k"))
            native = [
                ("read + write only", ["copy"]),
                ("Flip Right", ["flip", "horizontal"]),
                ("Flip Down", ["flip", "vertical"]),
                ("Turn", ["rot", "d90"]),
            ]
            for name, op in native:
                cmds = [[vips, op[0], out("in." + e), out("o." + e)] + op[1:] for e in ("tif", "v")]
                tt, tv = medians(cmds, env, runs)
                print("%-18s %s %s %s %s %s" % (name, f(kolvi[name]), f(tt), f(tv), r(tt, kolvi[name]), r(tv, kolvi[name])))
        if not convert:
            print("(ImageMagick's convert is not installed: left out)")
        if not vips:
            print("(libvips' vips is not installed: left out; apt-get install libvips-tools)")


if __name__ == "__main__":
    main()
