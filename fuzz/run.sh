#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, seeded from the test fixtures and
# the shared real-world corpus.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# The corpus is read in place from VANTIRO_CORPUS (default: ../shared/corpus beside the checkout)
# and left out when it is absent. Seeds are built at run time into BUILD_DIR/fuzz-runs/<target>/seeds
# from the files of tests/data and of the corpus, never kept in the repository; what the
# fuzzer learns stays in BUILD_DIR/fuzz-runs/<target>/corpus for the next run. A finding is saved
# as BUILD_DIR/fuzz-runs/<target>/crash-* (or leak-*, timeout-*, oom-*); keep it as a regression
# input under tests/data/fuzz_regressions/<target>/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: fuzz/run.sh BUILD_DIR SECONDS [TARGET...]}
seconds=${2:?usage: fuzz/run.sh BUILD_DIR SECONDS [TARGET...]}
shift 2
data=tests/data
corpus=${VANTIRO_CORPUS:-../shared/corpus}
[ -d "$corpus" ] || corpus=

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for executable in "$build"/bin/fuzz_*; do targets+=("${executable##*/fuzz_}"); done
fi

# Fixture and corpus files by kind: OBS80 (every line kind: optical, S/s, V/v, R/r, offsets,
# headers of every keyword), PSV (both versions, several tables per block), XML (both versions).
fixture_files() {  # fixture_files NAME-PATTERN...
  local patterns=() pattern
  for pattern in "$@"; do patterns+=(-o -name "$pattern"); done
  find "$data" ${corpus:+"$corpus"} -type f \( "${patterns[@]:1}" \) -not -path '*/fuzz_regressions/*'
}
obs80_files() { fixture_files '*.obs' '*.obs80' '*.txt' '*.dat'; }
psv_files() { fixture_files '*.psv'; }
xml_files() { fixture_files '*.xml'; }

copy_files() {  # copy_files DEST < list of files
  local dest=$1 file
  while IFS= read -r file; do cp "$file" "$dest/$(echo "$file" | tr '/' '_')"; done
}

# One seed per distinct cut of columns FROM-TO of the 80-column lines.
cut_columns() {  # cut_columns DEST FROM TO
  local dest=$1 from=$2 to=$3 n=0 piece
  obs80_files | xargs -r cat | awk 'length($0) == 80' | cut -c"$from-$to" | sort -u | awk 'NR <= 200' |
    while IFS= read -r piece; do printf '%s' "$piece" > "$dest/cols$from-$n"; n=$((n + 1)); done
}

seed() {  # seed TARGET DEST
  local target=$1 dest=$2
  case $target in
    detect)
      { obs80_files; psv_files; xml_files; } | while IFS= read -r file; do
        { printf '%s\n' "${file##*/}"; cat "$file"; } > "$dest/$(echo "$file" | tr '/' '_')"
      done ;;
    blocks) { psv_files; xml_files; } | copy_files "$dest" ;;
    obs80_reader) obs80_files | copy_files "$dest" ;;
    psv_reader) psv_files | copy_files "$dest" ;;
    ades_xml_reader) xml_files | copy_files "$dest" ;;
    packed_id) cut_columns "$dest" 1 12 ;;
    sexagesimal) cut_columns "$dest" 33 44; cut_columns "$dest" 45 56 ;;
    decode80) cut_columns "$dest" 1 80 ;;
    psvtoxml) psv_files | copy_files "$dest" ;;
    pipeline) { obs80_files; psv_files; xml_files; } | copy_files "$dest" ;;
    xmltompc80col) xml_files | copy_files "$dest" ;;
    dates) cut_columns "$dest" 16 32
      { psv_files; xml_files; } | xargs -r grep -ohE '[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z' | sort -u | awk 'NR <= 100' |
        while IFS= read -r time; do printf '%s' "$time" > "$dest/iso-$time"; done ;;
  esac
  if [ -d "$data/fuzz_regressions/$target" ]; then
    find "$data/fuzz_regressions/$target" -type f | copy_files "$dest"
  fi
}

summary=()
status=0
for target in "${targets[@]}"; do
  executable=$build/bin/fuzz_$target
  work=$build/fuzz-runs/$target
  rm -rf "$work/seeds"
  mkdir -p "$work/seeds" "$work/corpus"
  seed "$target" "$work/seeds"
  dictionary=()
  [ -f "fuzz/dictionaries/$target.dict" ] && dictionary=(-dict="fuzz/dictionaries/$target.dict")
  echo "fuzz_$target: $seconds s, $(find "$work/seeds" -type f | wc -l) seeds"
  if "$executable" "$work/corpus" "$work/seeds" "${dictionary[@]}" -max_total_time="$seconds" \
       -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$work/" >"$work/log" 2>&1; then
    result=clean
  else
    result="FINDING (see $work/log)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || echo "?")
  summary+=("$(printf '%-18s %12s executions  %s' "fuzz_$target" "$runs" "$result")")
done

echo
printf '%s\n' "${summary[@]}"
exit $status
