#!/usr/bin/env python3
"""Times the Python module against what users run today, pandas, on the same files.

    python3 bench/python_bench.py [--build-dir build-bench] [--n 1000000] [--runs 3]

Generates a one-block OBS80 and a one-block compact PSV input of N observations (with
../shared/bench/make_inputs.py, once, into bench/inputs/python/) and times, each in a fresh
interpreter, the median wall time of RUNS runs of:

  vantiro.read(psv).to_pandas()      against pandas.read_csv(psv, sep='|', skiprows=<header lines>)
  vantiro.read(obs80) into columns   against pandas.read_fwf(obs80, colspecs=<the 80-column fields>)
  vantiro.write(df, psv)             against df.to_csv(sep='|')

and the peak memory of each vantiro reading (resident memory above the interpreter's after the
imports) against the size of the arrays it made. `cut -d'|' -f1-9` on the PSV is timed in the
same run as the floor the other benchmarks use. The goals: 0.5, 0.2 and 0.5 times pandas, and
peak memory at most 1.5 times the arrays. The table goes to standard output and to
bench/PYTHON_RESULTS.md.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
GENERATOR = REPO.parent / "shared" / "bench" / "make_inputs.py"

# The fields of an 80-column optical line, as a user of read_fwf writes them out.
OBS80_COLSPECS = [(0, 5), (5, 12), (12, 13), (13, 14), (14, 15), (15, 32), (32, 44), (44, 56), (65, 70),
                  (70, 71), (71, 77), (77, 80)]
OBS80_NAMES = ["number", "designation", "discovery", "note1", "note2", "date", "ra", "dec", "mag", "band",
               "reference", "stn"]

GOALS = {"read psv": 0.5, "read obs80": 0.2, "write psv": 0.5}
MEMORY_GOAL = 1.5


def header_lines(path, is_row):
    """The lines before the first line `is_row` accepts."""
    with open(path, encoding="utf-8") as lines:
        for count, line in enumerate(lines):
            if is_row(line):
                return count
    return 0


def ensure_inputs(folder, n):
    paths = {"obs80": folder / f"bench_{n}.obs80", "psv": folder / f"bench_{n}.psv"}
    if all(path.exists() for path in paths.values()):
        return paths
    folder.mkdir(parents=True, exist_ok=True)
    print(f"python_bench: generating {n} observations into {folder} ...", file=sys.stderr, flush=True)
    subprocess.run([sys.executable, str(GENERATOR), str(folder), "--n", str(n), "--block-obs", str(2 * n),
                    "--formats", "obs80,psv", "--psv-layout", "compact"], check=True, stdout=subprocess.DEVNULL)
    return paths


# ---- the jobs, each run in a child interpreter: python_bench.py --job NAME --input PATH ----

def resident_kib():
    with open("/proc/self/status", encoding="ascii") as status:
        return int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))


def arrays_bytes(columns):
    """The bytes of the arrays and of the distinct objects their object arrays point to."""
    total, seen = 0, set()
    for values in columns.values():
        total += values.nbytes
        if values.dtype == object:
            for cell in values:
                if id(cell) not in seen:
                    seen.add(id(cell))
                    total += sys.getsizeof(cell)
    return total


def run_job(name, input_path, work):
    import resource

    import numpy  # noqa: F401  (imported before the baseline)
    import pandas
    import vantiro

    result = {}
    if name == "pandas read_csv":
        skip = header_lines(input_path, lambda line: not line.startswith(("#", "!")))
        start = time.perf_counter()
        pandas.read_csv(input_path, sep="|", skiprows=skip)
    elif name == "pandas read_fwf":
        skip = header_lines(input_path, lambda line: len(line.rstrip("\n")) == 80)
        start = time.perf_counter()
        pandas.read_fwf(input_path, colspecs=OBS80_COLSPECS, names=OBS80_NAMES, header=None, skiprows=skip)
    elif name == "pandas to_csv":
        skip = header_lines(input_path, lambda line: not line.startswith(("#", "!")))
        frame = pandas.read_csv(input_path, sep="|", skiprows=skip)
        start = time.perf_counter()
        frame.to_csv(work / "pandas.psv", sep="|", index=False)
    elif name == "vantiro write psv":
        frame = vantiro.read(input_path).to_pandas()
        start = time.perf_counter()
        vantiro.write(frame, work / "vantiro.psv", format="ades-psv-2022")
    else:
        baseline = resident_kib()
        start = time.perf_counter()
        observations = vantiro.read(input_path)
        peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss  # the reading's, before any DataFrame
        if name == "vantiro read psv to_pandas":
            observations.to_pandas()
        wall = time.perf_counter() - start
        result["peak_mib"] = (peak - baseline) / 1024
        result["arrays_mib"] = arrays_bytes(observations.columns) / 2 ** 20
        result["wall"] = wall
        return result
    result["wall"] = time.perf_counter() - start
    return result


# ---- the parent ----

def interpreter(build_dir):
    """The interpreter the module was built for (the one with numpy), from the build's cache."""
    cache = build_dir / "CMakeCache.txt"
    if cache.exists():
        found = re.search(r"^_?Python_EXECUTABLE:\w+=(.+)$", cache.read_text(), re.MULTILINE)
        if found:
            return found.group(1).strip()
    return sys.executable


