#!/usr/bin/env bash
# The long fuzz run: each fuzz target searches for SECONDS (default 600), one target at a time.
#   ./tools/fuzz.sh [SECONDS] [TARGET...]      targets: csv_reader stage_file stored_text title_data ...
# Each target's corpus grows in build/fuzz/tests/fuzz/corpus/<target>/ and is kept between runs. A failing
# input is left there as crash-*, leak-* or timeout-*; once the fault is fixed, copy it into
# tests/fuzz/regressions/<target>/, which every later test run reads again.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
seconds=${1:-600}
shift || true
pattern=".*"
[ $# -gt 0 ] && pattern="($(IFS='|'; echo "$*"))"
# THAW_BUILD_JOBS: how many cores the build takes (all unless given).
./tools/configure.sh fuzz -DTHAW_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build --preset fuzz -j "${THAW_BUILD_JOBS:-$(nproc)}"
ctest --preset fuzz -j 1 --verbose -R "^fuzz\.${pattern}\.search$"
