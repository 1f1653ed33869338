#!/usr/bin/env python3
"""Whole-process times of Kolvi's effects against the tools a user would
pick instead, on a 4000 x 3000 BMP read and written: kolvi-fx (and the
quarter turn of bench_effects --turn) against ImageMagick's convert and
libvips' vips, every program on one thread (MAGICK_THREAD_LIMIT=1,
VIPS_CONCURRENCY=1, --threads 1), best of a few runs.  The ratio is the
peer's time over Kolvi's (above 1: Kolvi is faster).  A peer that is not
installed is left out.

    bench/effects_vs_peers.py [BUILD_DIR] [RUNS]
"""
import os
import shutil
import subprocess
import tempfile

from peers import ONE_THREAD, build_and_runs, find_convert, in_turns, ratio, require, seconds






def best(cmd, env, runs):
    return in_turns([cmd], env, runs, min)[0]


def main():
    build, runs = build_and_runs(3)
    kfx = os.path.join(build, "kolvi-fx")
    bfx = os.path.join(build, "bench", "bench_effects")
    require(kfx, bfx)
    convert = find_convert()
    vips = shutil.which("vips")
    env1 = ONE_THREAD
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "in.bmp")
        out = os.path.join(d, "out.bmp")
        subprocess.run([bfx, "--picture", src], check=True)
        cases = [
            ("read + write only", [kfx, src, "-o", out, "Smooth"], None, None),
            ("Rotate 30",
             [kfx, src, "-o", out, "Rotate:30"],
             convert and convert + [src, "-distort", "SRT", "30", out],
             vips and [vips, "rotate", src, out, "30"]),
            ("Turn clockwise",
             [bfx, "--turn", src, out],
             convert and convert + [src, "-rotate", "90", out],
             vips and [vips, "rot", src, out, "d90"]),
            ("Mosaic 16",
             [kfx, src, "-o", out, "Mosaic:16"],
             convert and convert + [src, "-sample", "6.25%", "-sample", "1600%", out],
             None),
        ]
        print("4000 x 3000 BMP in and out, best of %d runs, seconds (one thread each)" % runs)
        print("%-18s %9s %9s %9s %9s %10s %10s" % ("", "kolvi", "kolvi-all", "convert", "vips", "convert/k", "vips/k"))
        for name, ours, im, vp in cases:
            one = ours + ["--threads", "1"]
            allt = ours + ["--threads", "0"]
            k1 = best(one, env1, runs)
            ka = best(allt, dict(os.environ), runs)
            ti = best(im, env1, runs) if im else None
            tv = best(vp, env1, runs) if vp else None
            print("%-18s %s %s %s %s %s %s" % (name, seconds(k1), seconds(ka), seconds(ti), seconds(tv),
                                                ratio(ti, k1), ratio(tv, k1)))
        if not convert:
            print("(ImageMagick's convert is not installed: left out)")
        if not vips:
            print("(libvips' vips is not installed: left out; apt-get install libvips-tools)")


if __name__ == "__main__":
    main()
