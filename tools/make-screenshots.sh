#!/usr/bin/env bash
# Makes the README's screenshots: plays each scenario of tools/screenshots/ with thaw-sim --render and keeps
# the picture of its last step as docs/screenshots/<scenario>.png. Takes thaw-sim from THAW_SIM, else from
# PATH, else from the release build; without a display it runs under Xvfb.
#
#     ./tools/make-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${THAW_SIM:-}" ]; then
  sim=$THAW_SIM
elif command -v thaw-sim >/dev/null; then
  sim=thaw-sim
else
  sim=build/release/src/app/thaw-sim
fi
command -v "$sim" >/dev/null ||
  { echo "make-screenshots: no thaw-sim: build it (cmake --build --preset release --target thaw-sim) and put it on PATH (README.md, \"The programs\")" >&2; exit 1; }
run=()
[ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 720x1280x24")
mkdir -p docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for scenario in tools/screenshots/*.json; do
  name=$(basename "$scenario" .json)
  "${run[@]}" "$sim" --size 540x960 --render "$work/$name" "$scenario" >/dev/null
  last=$(ls "$work/$name" | sort | tail -1)
  cp "$work/$name/$last" "docs/screenshots/$name.png"
  echo "docs/screenshots/$name.png"
done
