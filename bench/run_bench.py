#!/usr/bin/env python3
"""Whole-process throughput benchmarks of the converters, with a yardstick.

Generates the benchmark inputs (once; they are reused while present), times every
conversion job as a whole process over several runs and quotes the median: wall
time, user time and peak resident memory (getrusage of the child). In the same run,
interleaved with the job's own runs, it times the yardstick

    python3 -c 'import sys; [l.split() for l in open(sys.argv[1])]' INPUT

on the job's input, and gives the job's time as a multiple of it. Prints one table,
writes it to bench/RESULTS.md, then runs the micro-benchmarks and appends their
summary.

Only the Python standard library is used.

Usage: bench/run_bench.py [--build-dir DIR] [--n N] [--runs R] [--skip-micro]
"""

import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
GENERATOR = REPO.parent / "shared" / "bench" / "make_inputs.py"
YARDSTICK_CODE = "import sys; [l.split() for l in open(sys.argv[1])]"
MB = 1_000_000

OWN_ENGINE_RSS_FACTOR = 3.0   # peak RSS <= factor x (input + output size)


@dataclass
class Job:
    name: str
    tool: str                 # executable in the build's bin folder
    args: list                # "{input}" and "{output}" are replaced
    source: str               # input file suffix: obs80, xml or psv
    target: str               # output file suffix
    max_ratio: float = None   # goal: CPU time <= max_ratio x yardstick
    max_rss_mb: float = None  # goal: peak RSS <= this many MB
    own_engine: bool = False  # goal: peak RSS <= 3 x (input + output)


def vantiro(source, target, max_ratio=None):
    return Job(f"{source} → {target}: vantiro convert", "vantiro",
               ["convert", "--to", target, "{input}", "-o", "{output}"],
               source, target, max_ratio=max_ratio, own_engine=True)


def toolkit(tool, source, target, max_ratio=None, max_rss_mb=64):
    return Job(f"{source} → {target}: {tool}", tool, ["{input}", "{output}"],
               source, target, max_ratio=max_ratio, max_rss_mb=max_rss_mb)


JOBS = [
    vantiro("xml", "obs80", max_ratio=0.6),
    toolkit("xmltompc80col", "xml", "obs80", max_ratio=0.6),
    vantiro("psv", "obs80", max_ratio=1.0),
    vantiro("obs80", "xml", max_ratio=1.5),
    toolkit("mpc80coltoxml", "obs80", "xml", max_ratio=4.0),
    toolkit("xmltopsv", "xml", "psv", max_ratio=0.8),
    toolkit("psvtoxml", "psv", "xml", max_ratio=2.0),
    vantiro("xml", "psv"),
    vantiro("psv", "xml"),
    vantiro("obs80", "psv"),
]


@dataclass
class Sample:
    wall: float
    user: float
    cpu: float      # user + system
    rss_kb: int


@dataclass
class Result:
    job: Job
    status: str = "ok"        # "ok", "not built" or "failed: ..."
    samples: list = field(default_factory=list)
    yardstick: list = field(default_factory=list)
    input_bytes: int = 0
    output_bytes: int = 0
    observations: int = 0

    def median(self, attribute, samples=None):
        return statistics.median(getattr(s, attribute) for s in (samples or self.samples))

    @property
    def ratio(self):
        return self.median("cpu") / self.median("cpu", self.yardstick)

    @property
    def wall_ratio(self):
        return self.median("wall") / self.median("wall", self.yardstick)

    @property
    def rss_mb(self):
        return self.median("rss_kb") * 1024 / MB

    @property
    def rss_budget_mb(self):
        return OWN_ENGINE_RSS_FACTOR * (self.input_bytes + self.output_bytes) / MB


def run_process(argv, stdout_path, stderr_path):
    """Runs argv to its end; gives (exit status, Sample)."""
    with open(stdout_path, "wb") as out, open(stderr_path, "wb") as err:
        start = time.perf_counter()
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    return process.returncode, Sample(wall, usage.ru_utime, usage.ru_utime + usage.ru_stime, usage.ru_maxrss)


