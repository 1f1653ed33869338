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


def build_and_runs(default_runs):
    """The build folder and the number of runs from the command line."""
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else default_runs
    return build, runs


def require(*programs):
    for p in programs:
        if not os.access(p, os.X_OK):
            sys.exit("missing %s: build first (cmake --build ...)" % p)


# Every peer on one thread.
ONE_THREAD = dict(os.environ, MAGICK_THREAD_LIMIT="1", VIPS_CONCURRENCY="1", OMP_NUM_THREADS="1")


def seconds(t):
    return "%9.3f" % t if t is not None else "%9s" % "-"


def ratio(t, k):
    return "%10.2f" % (t / k) if t is not None and k else "%10s" % "-"
