#!/usr/bin/env python3
"""Whole-process throughput benchmarks of the converters, against floors and a peer.

Generates the benchmark inputs (once; they are reused while present) and times every
conversion job as a whole process over several runs, quoting the median wall time,
CPU time (user + system) and peak resident memory (getrusage of the child).

Each job is set against floors timed in the same run, their runs interleaved with the
job's own:

    xmllint --stream --noout INPUT.xml   libxml2's streaming reader over the ADES XML
    cut -d'|' -f1-9 INPUT.psv            a pass that splits every PSV line at its separators

A job that reads or writes ADES XML is measured against the first (goal: at most 0.8 times
it), a job between PSV and OBS80 against the second (goal: at most 2.4 times it). Each own
job is also set against the toolkit's converter in the same direction, when there is one:
it must never be slower. When the environment variable LUNAR_ADESTEST names a built
`adestest` (an independent streaming ADES converter), it is timed on the XML and the PSV
input as well (arguments from LUNAR_ADESTEST_ARGS, default "-m {input}") and every job is
also given as a multiple of it. `cat` of the XML is timed once and printed for scale.

Prints one table, writes it to bench/RESULTS.md, then runs the micro-benchmarks and
appends their summary. Only the Python standard library is used.

Usage: bench/run_bench.py [--build-dir DIR] [--n N] [--runs R] [--skip-micro] [--only TEXT] [--memory-only]
"""

import argparse
import datetime
import json
import os
import platform
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
GENERATOR = REPO.parent / "shared" / "bench" / "make_inputs.py"
MB = 1_000_000
MAX_RSS_MB = 64


@dataclass
class Floor:
    name: str         # as the table shows it
    argv: list        # "{input}" is replaced
    source: str       # which input it reads: xml or psv


def xmllint_floor():
    return Floor("xmllint --stream", ["xmllint", "--stream", "--noout", "{input}"], "xml")


def cut_floor():
    return Floor("cut -f1-9", ["cut", "-d|", "-f1-9", "{input}"], "psv")


def lunar_floor(source):
    executable = os.environ.get("LUNAR_ADESTEST", "")
    if not executable:
        return None
    arguments = shlex.split(os.environ.get("LUNAR_ADESTEST_ARGS", "-m {input}"))
    return Floor(f"lunar ({source})", [executable] + arguments, source)


@dataclass
class Job:
    name: str
    tool: str                 # executable in the build's bin folder
    args: list                # "{input}" and "{output}" are replaced
    source: str               # input file suffix: obs80, xml or psv
    target: str               # output file suffix
    floor: Floor              # the floor this job is held against
    floor_goal: float         # goal: wall time <= floor_goal x floor
    lunar_source: str         # which of lunar's runs it is compared with: xml or psv
    lunar_goal: float         # goal: wall time <= lunar_goal x lunar


def touches_xml(source, target):
    return "xml" in (source, target)


def floor_for(source, target, xml_goal):
    if touches_xml(source, target):
        return xmllint_floor(), xml_goal
    return cut_floor(), 2.4


def lunar_source_for(source, target):
    return "psv" if "psv" in (source, target) and not touches_xml(source, target) else "xml"


def vantiro(source, target):
    floor, goal = floor_for(source, target, 0.8)
    return Job(f"{source} → {target}: vantiro convert", "vantiro",
               ["convert", "--to", target, "{input}", "-o", "{output}"], source, target,
               floor, goal, lunar_source_for(source, target), 0.15)


def toolkit(tool, source, target, xml_goal=0.8, lunar_goal=0.15):
    floor, goal = floor_for(source, target, xml_goal)
    return Job(f"{source} → {target}: {tool}", tool, ["{input}", "{output}"], source, target,
               floor, goal, lunar_source_for(source, target), lunar_goal)


JOBS = [
    vantiro("xml", "obs80"),
    vantiro("psv", "obs80"),
    vantiro("obs80", "xml"),
    vantiro("xml", "psv"),
    vantiro("psv", "xml"),
    vantiro("obs80", "psv"),
    toolkit("xmltompc80col", "xml", "obs80"),
    toolkit("xmltopsv", "xml", "psv"),
    toolkit("psvtoxml", "psv", "xml"),
    # every check per line: twice the others' allowance
    toolkit("mpc80coltoxml", "obs80", "xml", xml_goal=1.5, lunar_goal=0.3),
]


@dataclass
class Sample:
    wall: float
    user: float
    cpu: float      # user + system
    rss_kb: int


def median(samples, attribute):
    return statistics.median(getattr(s, attribute) for s in samples)


