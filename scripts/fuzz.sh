#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for a given time.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 60 s, every target)
# Prints each target's runs, coverage and findings; exits 1 when a target found a
# fault, naming its reproducer. New inputs are kept in build-fuzz/run/TARGET/corpus;
# the seeds and dictionaries are tests/fuzz/corpus/TARGET and tests/fuzz/TARGET.dict.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
cd "$src"
seconds=${1:-60}
shift || true
build="$src/build-fuzz"
CC=clang-14 CXX=clang++-14 scripts/setup.sh build-fuzz -DPARVEL_FUZZ=ON -DPARVEL_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -- $(cd tests/fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')

if (($#)); then targets=("$@"); else targets=($(cd tests/fuzz && ls *_fuzz.cpp | sed 's/_fuzz\.cpp$//')); fi

failed=0
printf '%-13s %12s %9s %7s %7s %8s  %s\n' target runs runs/s cov ft corpus findings
for t in "${targets[@]}"; do
  run="$build/run/$t"
  mkdir -p "$run/corpus" "$run/findings"
  # The folder the target works and writes in: in memory where there is a tmpfs.
  files=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/parvel-fuzz-$t.XXXXXX")
  find "$run/findings" -type f -delete
  args=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$run/findings/")
  [ -f "tests/fuzz/$t.dict" ] && args+=(-dict="$src/tests/fuzz/$t.dict")
  # A return of a few hundred records is computed, saved and read back per input; longer
  # inputs add little but time (the whole filled return stays a seed, cut to this length).
  [ "$t" = clientfile ] && args+=(-max_len=4096)
  status=0
  PARVEL_FUZZ_DIR="$files" ASAN_OPTIONS=malloc_context_size=4:detect_leaks=1 \
    "$build/fuzz/${t}_fuzz" "${args[@]}" "$run/corpus" "$src/tests/fuzz/corpus/$t" \
    >"$run/log" 2>&1 || status=$?
  rm -rf "$files"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$run/log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$run/log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  findings=$(find "$run/findings" -type f | sort)
  if [ -n "$findings" ] || [ "$status" != 0 ]; then
    failed=1
    printf '%-13s %12s %9s %7s %7s %8s  %s\n' "$t" "${runs:--}" "${rate:--}" "${cov:--}" "${ft:--}" "${corp:--}" \
      "FAULT (exit $status), log $run/log"
    for f in $findings; do echo "  reproducer: $f   (rerun: $build/fuzz/${t}_fuzz $f)"; done
    grep -E 'ERROR|SUMMARY|check failed' "$run/log" | head -5 | sed 's/^/  /'
  else
    printf '%-13s %12s %9s %7s %7s %8s  %s\n' "$t" "$runs" "$rate" "$cov" "$ft" "$corp" none
  fi
done
exit $failed
