"""What the side-by-side scripts share: finding the peer programs, timing one
whole run of a command, and running several commands in turns."""
import os
import shutil
import subprocess
import sys
import time


def find_convert():
    # The real ImageMagick, not a wrapper in front of it.
    for name in ("convert-im6.q16", "magick"):
        p = shutil.which(name)
        if p:
            return [p] if name != "magick" else [p, "convert"]
    if os.path.exists("/usr/bin/convert"):
        return ["/usr/bin/convert"]
    p = shutil.which("convert")
    return [p] if p else None


def timed(cmd, env):
    """The seconds one run of `cmd` took and what it printed, or (None, "")
    when it failed (said on stderr)."""
    t0 = time.perf_counter()
    r = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    t = time.perf_counter() - t0
    if r.returncode != 0:
        sys.stderr.write("failed: %s\n%s\n" % (" ".join(cmd), r.stderr.decode(errors="replace")))
        return None, ""
    return t, r.stdout.decode(errors="replace")


def in_turns(cmds, env, runs, pick, once=None):
    """Each command's times, the commands run in turns (A B C A B C ...) after
    one warm-up each (the files in the page cache), reduced by `pick` (min,
    median ...); None for a command that is None or never ran.  `once(cmd,
    env)` times one run (default: `timed`)."""
    once = once or (lambda c, e: timed(c, e)[0])
    times = [[] for _ in cmds]
    for c in cmds:
        if c:
            once(c, env)
    for _ in range(runs):
        for i, c in enumerate(cmds):
            if c:
                t = once(c, env)
                if t is not None:
                    times[i].append(t)
    return [pick(t) if t else None for t in times]
