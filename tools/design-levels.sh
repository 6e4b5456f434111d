#!/usr/bin/env bash
# Proposes the boards of the level curve with `thaw-levels design` and writes their stage and level data
# files. Each line of the curve below is one level: its board's size, zeros, the tiles it scatters, the
# tiles its best play must need, the range of its best play's moves and of the cherries' detour, its dekos
# and the note that heads its stage file. Hand-made levels (no recipe) are left as they are.
#
# A stage file this script wrote carries the marker line below; one without it in assets/ was drawn or
# mended by hand and is never proposed again, recipe or not: delete the file to let the script draw it.
#
#   tools/design-levels.sh [--out DIR] [--replace] [--attempts N] [FIRST [LAST]]
#
#   FIRST, LAST     levels FIRST..LAST (1-based); 1 and 80 unless given
#   --out DIR       where the proposals go, as DIR/Stages/LevelNNN.stage and DIR/LevelData/LevelNNN.json;
#                   build/level-proposals of the repository unless given. A run replaces the proposals of an earlier one.
#   --replace       lets --out be the game's own assets folder, writing over the shipped levels
#   --attempts N    boards tried per level (300 unless given, or ATTEMPTS)
#
# It prints every file it writes. The proposals are for curating: compare them with the shipped levels,
# copy the ones that read well into assets/, and prove every level afterwards with `thaw-levels validate`;
# a board that reads badly is redrawn by hand or proposed again with another seed (the last column).
# thaw-levels is taken from THAW_LEVELS, else from PATH, else from build/release/src/app.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."

usage() {
    echo "usage: tools/design-levels.sh [--out DIR] [--replace] [--attempts N] [FIRST [LAST]]" >&2
    exit 2
}
out=build/level-proposals
replace=0
attempts=${ATTEMPTS:-300}
levels=()
while [ $# -gt 0 ]; do
    case "$1" in
        --out) [ $# -ge 2 ] || usage; out=$2; [[ $out = /* ]] || out=$caller/$out; shift 2 ;;
        --replace) replace=1; shift ;;
        --attempts) [ $# -ge 2 ] && [[ $2 =~ ^[1-9][0-9]*$ ]] || usage; attempts=$2; shift 2 ;;
        --help | -h) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2; exit 0 ;;
        -*) usage ;;
        *) [[ $1 =~ ^[0-9]+$ ]] && [ "${#levels[@]}" -lt 2 ] || usage; levels+=("$1"); shift ;;
    esac
done
first=${levels[0]:-1}
last=${levels[1]:-80}
[ "$first" -ge 1 ] && [ "$last" -le 80 ] && [ "$first" -le "$last" ] || {
    echo "design-levels: the levels are 1 to 80, FIRST not above LAST" >&2
    exit 2
}

if [ -n "${THAW_LEVELS:-}" ]; then
    tool=$THAW_LEVELS
elif command -v thaw-levels >/dev/null; then
    tool=thaw-levels
else
    tool=build/release/src/app/thaw-levels
fi
command -v "$tool" >/dev/null || {
    echo "design-levels: no thaw-levels: put it on PATH (README.md, \"The programs\") or set THAW_LEVELS" >&2
    exit 2
}

# The shipped levels are the game's: a proposal lands on one only when the designer says so.
mkdir -p "$out/Stages" "$out/LevelData"
if [ "$(cd "$out" && pwd -P)" = "$(cd assets && pwd -P)" ] && [ "$replace" -eq 0 ]; then
    echo "design-levels: $out is the game's assets folder: add --replace to write over the shipped levels" >&2
    exit 2
fi

# Health lost per second on the first and on the last level: keep in step with the title data.
heat_low=2
heat_high=6
marker='# Drawn by tools/design-levels.sh, which may draw it again.'

