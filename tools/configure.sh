#!/usr/bin/env bash
# Configures a build preset as the scripts and the README do:  tools/configure.sh PRESET [CMAKE ARGS...]
# A compiler launcher left in the build folder's cache (ccache, from an earlier
# -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) that is not installed would stop every later build, so it is
# taken out of the cache, with a word on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: $0 PRESET [CMAKE ARGS...]}
shift
cache=build/$preset/CMakeCache.txt
unset_launchers=()
if [ -f "$cache" ]; then
  for variable in CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER; do
    launcher=$(sed -n "s/^$variable:[A-Z]*=//p" "$cache")
    if [ -n "$launcher" ] && ! command -v "${launcher%% *}" >/dev/null; then
      echo "configure: $launcher is not installed: $variable is taken out of $cache" >&2
      unset_launchers+=(-U "$variable")
    fi
  done
fi
exec cmake --preset "$preset" "${unset_launchers[@]}" "$@"
