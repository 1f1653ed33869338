#!/usr/bin/env python3
"""The Image menu's Invert and Grayscale and the Quick Filter's 5 x 5
convolution through kolvi-fx, side by side with ImageMagick's convert
(-negate, -colorspace Gray, -morphology Convolve) and libvips' vips (invert,
colourspace b-w, conv with an integer mask), on a 4000 x 3000 picture read
from a file and written to one.  Every program runs on one thread
(MAGICK_THREAD_LIMIT=1, VIPS_CONCURRENCY=1, --threads 1); each figure is
the best of RUNS runs, the programs taking turns (the best, not the median:
on a busy machine a run's time is its work plus what others took from it).  The ratio is the
peer's time over Kolvi's (above 1: Kolvi is faster).

Reading and writing the file costs most of each run, so every table also
shows the work itself: for kolvi-fx the time it reports for its steps
(the picture in memory, between reading and writing), for the peers their
time less their own "read + write only" run (convert without an operation,
vips copy), which is rough: on a busy machine it is the difference of two
noisy figures.  The in-process figures
of bench_colour_filters follow: one thread against a plain copy of the
picture, and the Filters window's previews on 1024 x 768.

The first table gives every program the same BMP file in and out.  libvips
reads and writes BMP through ImageMagick, so a second table gives vips its
own formats (uncompressed TIFF, and its .v, which it maps into memory).
The mask is the 5 x 5 box (every weight 1, divided by 25) for all three.
A peer that is not installed is left out.

    bench/colour_filters_vs_peers.py [BUILD_DIR] [RUNS]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from peers import ONE_THREAD, build_and_runs, find_convert, in_turns, timed, ratio, require, seconds




STEPS = {}  # kolvi-fx command -> the best step time it reported


def once(cmd, env):
    t, out = timed(cmd, env)
    if t is None:
        return None
    m = re.search(r" in ([0-9.]+) s", out)
    if m and "kolvi-fx" in cmd[0]:
        key = " ".join(cmd)
        STEPS[key] = min(STEPS.get(key, 1e9), float(m.group(1)))
    return t




def bests(cmds, env, runs):
    """The best time of each command, run in turns (A B C A B C ...)."""
    return in_turns(cmds, env, runs, min, once)


def main():
    build, runs = build_and_runs(7)
    kfx = os.path.join(build, "kolvi-fx")
    bench = os.path.join(build, "bench", "bench_colour_filters")
    require(kfx, bench)
    convert = find_convert()
    vips = shutil.which("vips")
    env = ONE_THREAD
    f = seconds
    r = ratio
    less = lambda t, base: None if t is None or base is None else max(t - base, 1e-4)
    box = ",".join(["1"] * 25)
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "in.bmp")
        subprocess.run([bench, "--picture", src], check=True)
        mat = os.path.join(d, "box.mat")
        with open(mat, "w") as m:
            m.write("5 5 25 0\n" + "1 1 1 1 1\n" * 5)
        out = lambda name: os.path.join(d, name)
        ours = lambda steps, o: [kfx, src, "-o", out(o), "--threads", "1"] + steps
        im_kernel = "5x5:" + box
        cases = [
            ("read + write only", ours(["Image/Frames/Hide"], "k0.bmp"),  # changes and copies nothing
             convert and convert + [src, out("c0.bmp")],
             vips and [vips, "copy", src, out("v0.bmp")]),
            ("Invert", ours(["Image/Invert"], "k1.bmp"),
             convert and convert + [src, "-negate", out("c1.bmp")],
             vips and [vips, "invert", src, out("v1.bmp")]),
            ("Grayscale", ours(["Image/Effects/Grayscale"], "k2.bmp"),
             convert and convert + [src, "-colorspace", "Gray", out("c2.bmp")],
             vips and [vips, "colourspace", src, out("v2.bmp"), "b-w"]),
            ("Convolve 5 x 5", ours(["Filter/UserMatrix", "--matrix", box], "k3.bmp"),
             convert and convert + [src, "-define", "convolve:scale=!", "-morphology", "Convolve", im_kernel, out("c3.bmp")],
             vips and [vips, "conv", src, out("v3.bmp"), mat, "--precision", "integer"]),
        ]
        print("4000 x 3000 BMP in and out, one thread each, best of %d runs, seconds" % runs)
        print("%-18s %9s %9s %9s %10s %10s" % ("", "kolvi-fx", "convert", "vips", "convert/k", "vips/k"))
        rows = {}
        for name, k, im, vp in cases:
            rows[name] = bests([k, im, vp], env, runs)
            tk, ti, tv = rows[name]
            print("%-18s %s %s %s %s %s" % (name, f(tk), f(ti), f(tv), r(ti, tk), r(tv, tk)))
        print()
        print("the work alone: kolvi-fx's own step time; the peers' time less their read + write, seconds")
        print("%-18s %9s %9s %9s %10s %10s" % ("", "kolvi-fx", "convert", "vips", "convert/k", "vips/k"))
        base = rows["read + write only"]
        work = {}
        for name, k, _, _ in cases[1:]:
            tk = STEPS.get(" ".join(k))
            _, ti, tv = [less(t, b) for t, b in zip(rows[name], base)]
            work[name] = tk
            print("%-18s %s %s %s %s %s" % (name, f(tk), f(ti), f(tv), r(ti, tk), r(tv, tk)))
        if vips:
            for ext in ("tif", "v"):
                subprocess.run([vips, "copy", src, out("in." + ext)], check=True, env=env)
            print()
            print("vips on its own formats (kolvi-fx as above, on BMP), seconds; the work alone in brackets")
            print("%-18s %9s %9s %9s %10s %10s" % ("", "kolvi-fx", "vips tif", "vips .v", "tif/k", ".v/k"))
            native = [
                ("read + write only", ["copy"]),
                ("Invert", ["invert"]),
                ("Grayscale", ["colourspace", "b-w"]),
                ("Convolve 5 x 5", ["conv", mat, "--precision", "integer"]),
            ]
            nbase = None
            for name, op in native:
                cmds = [[vips, op[0], out("in." + e), out("o." + e)] + op[1:] for e in ("tif", "v")]
                tt, tv = bests(cmds, env, runs)
                tk = rows[name][0]
                print("%-18s %s %s %s %s %s" % (name, f(tk), f(tt), f(tv), r(tt, tk), r(tv, tk)))
                if nbase is None:
                    nbase = (tt, tv)
                else:
                    wk, wt, wv = work[name], less(tt, nbase[0]), less(tv, nbase[1])
                    print("%-18s %s %s %s %s %s" % ("  (the work)", f(wk), f(wt), f(wv), r(wt, wk), r(wv, wk)))
        if not convert:
            print("(ImageMagick's convert is not installed: left out)")
        if not vips:
            print("(libvips' vips is not installed: left out; apt-get install libvips-tools)")
        print()
        print("in process, one thread (x_copy: the time over a plain copy of the picture's bytes):")
        sys.stdout.flush()
        subprocess.run([bench, "--benchmark_filter=(Copy|Invert|Grayscale|Convolve5x5Box|Command.*)/1thread|FiltersPreview"],
                       check=False)


if __name__ == "__main__":
    main()
