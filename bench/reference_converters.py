#!/usr/bin/env python3
"""Times the toolkit's converters on generated million-observation files.

Each converter runs on the same input as its yardstick, a Python loop that splits every line
of that input at "|"; the times are the best of --runs runs (wall time, and CPU time, which a
busy machine disturbs less), the memory the largest peak resident size. Goals: xmltopsv at most
0.8 x its yardstick, psvtoxml at most 2 x, mpc80coltoxml at most 4 x, xmltompc80col at most
0.6 x, all at most 64 MB.

Usage: bench/reference_converters.py BUILD_DIR [--n N] [--runs R]
The inputs are generated once into bench/inputs/ by ../shared/bench/make_inputs.py.
"""

import argparse
import os
import pathlib
import subprocess
import sys
import time

REPOSITORY = pathlib.Path(__file__).resolve().parent.parent
GENERATOR = REPOSITORY.parent / "shared" / "bench" / "make_inputs.py"
YARDSTICK = "import sys\nfor line in open(sys.argv[1]): line.split('|')\n"


def run(command):
    """Wall seconds, CPU seconds and peak resident megabytes of one run of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit("failed: " + " ".join(map(str, command)))
    return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def best(command, runs):
    """The least wall time, the least CPU time and the largest peak memory of `runs` runs."""
    results = [run(command) for _ in range(runs)]
    return (min(r[0] for r in results), min(r[1] for r in results), max(r[2] for r in results))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", type=pathlib.Path)
    parser.add_argument("--n", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    inputs = REPOSITORY / "bench" / "inputs"
    xml = inputs / f"bench_{args.n}.xml"
    psv = inputs / f"bench_{args.n}.psv"
    obs80 = inputs / f"bench_{args.n}.obs80"
    if not (xml.exists() and psv.exists() and obs80.exists()):
        if not GENERATOR.exists():
            print(f"skipped: {GENERATOR} not found", file=sys.stderr)
            return
        inputs.mkdir(parents=True, exist_ok=True)
        subprocess.run([sys.executable, str(GENERATOR), str(inputs), "--n", str(args.n),
                        "--formats", "xml,psv,obs80"], check=True)

    tool = args.build_dir.resolve() / "bin" / "vantiro_convertbench"
    output = inputs / "converted.out"
    goals = {"xmltopsv": (xml, 0.8), "psvtoxml": (psv, 2.0), "mpc80coltoxml": (obs80, 4.0),
             "xmltompc80col": (xml, 0.6)}
    for converter, (source, goal) in goals.items():
        yardstick, yardstick_cpu, _ = best([sys.executable, "-c", YARDSTICK, str(source)], args.runs)
        seconds, cpu, megabytes = best([str(tool), converter, str(source), str(output)], args.runs)
        print(f"{converter}: {seconds:.2f} s wall = {seconds / yardstick:.2f} x yardstick ({yardstick:.2f} s), "
              f"{cpu:.2f} s CPU = {cpu / yardstick_cpu:.2f} x ({yardstick_cpu:.2f} s); goal {goal} x; "
              f"peak RSS {megabytes:.1f} MB (goal 64 MB)")
    output.unlink(missing_ok=True)


if __name__ == "__main__":
    main()