def first_line(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as stream:
            for line in stream:
                if line.strip():
                    return line.strip()[:120]
    except OSError:
        pass
    return ""


def ensure_inputs(inputs_dir, n):
    paths = {suffix: inputs_dir / f"bench_{n}.{suffix}" for suffix in ("obs80", "xml", "psv")}
    if all(p.exists() and p.stat().st_size > 0 for p in paths.values()):
        return paths
    if not GENERATOR.exists():
        sys.exit(f"run_bench: the input generator {GENERATOR} is missing")
    print(f"Generating the inputs for {n} observations into {inputs_dir} ...", file=sys.stderr, flush=True)
    inputs_dir.mkdir(parents=True, exist_ok=True)
    subprocess.run([sys.executable, str(GENERATOR), str(inputs_dir), "--n", str(n)], check=True,
                   stdout=sys.stderr)
    return paths


def run_job(job, bin_dir, inputs, n, runs, work_dir):
    result = Result(job)
    executable = bin_dir / job.tool
    if not os.access(executable, os.X_OK):
        result.status = "not built"
        return result
    input_path = inputs[job.source]
    result.input_bytes = input_path.stat().st_size
    result.observations = n
    output_path = work_dir / f"output.{job.target}"
    stdout_path, stderr_path = work_dir / "stdout", work_dir / "stderr"
    argv = [str(executable)] + [a.replace("{input}", str(input_path)).replace("{output}", str(output_path))
                                for a in job.args]
    yardstick = [sys.executable, "-c", YARDSTICK_CODE, str(input_path)]
    for run in range(runs):
        print(f"  {job.name}: run {run + 1} of {runs}", file=sys.stderr, flush=True)
        _, sample = run_process(yardstick, os.devnull, stderr_path)
        result.yardstick.append(sample)
        status, sample = run_process(argv, stdout_path, stderr_path)
        if status != 0 or not output_path.exists():
            message = first_line(stderr_path) or first_line(stdout_path)
            result.status = f"failed (exit {status}{': ' + message if message else ''})"
            return result
        result.samples.append(sample)
        result.output_bytes = output_path.stat().st_size
        output_path.unlink()
    return result


def goal_text(job):
    goals = []
    if job.max_ratio is not None:
        goals.append(f"≤ {job.max_ratio:g}×")
    if job.max_rss_mb is not None:
        goals.append(f"≤ {job.max_rss_mb:g} MB")
    if job.own_engine:
        goals.append(f"RSS ≤ {OWN_ENGINE_RSS_FACTOR:g}×(in+out)")
    return ", ".join(goals)


def verdict(result):
    if result.status != "ok":
        return ""
    misses = []
    job = result.job
    if job.max_ratio is not None and result.ratio > job.max_ratio:
        misses.append(f"time {result.ratio / job.max_ratio:.1f}× goal")
    if job.max_rss_mb is not None and result.rss_mb > job.max_rss_mb:
        misses.append(f"RSS {result.rss_mb / job.max_rss_mb:.1f}× goal")
    if job.own_engine and result.rss_mb > result.rss_budget_mb:
        misses.append(f"RSS {result.rss_mb / result.rss_budget_mb:.1f}× goal")
    return "met" if not misses else "missed: " + ", ".join(misses)


def table(results):
    rows = ["| job | observations/s | MB/s of input | wall s | CPU s | peak RSS MB | × yardstick (CPU) "
            "| × yardstick (wall) | yardstick CPU s | goal | result |",
            "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|---|"]
    for r in results:
        if r.status != "ok":
            rows.append(f"| {r.job.name} | – | – | – | – | – | – | – | – | {goal_text(r.job)} | {r.status} |")
            continue
        cpu = r.median("cpu")
        rows.append(
            f"| {r.job.name} | {r.observations / cpu:,.0f} | {r.input_bytes / MB / cpu:.1f} "
            f"| {r.median('wall'):.2f} | {cpu:.2f} | {r.rss_mb:.0f} | {r.ratio:.2f} | {r.wall_ratio:.2f} "
            f"| {r.median('cpu', r.yardstick):.2f} | {goal_text(r.job)} | {verdict(r)} |")
    return "\n".join(rows)


def cpu_model():
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def git_revision():
    try:
        return subprocess.run(["git", "-C", str(REPO), "rev-parse", "--short", "HEAD"], capture_output=True,
                              text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def micro_benchmarks(bin_dir):
    executable = bin_dir / "vantiro_microbench"
    if not os.access(executable, os.X_OK):
        return "Micro-benchmarks: not built.\n"
    print("Running the micro-benchmarks ...", file=sys.stderr, flush=True)
    completed = subprocess.run([str(executable), "--benchmark_format=json"], capture_output=True, text=True)
    if completed.returncode != 0:
        return f"Micro-benchmarks failed (exit {completed.returncode}).\n"
    report = json.loads(completed.stdout)
    # CPU time, as in the table of whole processes: the rates Google Benchmark gives use it too.
    rows = ["| benchmark | CPU time per iteration | items/s | MB/s |", "|---|---:|---:|---:|"]
    for bench in report.get("benchmarks", []):
        items = bench.get("items_per_second")
        data = bench.get("bytes_per_second")
        rows.append(f"| {bench['name']} | {bench['cpu_time']:.4g} {bench['time_unit']} "
                    f"| {f'{items:,.0f}' if items else '–'} | {f'{data / MB:.1f}' if data else '–'} |")
    return "\n".join(rows) + "\n"


def main():
    parser = argparse.ArgumentParser(description="Time the converters as whole processes against a yardstick.")
    parser.add_argument("--build-dir", default=str(REPO / "build-bench"), help="build folder (Release)")
    parser.add_argument("--n", type=int, default=1_000_000, help="observations per input (default 1000000)")
    parser.add_argument("--runs", type=int, default=3, help="runs per job; the median is quoted (default 3)")
    parser.add_argument("--inputs", default=str(REPO / "bench" / "inputs"), help="folder of the inputs")
    parser.add_argument("--results", default=str(REPO / "bench" / "RESULTS.md"), help="table to write")
    parser.add_argument("--skip-micro", action="store_true", help="do not run the micro-benchmarks")
    args = parser.parse_args()
    if args.n < 1 or args.runs < 1:
        parser.error("--n and --runs must be at least 1")

    bin_dir = Path(args.build_dir).resolve() / "bin"
    inputs_dir = Path(args.inputs).resolve()
    inputs = ensure_inputs(inputs_dir, args.n)

    load_before = os.getloadavg()
    started = datetime.datetime.now().astimezone()
    results = []
    with tempfile.TemporaryDirectory(prefix="run-", dir=inputs_dir) as work_dir:
        for job in JOBS:
            results.append(run_job(job, bin_dir, inputs, args.n, args.runs, Path(work_dir)))
    load_after = os.getloadavg()

    sizes = ", ".join(f"{suffix} {path.stat().st_size / MB:.0f} MB" for suffix, path in inputs.items())
    text = "\n".join([
        "# Benchmark results",
        "",
        f"{args.n:,} observations ({sizes}); median of {args.runs} run{'s' if args.runs > 1 else ''}; `make bench N={args.n}` "
        f"at {git_revision()} on {started:%Y-%m-%d %H:%M %Z}.",
        f"Machine: {cpu_model()}, {os.cpu_count()} cores; load average {load_before[0]:.1f} before, "
        f"{load_after[0]:.1f} after.",
        "Yardstick: `python3 -c 'import sys; [l.split() for l in open(sys.argv[1])]' INPUT`, timed on the "
        "job's input in the same run, its runs interleaved with the job's. Every job runs on one core, so "
        "observations/s, MB/s and the goals use CPU time (user + system), which other work on a shared "
        "machine disturbs far less than wall time; the wall-time ratio is shown beside it.",
        "",
        table(results),
        "",
    ])
    print(text)
    micro = "" if args.skip_micro else micro_benchmarks(bin_dir)
    if micro:
        micro = "## Micro-benchmarks\n\n" + micro
        print(micro)
    Path(args.results).write_text(text + ("\n" + micro if micro else ""), encoding="utf-8")
    print(f"Written to {args.results}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
