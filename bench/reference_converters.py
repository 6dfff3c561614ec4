#!/usr/bin/env python3
"""Times the toolkit's PSV converters on generated million-observation files.

Each converter runs on the same input as its yardstick, a Python loop that splits every line
of that input at "|"; the figures are the best of --runs runs (wall time, and the peak
resident memory of that run). Goals: xmltopsv at most 0.8 x its yardstick, psvtoxml at most
2 x, both at most 64 MB.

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
    """Wall seconds and peak resident megabytes of one run of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit("failed: " + " ".join(map(str, command)))
    return seconds, usage.ru_maxrss / 1024.0


def best(command, runs):
    return min(run(command) for _ in range(runs))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", type=pathlib.Path)
    parser.add_argument("--n", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    inputs = REPOSITORY / "bench" / "inputs"
    xml = inputs / f"bench_{args.n}.xml"
    psv = inputs / f"bench_{args.n}.psv"
    if not (xml.exists() and psv.exists()):
        if not GENERATOR.exists():
            print(f"skipped: {GENERATOR} not found", file=sys.stderr)
            return
        inputs.mkdir(parents=True, exist_ok=True)
        subprocess.run([sys.executable, str(GENERATOR), str(inputs), "--n", str(args.n),
                        "--formats", "xml,psv"], check=True)

    tool = args.build_dir.resolve() / "bin" / "vantiro_convertbench"
    output = inputs / "converted.out"
    goals = {"xmltopsv": (xml, 0.8), "psvtoxml": (psv, 2.0)}
    for converter, (source, goal) in goals.items():
        yardstick, _ = best([sys.executable, "-c", YARDSTICK, str(source)], args.runs)
        seconds, megabytes = best([str(tool), converter, str(source), str(output)], args.runs)
        print(f"{converter}: {seconds:.2f} s = {seconds / yardstick:.2f} x yardstick "
              f"({yardstick:.2f} s; goal {goal} x), peak RSS {megabytes:.1f} MB (goal 64 MB)")
    output.unlink(missing_ok=True)


if __name__ == "__main__":
    main()