@dataclass
class Result:
    job: Job
    status: str = "ok"        # "ok", "not built" or "failed: ..."
    samples: list = field(default_factory=list)
    floor: list = field(default_factory=list)
    lunar: list = field(default_factory=list)
    input_bytes: int = 0
    output_bytes: int = 0
    observations: int = 0

    def median(self, attribute):
        return median(self.samples, attribute)

    @property
    def floor_ratio(self):
        return self.median("wall") / median(self.floor, "wall")

    @property
    def lunar_ratio(self):
        return self.median("wall") / median(self.lunar, "wall") if self.lunar else None

    @property
    def rss_mb(self):
        return self.median("rss_kb") * 1024 / MB


def run_process(argv, stdout_path, stderr_path):
    """Runs argv to its end; gives (exit status, Sample).

    The child runs under GNU time, a small process of its own: a child forked straight from
    Python would report Python's resident memory as its peak, whatever it used itself.
    """
    stats_path = Path(str(stderr_path) + ".time")
    timed = ["/usr/bin/time", "-q", "-f", "%U %S %M", "-o", str(stats_path)] + argv
    with open(stdout_path, "wb") as out, open(stderr_path, "wb") as err:
        start = time.perf_counter()
        status = subprocess.run(timed, stdin=subprocess.DEVNULL, stdout=out, stderr=err).returncode
        wall = time.perf_counter() - start
    user, system, rss_kb = stats_path.read_text().split()[-3:]
    stats_path.unlink()
    return status, Sample(wall, float(user), float(user) + float(system), int(rss_kb))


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


def floor_argv(floor, inputs):
    return [a.replace("{input}", str(inputs[floor.source])) for a in floor.argv]


def time_floor(floor, inputs, work_dir):
    status, sample = run_process(floor_argv(floor, inputs), os.devnull, work_dir / "floor-stderr")
    if status != 0:
        sys.exit(f"run_bench: {floor.name} failed (exit {status}): {first_line(work_dir / 'floor-stderr')}")
    return sample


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
    lunar = lunar_floor(job.lunar_source)
    for run in range(runs):
        print(f"  {job.name}: run {run + 1} of {runs}", file=sys.stderr, flush=True)
        result.floor.append(time_floor(job.floor, inputs, work_dir))
        if lunar is not None:
            result.lunar.append(time_floor(lunar, inputs, work_dir))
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
    goals = [f"≤ {job.floor_goal:g}× {job.floor.name}", f"≤ {MAX_RSS_MB} MB"]
    if job.tool == "vantiro" and any(other.tool != "vantiro" and other.source == job.source
                                     and other.target == job.target for other in JOBS):
        goals.insert(1, "≤ 1× toolkit")
    if lunar_floor(job.lunar_source) is not None:
        goals.insert(1, f"≤ {job.lunar_goal:g}× lunar")
    return ", ".join(goals)


def toolkit_result(result, results):
    """The toolkit's run in the same direction as an own job, if it ran."""
    if result.job.tool != "vantiro":
        return None
    for other in results:
        if (other.job.tool != "vantiro" and other.status == "ok" and other.job.source == result.job.source
                and other.job.target == result.job.target):
            return other
    return None


def toolkit_ratio(result, results):
    other = toolkit_result(result, results)
    return result.median("wall") / other.median("wall") if other is not None else None


def verdict(result, results):
    if result.status != "ok":
        return ""
    job = result.job
    misses = []
    versus_toolkit = toolkit_ratio(result, results)
    if versus_toolkit is not None and versus_toolkit > 1:
        misses.append(f"time {versus_toolkit:.1f}× the toolkit's")
    if result.floor_ratio > job.floor_goal:
        misses.append(f"time {result.floor_ratio / job.floor_goal:.1f}× goal")
    if result.lunar_ratio is not None and result.lunar_ratio > job.lunar_goal:
        misses.append(f"time {result.lunar_ratio / job.lunar_goal:.1f}× lunar goal")
    if result.rss_mb > MAX_RSS_MB:
        misses.append(f"RSS {result.rss_mb / MAX_RSS_MB:.1f}× goal")
    return "met" if not misses else "missed: " + ", ".join(misses)


def table(results):
    rows = ["| job | observations/s | wall s | CPU s | peak RSS MB | floor | × floor (wall) | × toolkit (wall) "
            "| × lunar (wall) | goal | result |",
            "|---|---:|---:|---:|---:|---|---:|---:|---:|---|---|"]
    for r in results:
        if r.status != "ok":
            rows.append(f"| {r.job.name} | – | – | – | – | {r.job.floor.name} | – | – | – | {goal_text(r.job)} "
                        f"| {r.status} |")
            continue
        wall = r.median("wall")
        lunar = f"{r.lunar_ratio:.2f}" if r.lunar_ratio is not None else "–"
        versus_toolkit = toolkit_ratio(r, results)
        toolkit = f"{versus_toolkit:.2f}" if versus_toolkit is not None else "–"
        rows.append(
            f"| {r.job.name} | {r.observations / wall:,.0f} | {wall:.2f} | {r.median('cpu'):.2f} "
            f"| {r.rss_mb:.0f} | {r.job.floor.name} {median(r.floor, 'wall'):.2f} s | {r.floor_ratio:.2f} "
            f"| {toolkit} | {lunar} | {goal_text(r.job)} | {verdict(r, results)} |")
    return "\n".join(rows)


