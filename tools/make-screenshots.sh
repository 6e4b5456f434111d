#!/usr/bin/env bash
# Makes the README's screenshots: plays each scenario of tools/screenshots/ with thaw-sim --render on a tall
# phone (540 x 1170) and on a 3:4 tablet (768 x 1024) and keeps the picture of its last step as
# docs/screenshots/<scenario>-phone.png and -tablet.png. Takes thaw-sim from THAW_SIM, else from PATH, else
# from the release build; without a display it runs under Xvfb.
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
[ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 1024x1280x24")
mkdir -p docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for scenario in tools/screenshots/*.json; do
  name=$(basename "$scenario" .json)
  for shape in phone:540x1170 tablet:768x1024; do
    device=${shape%%:*}
    "${run[@]}" "$sim" --size "${shape#*:}" --render "$work/$name-$device" "$scenario" >/dev/null
    last=$(ls "$work/$name-$device" | sort | tail -1)
    cp "$work/$name-$device/$last" "docs/screenshots/$name-$device.png"
    echo "docs/screenshots/$name-$device.png"
  done
done
