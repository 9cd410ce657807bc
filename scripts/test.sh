#!/usr/bin/env bash
# Builds Parvel with its tests and runs every test: built by GCC plainly and under
# AddressSanitizer and UndefinedBehaviorSanitizer, and built by clang with every
# warning an error.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
cd "$src"
jobs=$(nproc)
# The folder include graph: an include against the layer order fails the run.
scripts/include_graph.sh --check
scripts/setup.sh build-test -DPARVEL_TESTS=ON -DPARVEL_BENCH=ON
ctest --test-dir build-test --output-on-failure -j "$jobs"
scripts/setup.sh build-sanitize -DPARVEL_TESTS=ON -DPARVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
scripts/setup.sh build-clang -DPARVEL_TESTS=ON -DPARVEL_BENCH=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS=-Werror
ctest --test-dir build-clang --output-on-failure -j "$jobs"
