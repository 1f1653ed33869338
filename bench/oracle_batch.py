#!/usr/bin/env python3
"""Times the drawing bench's batches on our layer and on the reference GDI.

Writes three scripts on a 4000 x 3000 canvas (nothing drawn, 10,000 filled
ellipses of radius up to 100, 100,000 one-pixel lines) with the same seeded
figures as bench_gdi_draw, replays each with our gdiscript and with the
reference, and prints the times.  The reference's start-up and the canvas
set-up are taken out by subtracting the run of the empty script.

  bench/oracle_batch.py GDISCRIPT ORACLE

ORACLE is the reference's wrapper script; the reference needs Wine.
"""
import os
import re
import subprocess
import sys
import tempfile
import time


class Random:
    """The program's seeded generator (a 32-bit linear congruence)."""

    def __init__(self, seed):
        self.seed = seed

    def next(self, n):
        self.seed = (self.seed * 134775813 + 1) & 0xFFFFFFFF
        return (self.seed * n) >> 32


def batch(n, ellipses):
    rnd = Random(11 if ellipses else 22)
    figs = []
    for _ in range(n):
        if ellipses:
            cx, cy = rnd.next(4000), rnd.next(3000)
            rx, ry = 1 + rnd.next(100), 1 + rnd.next(100)
            figs.append("ellipse %d %d %d %d" % (cx - rx, cy - ry, cx + rx, cy + ry))
        else:
            a, b, c, d = rnd.next(4000), rnd.next(3000), rnd.next(4000), rnd.next(3000)
            figs.append("moveto %d %d\nlineto %d %d" % (a, b, c, d))
    return figs


def script(body):
    head = ["canvas 4000 3000 FFFFFF", "brush solid FF8000", "pen solid 1 000000"]
    return "\n".join(head + body + ["save out.bmp"]) + "\n"


def run(cmd):
    start = time.perf_counter()
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), done.stderr))
    inner = re.search(r"([0-9.]+) ms", done.stderr)
    return wall * 1000.0, float(inner.group(1)) if inner else None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ours, oracle = sys.argv[1], sys.argv[2]
    cases = [("empty", []), ("10000 ellipses", batch(10000, True)), ("100000 lines", batch(100000, False))]
    with tempfile.TemporaryDirectory() as tmp:
        results = {}
        for name, body in cases:
            path = os.path.join(tmp, name.replace(" ", "_") + ".gdi")
            with open(path, "w") as f:
                f.write(script(body))
            run([oracle, path, tmp])  # wakes Wine's server, so the timed run is a warm one
            results[name] = (run([ours, path, tmp]), run([oracle, path, tmp]))
        (ours0, _), (ref0, _) = results["empty"]
        print("%-16s %14s %14s %14s" % ("batch", "ours ms", "reference ms", "ref inner ms"))
        for name, _ in cases[1:]:
            (o, _), (r, ri) = results[name]
            inner = "%14.1f" % (ri - results["empty"][1][1]) if ri is not None else "%14s" % "-"
            print("%-16s %14.1f %14.1f %s" % (name, o - ours0, r - ref0, inner))
        print("(start-up and the empty canvas subtracted: ours %.1f ms, reference %.1f ms)" % (ours0, ref0))


if __name__ == "__main__":
    main()