def floor_table(inputs, runs, work_dir):
    floors = [Floor("cat", ["cat", "{input}"], "xml"), xmllint_floor(), cut_floor()]
    floors += [f for f in (lunar_floor("xml"), lunar_floor("psv")) if f is not None]
    rows = ["| floor | input | wall s | CPU s | peak RSS MB |", "|---|---|---:|---:|---:|"]
    for floor in floors:
        samples = [time_floor(floor, inputs, work_dir) for _ in range(runs)]
        rows.append(f"| {floor.name} | {inputs[floor.source].name} | {median(samples, 'wall'):.2f} "
                    f"| {median(samples, 'cpu'):.2f} | {median(samples, 'rss_kb') * 1024 / MB:.0f} |")
    return "\n".join(rows)


# ---------------------------------------------------------------------------------------------
# Memory of the programs that once held their whole input: the schema validators, the JSON
# tools, the reference engine and a conversion from standard input. Each runs once, in a folder
# of its own (the validators leave their report files there), and is held against the 64 MB
# goal; its wall time is quoted beside `xmllint --stream` on the XML input of the same run.

@dataclass
class MemoryJob:
    name: str
    command: str      # a shell command; {bin}, {xml}, {obs80}, {psv}, {json}, {xsd} are replaced


MEMORY_JOBS = [
    MemoryJob("valsubmit", "{bin}/valsubmit {xml}"),
    MemoryJob("valgeneral", "{bin}/valgeneral {xml}"),
    MemoryJob("valall", "{bin}/valall {xml}"),
    MemoryJob("validate general.xsd", "{bin}/validate {xsd} {xml}"),
    MemoryJob("vantiro validate --schema submit", "{bin}/vantiro validate --schema submit {xml}"),
    MemoryJob("xmltojson", "{bin}/xmltojson {xml} out.json"),
    MemoryJob("jsontoxml", "{bin}/jsontoxml {json} out.xml"),
    MemoryJob("vantiro convert --engine iau obs80 → xml", "{bin}/vantiro convert --engine iau --to xml {obs80} -o out.xml"),
    MemoryJob("vantiro convert --engine iau xml → obs80", "{bin}/vantiro convert --engine iau --to obs80 {xml} -o out.obs"),
    MemoryJob("vantiro convert xml → psv from standard input", "{bin}/vantiro convert --to psv -o out.psv < {xml}"),
    MemoryJob("vantiro convert xml → psv through a pipe", "cat {xml} | {bin}/vantiro convert --to psv -o out.psv"),
]