# level|rows|columns|zeros|gaps|tiles|needs|moves|detour|dekos|seed|note
curve='
1|||||||||||
2|4|4|1|0.3|||2-3|1-3|0|1|One stroke sends a zero all the way: a gap stops it.
3|4|5|1|0.3|||3-4|1-3|0|1|The end point catches a zero wherever it comes from.
4|5|5|1|0.3|||3-5|1-4|1|1|A longer way round; the deko pays coins.
5|5|5|1|0.35|||5-6|1-4|0|7|Zeros melt while they wait: a short way home is a cool way home.
6|5|5|1|0.3|||4-6|2-4|0|2|Edges and holes are the only brakes.
7|5|6|1|0.35|||5-6|2-4|1|1|Stopping short of the end point takes a detour.
8|6|6|1|0.3|||5-7|2-5|0|1|A wider field with few brakes.
9|6|6|1|0.35|||5-7|2-5|0|3|The cherries sit off the way home.
10|6|6|1|0.3|||6-8|2-5|1|1|The first ten end with a long way round.
11|||||||||||
12|5|5|1|0.3|+|+|3-5|1-4|0|1|An intersection stops a slide and lets the zero turn.
13|5|6|1|0.3|++|+|4-6|1-4|0|1|Two crossroads, one right way.
14|6|6|1|0.3|++|+|5-7|2-5|1|1|Crossroads out in the open.
15|5|5|1|0.3|A|A|3-5|1-4|0|1|An arrow pushes the zero on.
16|5|6|1|0.3|AA|A|4-6|1-4|0|1|Arrows pass the zero along.
17|6|6|1|0.3|AAA|A|5-7|2-5|1|1|Three arrows, some of them traps.
18|6|6|1|0.3|AA+|A+|7-8|2-5|0|1|Arrows and a crossroads.
19|5|6|1|0.3|OO|O|4-6|1-4|0|1|On a safe zone a zero does not melt.
20|5|6|1|0.3|C|C|4-6|1-4|0|1|A checkpoint cools a zero back to full.
21|6|6|1|0.3|OC|OC|5-7|2-5|1|1|Rest where it is cool.
22|6|6|1|0.3|OOCA|OCA|7-9|2-5|0|11|Cool spots along the arrows.
23|5|6|1|0.3|HH|H|4-6|1-4|0|2|A heater melts a zero five times as fast.
24|6|6|1|0.3|HHH|H|5-7|2-5|0|1|Go round the heaters.
25|6|6|1|0.3|HHC|HC|5-8|2-5|1|1|Through the heat to a checkpoint.
26|5|5|1|0.3|T|T|4-6|1-4|0|1|A trapdoor can be crossed once.
27|5|6|1|0.3|TT|T|4-7|1-4|0|1|Cross each trapdoor at the right time.
28|6|6|1|0.3|TT+|T+|7-9|2-5|0|6|Trapdoors around a crossroads.
29|5|5|1|0.25|WW|W|4-6|1-4|0|1|Some floor vanishes once a zero has left it.
30|5|6|1|0.25|WWW|W|4-7|1-4|0|1|Leave the vanishing floor for last.
31|6|6|1|0.25|WWWA|WA|5-8|2-5|1|1|Vanishing floor and arrows.
32|5|6|1|0.25|XX|X|4-6|1-4|0|1|A hazard breaks a zero that slides over it.
33|6|6|1|0.25|XXX|X|5-7|2-5|0|1|Hazards in the open.
34|6|6|1|0.25|XX+|X+|5-8|2-5|1|1|Hazards around a crossroads.
35|6|6|1|0.25|DD|D|4-7|1-4|0|3|A delayed hazard comes on a moment after a zero steps on it: pass, or pause only briefly.
36|5|6|1|0.25|B|B|4-6|1-4|0|1|A blinking tile turns into a hazard and back: cross it while it is floor.
37|6|6|1|0.25|BB|B|5-7|2-5|0|2|Two blinking tiles.
38|6|6|1|0.25|BBA|BA|6-9|2-5|1|4|Blinking tiles and arrows.
39|5|6|1|0.3|P|P|4-6|1-4|0|1|A teleport sends the zero to its twin.
40|6|6|1|0.3|PP|P|4-7|1-5|0|1|Two pairs of teleports.
41|6|6|1|0.3|PA|PA|5-8|2-5|1|1|Teleports and arrows.
42|||||||||||
43|||||||||||
44|||||||||||
45|||||||||||
46|||||||||||
47|||||||||||
48|||||||||||
49|6|6|2|0.3|KK|K|6-8|2-5|0|1|Two zeros, and shuttles that never stop: a gap on the move.
50|6|6|2|0.3|RR|R|6-10|2-5|0|1|Two zeros and arrows that turn: who goes first, and when?
51|6|6|2|0.3|+|+|9-12|2-5|1|36|Two zeros and a crossroads.
52|6|6|2|0.3|A|A|9-12|2-5|0|70|Two zeros and an arrow.
53|6|6|2|0.3|T|T|9-12|2-5|0|16|Two zeros, one trapdoor.
54|6|6|2|0.3|XX|X|9-12|2-5|1|35|Two zeros among hazards.
55|5|6|3|0.3|||6-9|2-5|0|1|Three zeros.
56|6|6|3|0.3|+|+|8-11|2-5|0|9|Three zeros and a crossroads.
57|6|6|3|0.3|A|A|8-11|2-5|1|5|Three zeros, one arrow.
58|6|6|3|0.3|QO|QO|7-10|2-5|0|1|Three zeros, a platform and a cool spot.
59|6|6|3|0.3|P|P|7-10|2-5|0|1|Three zeros and teleports.
60|6|6|3|0.3|W|W|9-12|2-5|1|15|Three zeros on vanishing floor.
61|6|6|4|0.25|+|+|8-11|2-5|0|1|Four zeros and a crossroads.
62|6|6|4|0.25|||8-11|2-5|0|1|Four zeros.
63|6|6|4|0.25|A|A|8-12|2-5|1|2|Four zeros and an arrow.
64|6|6|4|0.25|T|T|8-12|2-5|0|1|Four zeros, one trapdoor.
65|6|6|5|0.25|+|+|9-13|2-5|0|1|Five zeros and a crossroads.
66|6|6|5|0.25|||9-13|2-5|0|1|Five zeros.
67|7|7|5|0.3|A|A|9-14|2-5|1|1|Five zeros and an arrow.
68|7|7|5|0.3|X|X|9-14|2-5|0|1|Five zeros and a hazard.
69|6|6|2|0.3|KA+|KA+|7-10|2-5|0|1|Shuttles that never stop, arrows and a crossroads for two.
70|6|6|2|0.3|DDD|D|6-10|2-5|1|1|Delayed hazards for two: pass, or pause only briefly.
71|7|7|2|0.3|PQ|PQ|7-11|2-5|0|1|Teleports and a platform for two.
72|7|7|3|0.3|OOT|OT|8-12|2-5|0|5|Three zeros, cool spots and a trapdoor.
73|7|7|4|0.3|A+T|A+T|9-13|2-5|0|1|Four zeros and all the brakes.
74|7|7|4|0.3|HCA+|HCA+|9-14|2-5|0|1|Four zeros through the heat.
75|7|7|3|0.3|DDD|D|8-12|2-5|0|1|Three zeros and delayed hazards: pass, or pause only briefly.
76|7|7|5|0.3|+A|+A|10-15|2-5|0|1|Five zeros, crossroads and arrows.
77|7|7|5|0.3|+AT|+AT|10-16|2-6|1|2|Five zeros and every brake for the last thaw.
78|7|7|4|0.3|XPW|XPW|9-13|2-5|1|1|Four zeros, teleports and dangers.
79|7|7|3|0.3|RRX|RX|8-12|2-5|0|2|Three zeros, arrows that turn and a hazard.
80|7|7|5|0.3|XTP|XTP|10-15|2-5|1|1|Five zeros, and everything bites.
'

