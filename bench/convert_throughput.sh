#!/usr/bin/env bash
# Whole-process throughput: generate N observations with the shared input generator and time
# `vantiro convert` on them (wall and CPU time, peak memory).
#   bench/convert_throughput.sh BUILD_DIR [N]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:?usage: $0 BUILD_DIR [N]}
count=${2:-1000000}
inputs=bench/inputs
generator=../shared/bench/make_inputs.py
vantiro="$build_dir/bin/vantiro"

if [ ! -f "$generator" ]; then
    echo "skipped: $generator not found" >&2
    exit 0
fi
mkdir -p "$inputs"
obs80="$inputs/bench_$count.obs80"
if [ ! -f "$obs80" ]; then
    python3 "$generator" "$inputs" --n "$count" --formats obs80 >&2
fi

measure() {
    local label=$1
    shift
    /usr/bin/time -f "$label: %e s wall, %U s user, %S s system, %M KB peak" "$@" >/dev/null
}

measure "python line split (reference)" python3 -c "import sys; open(sys.argv[1]).read().splitlines()" "$obs80"
for target in obs80 ades-psv-2022 ades-xml-2022; do
    measure "obs80 -> $target" "$vantiro" convert --to "$target" "$obs80" -o "$inputs/out.$target" || true
done