def memory_table(bin_dir, inputs, work_dir):
    """Peak resident memory of MEMORY_JOBS; a JSON input is made with xmltojson first."""
    folder = work_dir / "memory"
    folder.mkdir(exist_ok=True)
    json_input = inputs["xml"].with_suffix(".json")
    if not json_input.exists() and os.access(bin_dir / "xmltojson", os.X_OK):
        subprocess.run([str(bin_dir / "xmltojson"), str(inputs["xml"]), str(json_input)], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    names = {"bin": str(bin_dir), "xml": str(inputs["xml"]), "obs80": str(inputs["obs80"]), "psv": str(inputs["psv"]),
             "json": str(json_input), "xsd": str(REPO / "reference" / "data" / "xsd" / "general.xsd")}
    floor = time_floor(xmllint_floor(), inputs, work_dir)
    rows = [f"`xmllint --stream --noout` on the XML input: {floor.wall:.2f} s, {floor.rss_kb * 1024 / MB:.0f} MB.", "",
            "| job | wall s | × xmllint --stream | peak RSS MB | goal | result |", "|---|---:|---:|---:|---|---|"]
    for job in MEMORY_JOBS:
        print(f"  memory: {job.name}", file=sys.stderr, flush=True)
        command = job.command.format(**{k: shlex.quote(v) for k, v in names.items()})
        status, sample = run_process(["sh", "-c", f"cd {shlex.quote(str(folder))} && exec sh -c {shlex.quote(command)}"],
                                     folder / "stdout", folder / "stderr")
        if status != 0:
            message = first_line(folder / "stderr") or first_line(folder / "stdout")
            rows.append(f"| {job.name} | – | – | – | ≤ {MAX_RSS_MB} MB | failed (exit {status}: {message}) |")
            continue
        rss = sample.rss_kb * 1024 / MB
        rows.append(f"| {job.name} | {sample.wall:.2f} | {sample.wall / floor.wall:.2f} | {rss:.0f} | ≤ {MAX_RSS_MB} MB "
                    f"| {'met' if rss <= MAX_RSS_MB else f'missed: RSS {rss / MAX_RSS_MB:.1f}× goal'} |")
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
    parser = argparse.ArgumentParser(description="Time the converters as whole processes against floors and a peer.")
    parser.add_argument("--build-dir", default=str(REPO / "build-bench"), help="build folder (Release)")
    parser.add_argument("--n", type=int, default=1_000_000, help="observations per input (default 1000000)")
    parser.add_argument("--runs", type=int, default=3, help="runs per job; the median is quoted (default 3)")
    parser.add_argument("--inputs", default=str(REPO / "bench" / "inputs"), help="folder of the inputs")
    parser.add_argument("--results", default=str(REPO / "bench" / "RESULTS.md"), help="table to write")
    parser.add_argument("--skip-micro", action="store_true", help="do not run the micro-benchmarks")
    parser.add_argument("--memory-only", action="store_true",
                        help="only the memory table (validators, JSON tools, reference engine, standard input)")
    parser.add_argument("--only", default="", help="time only the jobs whose name contains this text "
                        "(their table goes to standard output, not to the results file)")
    args = parser.parse_args()
    if args.n < 1 or args.runs < 1:
        parser.error("--n and --runs must be at least 1")

    bin_dir = Path(args.build_dir).resolve() / "bin"
    inputs_dir = Path(args.inputs).resolve()
    inputs = ensure_inputs(inputs_dir, args.n)

    if shutil.which("xmllint") is None:
        sys.exit("run_bench: xmllint is missing (scripts/install-deps installs it)")
    if args.memory_only:
        with tempfile.TemporaryDirectory(prefix="run-", dir=inputs_dir) as work_dir:
            print(memory_table(bin_dir, inputs, Path(work_dir)))
        return 0
    load_before = os.getloadavg()
    started = datetime.datetime.now().astimezone()
    results = []
    with tempfile.TemporaryDirectory(prefix="run-", dir=inputs_dir) as work_dir:
        floors = floor_table(inputs, args.runs, Path(work_dir)) if not args.only else "Not timed (--only)."
        for job in (j for j in JOBS if args.only in j.name):
            results.append(run_job(job, bin_dir, inputs, args.n, args.runs, Path(work_dir)))
        memory = memory_table(bin_dir, inputs, Path(work_dir)) if not args.only else "Not measured (--only)."
    load_after = os.getloadavg()

    sizes = ", ".join(f"{suffix} {path.stat().st_size / MB:.0f} MB" for suffix, path in inputs.items())
    lunar = os.environ.get("LUNAR_ADESTEST")
    text = "\n".join([
        "# Benchmark results",
        "",
        f"{args.n:,} observations ({sizes}); median of {args.runs} run{'s' if args.runs > 1 else ''}; "
        f"`make bench N={args.n}` at {git_revision()} on {started:%Y-%m-%d %H:%M %Z}.",
        f"Machine: {cpu_model()}, {os.cpu_count()} cores; load average {load_before[0]:.1f} before, "
        f"{load_after[0]:.1f} after.",
        "Every job is timed as a whole process beside its floor (`xmllint --stream --noout` on the XML input "
        "for a job that reads or writes ADES XML, `cut -d'|' -f1-9` on the PSV input for PSV ↔ OBS80), their "
        "runs interleaved; ratios use wall time. An own job is also given as a multiple of the toolkit's "
        "converter in the same direction (× toolkit), which it must not exceed 1 of. "
        + ("The peer (LUNAR_ADESTEST) is timed the same way." if lunar else
           "No peer timed: set LUNAR_ADESTEST to a built adestest to add it."),
        "",
        "## Floors",
        "",
        floors,
        "",
        "## Jobs",
        "",
        table(results),
        "",
        "## Memory of the validators, the JSON tools, the reference engine and standard input",
        "",
        memory,
        "",
    ])
    print(text)
    micro = "" if args.skip_micro or args.only else micro_benchmarks(bin_dir)
    if micro:
        micro = "## Micro-benchmarks\n\n" + micro
        print(micro)
    if args.only:
        return 0
    Path(args.results).write_text(text + ("\n" + micro if micro else ""), encoding="utf-8")
    print(f"Written to {args.results}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
