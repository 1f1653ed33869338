#!/usr/bin/env python3
"""Times batches of figures on our layer and on the reference GDI.

Writes one script per batch on a 4000 x 3000 canvas, with seeded figures
(the ellipses and lines are those of bench_gdi_draw):

  ellipses   10,000 filled ellipses of radius up to 100
  lines      100,000 one-pixel lines
  hatch      10,000 rectangles up to 200 x 200 with a cross-hatch brush
  polygons   2,000 filled ten-point polygons up to 400 x 400
  stretch    1,000 StretchBlt of a 400 x 300 source onto 400 x 300 up to
             800 x 600 (COLORONCOLOR)

replays each with our gdiscript and with the reference, and prints the
times and the ratio (the reference's time over ours: above 1 we are
faster).  Both programs report the time spent inside their run; the run
of an empty script (the canvas set up and saved) is subtracted from
each, and every batch is timed a few times, the two sides in turn (the
fastest run counts).

  bench/oracle_batch.py GDISCRIPT ORACLE [REPEATS]

ORACLE is the reference's wrapper script; the reference needs Wine.
"""
import os
import re
import subprocess
import sys
import tempfile


class Random:
    """The program's seeded generator (a 32-bit linear congruence)."""

    def __init__(self, seed):
        self.seed = seed

    def next(self, n):
        self.seed = (self.seed * 134775813 + 1) & 0xFFFFFFFF
        return (self.seed * n) >> 32


def ellipses():
    rnd = Random(11)
    out = []
    for _ in range(10000):
        cx, cy = rnd.next(4000), rnd.next(3000)
        rx, ry = 1 + rnd.next(100), 1 + rnd.next(100)
        out.append("ellipse %d %d %d %d" % (cx - rx, cy - ry, cx + rx, cy + ry))
    return out


def lines():
    rnd = Random(22)
    out = []
    for _ in range(100000):
        a, b, c, d = rnd.next(4000), rnd.next(3000), rnd.next(4000), rnd.next(3000)
        out.append("moveto %d %d\nlineto %d %d" % (a, b, c, d))
    return out


def hatch():
    rnd = Random(33)
    out = ["brush hatch cross 0000FF"]
    for _ in range(10000):
        x, y = rnd.next(4000), rnd.next(3000)
        w, h = 1 + rnd.next(200), 1 + rnd.next(200)
        out.append("rect %d %d %d %d" % (x, y, x + w, y + h))
    return out


def polygons():
    rnd = Random(44)
    out = []
    for _ in range(2000):
        cx, cy = rnd.next(4000), rnd.next(3000)
        pts = []
        for _ in range(10):
            pts.append("%d %d" % (cx - 200 + rnd.next(401), cy - 200 + rnd.next(401)))
        out.append("polygon " + " ".join(pts))
    return out


def stretch():
    rnd = Random(55)
    out = ["source 400 300", "stretchmode coloroncolor"]
    for _ in range(1000):
        w, h = 400 + rnd.next(401), 300 + rnd.next(301)
        x, y = rnd.next(4000) - w // 2, rnd.next(3000) - h // 2
        out.append("stretchblt %d %d %d %d 0 0 400 300 SRCCOPY" % (x, y, w, h))
    return out


BATCHES = [
    ("ellipses", "10000 filled ellipses", ellipses),
    ("lines", "100000 lines", lines),
    ("hatch", "10000 hatch rectangles", hatch),
    ("polygons", "2000 ten-point polygons", polygons),
    ("stretch", "1000 StretchBlt", stretch),
]


def script(body):
    head = ["canvas 4000 3000 FFFFFF", "brush solid FF8000", "pen solid 1 000000"]
    return "\n".join(head + body + ["save out.bmp"]) + "\n"


def run(cmd):
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), done.stderr))
    inner = re.findall(r"([0-9.]+) ms", done.stderr)
    if not inner:
        sys.exit("no time reported by %s:\n%s" % (cmd[0], done.stderr))
    return float(inner[-1])


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    ours, oracle = sys.argv[1], sys.argv[2]
    repeats = int(sys.argv[3]) if len(sys.argv) == 4 else 3
    with tempfile.TemporaryDirectory() as tmp:
        paths = {}
        for name, _, make in [("empty", "", lambda: [])] + BATCHES:
            paths[name] = os.path.join(tmp, name + ".gdi")
            with open(paths[name], "w") as f:
                f.write(script(make()))
        run([oracle, paths["empty"], tmp])  # wakes Wine's server, so the timed runs are warm ones
        # Every batch in turn on both sides, a few rounds: a machine whose
        # speed drifts slows both sides alike.
        best = {}
        for _ in range(repeats):
            for name in paths:
                for side, cmd in (("ours", ours), ("ref", oracle)):
                    t = run([cmd, paths[name], tmp])
                    best[name, side] = min(best.get((name, side), t), t)
        ours0, ref0 = best["empty", "ours"], best["empty", "ref"]
        print("%-26s %10s %14s %8s" % ("batch", "ours ms", "reference ms", "ratio"))
        for name, title, _ in BATCHES:
            o = best[name, "ours"] - ours0
            r = best[name, "ref"] - ref0
            print("%-26s %10.1f %14.1f %8.2f" % (title, o, r, r / o if o > 0 else float("inf")))
        print("(ratio: reference time / ours; the empty canvas taken out: ours %.1f ms, reference %.1f ms)"
              % (ours0, ref0))


if __name__ == "__main__":
    main()
