#!/usr/bin/env bash
# Makes docs/tiles.md, every tile kind's picture beside its rule: plays a small board of each kind with
# thaw-sim --render (the game's own renderer) and keeps its picture as docs/tiles/<kind>.png. Needs the
# release build of thaw-sim (or THAW_SIM, another build of it); without a display it runs under Xvfb.
#
#     ./tools/make-tile-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
sim=${THAW_SIM:-build/release/src/app/thaw-sim}
[ -x "$sim" ] || { echo "make-tile-pictures: build $sim first (cmake --build --preset release --target thaw-sim)" >&2; exit 1; }
run=()
[ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 640x640x24")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/tiles

# kind|stage lines, joined by ';'|rule. Each board starts on a spawn point and ends on an end point; the
# kind stands between them.
kinds=(
  'floor|S.E|Plain floor: a sliding zero goes on over it.'
  'spawn-point|S.E|A zero appears here when the level starts (the mint pad on the left of every picture).'
  'end-point|S.E|Home: it stops a slide, and a zero that reaches it leaves play. Every zero must get home (the gold tile on the right).'
  'intersection|S+E|Stops a slide; the next swipe may leave in any direction.'
  'arrow|S>E|Stops a slide and pushes the zero on the way it points.'
  'rotating-arrow|legend r Auto behaviour=RotatingArrow directions=Right,Down;SrE|An arrow that turns between its directions every few seconds; it pushes the way it points at the moment.'
  'hazard|SXE|Breaks a zero at once.'
  'trap|legend t Regular hazard=delayed;StE|Floor that turns into a hazard a moment after a zero steps on it, and back again: its vents warn of it before it turns.'
  'blinking|legend k Regular behaviour=Blinking blinksTo=Hazard;SkE|Switches between floor and a hazard on a fixed rhythm.'
  'heater|SHE|Melting goes five times as fast here.'
  'safe-zone|SOE|No melting here.'
  'checkpoint|SCE|No melting, and the zero'"'"'s health is refilled.'
  'trapdoor|STE|Can be crossed once; then it stops slides before it.'
  'vanishing|legend w Regular doesHide=yes;SwE|Thin ice: it vanishes once a zero has stood on it and left it.'
  'teleport|legend a Regular child=0,2;legend b Regular child=0,1;SabE|A pair of portals, matched by colour and by the mark in the middle: a zero that stops on one comes out on the other.'
  'shuttle|legend m Regular behaviour=Translating move=1,0;SmE;|A shuttle: it carries a zero that stops on it to its other end.'
  'platform|legend g Regular child=2,1;legend p Portable behaviour=Portable move=-1,0;SgE;; p|A platform that slides into its place, once, when the zero heading for the tile that calls it comes near.'
)

{
  echo "# Every tile kind"
  echo
  echo "What each tile of a board does, beside how the game draws it. The pictures are made by"
  echo "\`./tools/make-tile-pictures.sh\` with the game's own renderer; the stage format is in"
  echo "[stage-format.md](stage-format.md)."
  echo
  echo "| Tile | Rule |"
  echo "|---|---|"
} > "$work/tiles.md"

for entry in "${kinds[@]}"; do
  IFS='|' read -r kind board rule <<< "$entry"
  lines=()
  IFS=';' read -r -a parts <<< "$board"
  for part in "${parts[@]}"; do
    if [[ $part == legend* ]]; then lines+=("\"$part\""); else lines+=("\"|$part\""); fi
  done
  stage=$(IFS=,; echo "${lines[*]}")
  cat > "$work/$kind.json" <<SCENARIO
{"titleData": {"heatRange": [0, 0]}, "stage": [$stage],
 "steps": [{"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
           {"until": "PlayState", "timeout": 5}, {"wait": 1.5}]}
SCENARIO
  "${run[@]}" "$sim" --size 400x400 --render "$work/$kind" "$work/$kind.json" >/dev/null
  last=$(ls "$work/$kind" | sort | tail -1)
  cp "$work/$kind/$last" "docs/tiles/$kind.png"
  echo "| ![$kind](tiles/$kind.png) | $rule |" >> "$work/tiles.md"
  echo "docs/tiles/$kind.png"
done
cp "$work/tiles.md" docs/tiles.md
echo docs/tiles.md