def timed_child(python, build_dir, name, input_path, work):
    environment = dict(os.environ, PYTHONPATH=str(build_dir / "python"), PYTHONDONTWRITEBYTECODE="1")
    completed = subprocess.run([python, __file__, "--job", name, "--input", str(input_path), "--work", str(work)],
                               env=environment, capture_output=True, text=True, check=False)
    if completed.returncode != 0:
        raise SystemExit(f"python_bench: {name} failed:\n{completed.stderr}")
    return json.loads(completed.stdout.strip().splitlines()[-1])


def cut_floor(psv):
    start = time.perf_counter()
    with open(os.devnull, "wb") as sink:
        subprocess.run(["cut", "-d|", "-f1-9", str(psv)], stdout=sink, check=True)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default="build-bench")
    parser.add_argument("--n", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--job")
    parser.add_argument("--input")
    parser.add_argument("--work")
    args = parser.parse_args()
    if args.job:
        print(json.dumps(run_job(args.job, Path(args.input), Path(args.work))))
        return

    build_dir = Path(args.build_dir).resolve()
    if not (build_dir / "python" / "vantiro").is_dir():
        raise SystemExit(f"python_bench: no Python module in {build_dir}/python (build with pybind11 and numpy)")
    python = interpreter(build_dir)
    inputs = ensure_inputs(REPO / "bench" / "inputs" / "python", args.n)
    work = build_dir / "python-bench-work"
    work.mkdir(exist_ok=True)

    pairs = [  # (goal name, vantiro job, pandas job, input)
        ("read psv", "vantiro read psv to_pandas", "pandas read_csv", inputs["psv"]),
        ("read obs80", "vantiro read obs80", "pandas read_fwf", inputs["obs80"]),
        ("write psv", "vantiro write psv", "pandas to_csv", inputs["psv"]),
    ]
    samples = {}
    floors = []
    for _ in range(args.runs):  # interleaved, so that the machine's load touches both alike
        floors.append(cut_floor(inputs["psv"]))
        for _, ours, theirs, input_path in pairs:
            for job in (ours, theirs):
                samples.setdefault(job, []).append(timed_child(python, build_dir, job, input_path, work))

    def wall(job):
        return statistics.median(sample["wall"] for sample in samples[job])

    floor = statistics.median(floors)
    lines = [f"Python module at {args.n:,} observations, median of {args.runs} runs; "
             f"floor `cut -d'|' -f1-9` on the PSV: {floor:.2f} s", "",
             "| goal | vantiro | s | pandas | s | ratio | × cut | goal | result |",
             "|---|---|---:|---|---:|---:|---:|---:|---|"]
    for goal, ours, theirs, _ in pairs:
        ratio = wall(ours) / wall(theirs)
        verdict = "met" if ratio <= GOALS[goal] else f"missed ({ratio / GOALS[goal]:.1f}× the goal)"
        lines.append(f"| {goal} | {ours} | {wall(ours):.2f} | {theirs} | {wall(theirs):.2f} | {ratio:.2f} | "
                     f"{wall(ours) / floor:.1f} | ≤ {GOALS[goal]} | {verdict} |")
    lines += ["", "| reading | arrays made MiB | peak above the imports MiB | ratio | goal | result |",
              "|---|---:|---:|---:|---:|---|"]
    for job in ("vantiro read psv to_pandas", "vantiro read obs80"):
        arrays = statistics.median(sample["arrays_mib"] for sample in samples[job])
        peak = statistics.median(sample["peak_mib"] for sample in samples[job])
        verdict = "met" if peak <= MEMORY_GOAL * arrays else "missed"
        lines.append(f"| {job} | {arrays:.0f} | {peak:.0f} | {peak / arrays:.2f} | ≤ {MEMORY_GOAL} | {verdict} |")
    table = "\n".join(lines)
    print(table)
    (REPO / "bench" / "PYTHON_RESULTS.md").write_text(table + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