name_of() {
    grep "^Stage.Level$(printf %03d "$1")," assets/Localization/Localization.csv | cut -d, -f2
}

written=0
while IFS='|' read -r level rows columns zeros gaps tiles needs moves detour dekos seed note; do
    [ -z "$level" ] && continue
    [ "$level" -lt "$first" ] || [ "$level" -gt "$last" ] && continue
    [ -z "$rows" ] && continue
    id=$(printf %03d "$level")
    if [ -e "assets/Stages/Level$id.stage" ] && ! grep -qxF "$marker" "assets/Stages/Level$id.stage"; then
        echo "Level$id: drawn by hand, left as it is" >&2
        continue
    fi
    heat=$(awk -v i="$((level - 1))" -v a="$heat_low" -v b="$heat_high" 'BEGIN { print a + (b - a) * i / 80 }')
    name=$(name_of "$level")
    echo "Level$id $name: $note" >&2
    stage=$("$tool" design --rows "$rows" --columns "$columns" --zeros "$zeros" --gaps "$gaps" \
        --tiles "$tiles" --needs "$needs" --moves "$moves" --detour "$detour" --dekos "$dekos" \
        --heat "$heat" --seed "$seed" --attempts "$attempts") || { echo "  no board" >&2; continue; }
    { echo "# Level $level: $name. $note"; echo "$marker"; echo "$stage"; } > "$out/Stages/Level$id.stage"
    echo "$out/Stages/Level$id.stage"
    # Cherry gates: a player who completes most levels has these many long before; one who only passes
    # them has to go back for some.
    case $level in
        16 | 26 | 36 | 46 | 56 | 66 | 76) gate=$((2 * (level - 1))) ;;
        *) gate=0 ;;
    esac
    # Boards wider than six cells outgrow the resting view: the camera follows the zero, from its resting
    # place (docs/stage-format.md) as far as the board reaches.
    bounds="[]"
    if [ "$rows" -gt 6 ] || [ "$columns" -gt 6 ]; then
        bounds=$(awk -v r="$rows" -v c="$columns" 'BEGIN {
            dx = r > 6 ? r - 6 : 0; dz = c > 6 ? c - 6 : 0
            printf "[[16.14, 0, -11.14], [%.2f, 0, %.2f]]", 16.14 + dx, -11.14 + dz }')
    fi
    cat > "$out/LevelData/Level$id.json" <<JSON
{
  "levelID": "Level$id",
  "displayName": "$name",
  "cameraBounds": $bounds,
  "minCherries": $gate
}
JSON
    echo "$out/LevelData/Level$id.json"
    written=$((written + 1))
done <<< "$curve"

echo "design-levels: $written proposals for levels $first to $last in $out/ (a level without a recipe is drawn by hand)" >&2
