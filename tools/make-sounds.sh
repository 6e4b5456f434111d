#!/usr/bin/env bash
# Makes every sound of the game with SoX, from tones and noise alone, and encodes it as Ogg Vorbis: the
# sound effects in assets/Sounds/SFX and the music in assets/Sounds/Music, mono 22050 Hz. Every run
# writes the same bytes (SoX's noise and dither run from a fixed seed, each Ogg stream has a serial
# number of its own name); run it again after changing a sound and commit the files with the script.
#
#   tools/make-sounds.sh [output folder]      (default: assets/Sounds)
#   tools/make-sounds.sh --check [folder]     check that the files there are what this script makes
#
# Needs the Debian packages sox and vorbis-tools (oggenc).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
check=""
if [ "${1:-}" = --check ]; then
    check="${2:-$root/assets/Sounds}"
fi
for tool in sox soxi oggenc; do
    command -v "$tool" >/dev/null || {
        echo "make-sounds: $tool is not installed (apt-get install sox vorbis-tools)" >&2
        exit 1
    }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
if [ -n "$check" ]; then
    out="$tmp/made"
else
    out="${1:-$root/assets/Sounds}"
fi
mkdir -p "$out/SFX" "$out/Music"

# Work files are 32-bit float, so that mixing many parts loses nothing before the final file.
work=(-r 22050 -c 1 -e floating-point -b 32)
final=(-r 22050 -c 1 -e signed-integer -b 16)

# sx ARGUMENTS...: SoX from the same seed every run, so that its noise, its plucked strings and its
# dither, and with them every file, come out the same.
sx() { sox -R "$@"; }

# encode WAV OGG QUALITY: the finished sound as Ogg Vorbis; the stream's serial number comes from the
# file's name, so that it too is the same at every run.
encode() {
    local serial
    serial="$(basename "$2" .ogg | cksum | cut -d' ' -f1)"
    oggenc -Q -q "$3" --serial "$serial" -o "$2" "$1"
}

# tone FILE EFFECTS...: a part made from nothing by the effects (synth first). A filter that would
# overshoot full scale lowers the part instead (-G).
tone() {
    local file="$1"
    shift
    sx -n "${work[@]}" "$tmp/$file.wav" "$@"
}

# mixdown NAME GAIN_DB PART...: mixes parts (each may start later with pad) into a finished effect,
# normalised to GAIN_DB below full scale. A part may stop on a steep slope (a quarter-sine fade ends
# steeply), so the mix gets 20 ms of room at its end and a half-sine fade over its last 30 ms (a third of
# a shorter sound) that ends flat: no effect clicks when it stops. Mixing scales every part down by their
# number, so that nothing clips; the normalising makes up for it.
mixdown() {
    local name="$1" gain="$2"
    shift 2
    if [ "$#" -gt 1 ]; then
        local inputs=()
        for part in "$@"; do inputs+=("$tmp/$part.wav"); done
        sx -m "${inputs[@]}" "${work[@]}" "$tmp/$name.mix.wav" pad 0 0.02
    else
        sx "$tmp/$1.wav" "${work[@]}" "$tmp/$name.mix.wav" pad 0 0.02
    fi
    local length ending
    length="$(soxi -D "$tmp/$name.mix.wav")"
    ending="$(awk -v l="$length" 'BEGIN { e = l / 3; if (e > 0.03) e = 0.03; printf "%.4f", e }')"
    sx "$tmp/$name.mix.wav" "${final[@]}" "$tmp/$name.wav" \
        highpass 40 fade t 0.002 "$length" 0 fade h 0 "$length" "$ending" norm "-$gain" dither -s
    encode "$tmp/$name.wav" "$out/SFX/$name.ogg" 4
}

# --- Sound effects -----------------------------------------------------------------------------

# A knuckle on a wooden board: a low, hollow body and a dry tap, both gone within a tenth of a second.
tone knock-body synth 0.16 sine 185 fade q 0.004 fade l 0 0.16 0.155
tone knock-ring synth 0.16 sine 470 fade q 0.004 fade l 0 0.07 0.068 vol 0.5
tone knock-tap synth 0.03 brownnoise band 1400 700 fade l 0 0.03 0.029 vol 0.8
mixdown WoodKnock 3 knock-body knock-ring knock-tap

# A heavy door swinging shut: a falling thud, the rush of air, then the latch.
tone door-thud synth 0.55 sine 120-45 fade q 0.004 fade l 0 0.55 0.53
tone door-air synth 0.35 brownnoise lowpass 350 fade q 0.05 0.35 0.3 vol 0.7
tone door-latch synth 0.02 whitenoise vol 0.5 highpass 2500 fade l 0 0.02 0.019 pad 0.34 vol 0.5
tone door-clack synth 0.07 sine 1650 fade q 0.004 fade l 0 0.07 0.069 pad 0.35 vol 0.25
mixdown DoorClose 3 door-thud door-air door-latch door-clack

# The lift has arrived: a soft two-note ding-dong with the bright, slightly out-of-tune partials of a
# struck bell.
tone bell-ding synth 1.6 sine 1318.5 fade q 0.004 fade l 0 1.6 1.59
tone bell-ding-high synth 1.0 sine 2637 fade q 0.004 fade l 0 1.0 0.99 vol 0.3
tone bell-ding-rim synth 0.7 sine 3639 fade q 0.004 fade l 0 0.7 0.69 vol 0.15
tone bell-dong synth 1.3 sine 1046.5 fade q 0.004 fade l 0 1.3 1.29 pad 0.38
tone bell-dong-rim synth 0.6 sine 2888 fade q 0.004 fade l 0 0.6 0.59 pad 0.38 vol 0.15
mixdown BellElevator 4 bell-ding bell-ding-high bell-ding-rim bell-dong bell-dong-rim

# A message for the player: a gentle falling chime.
tone chime-high synth 0.3 sine 880 fade q 0.01 0.3 0.25
tone chime-high-over synth 0.3 sine 1760 fade q 0.01 0.3 0.28 vol 0.2
tone chime-low synth 0.45 sine 659.3 fade q 0.01 0.45 0.4 pad 0.17
tone chime-low-over synth 0.45 sine 1318.5 fade q 0.01 0.45 0.43 pad 0.17 vol 0.2
mixdown OSBatteryLow 4 chime-high chime-high-over chime-low chime-low-over

# A cheek pop: a quick upward blip.
tone pop-blip synth 0.11 sine 260-1250 fade q 0.004 fade l 0 0.11 0.1
tone pop-air synth 0.02 pinknoise band 1200 800 fade l 0 0.02 0.019 vol 0.3
mixdown PopMouth 3 pop-blip pop-air

# The game comes alive: a rope drawn through a wooden pulley, creaking as it goes.
tone rope-rub synth 0.7 brownnoise band 650 350 tremolo 23 70 fade q 0.08 0.7 0.25
tone rope-creak synth 0.7 sawtooth 95-150 lowpass 600 tremolo 11 60 fade q 0.1 0.7 0.3 vol 0.35
mixdown RopePull 4 rope-rub rope-creak

# A fizzy drink poured into a glass: the pour, the fizz and a few rising bubbles.
tone cola-pour synth 2.2 pinknoise highpass 1200 lowpass 5000 tremolo 9 45 fade q 0.08 2.2 0.6
tone cola-fizz synth 2.2 whitenoise vol 0.5 highpass 5500 tremolo 37 90 fade q 0.3 2.2 0.8 vol 0.35
bubbles=()
for start in 0.15 0.37 0.52 0.8 0.96 1.21 1.43 1.7; do
    tone "cola-bubble-$start" synth 0.05 sine 700-1500 fade l 0.002 0.05 0.045 pad "$start" vol 0.25
    bubbles+=("cola-bubble-$start")
done
mixdown ColaIntoGlass 4 cola-pour cola-fizz "${bubbles[@]}"

# A can opened: the tab's click, a pop, and the hiss of gas.
tone can-click synth 0.012 whitenoise band 3200 1500 fade l 0 0.012 0.011
tone can-pop synth 0.05 sine 950-380 fade q 0.004 fade l 0 0.05 0.049 pad 0.01 vol 0.6
tone can-hiss synth 0.55 whitenoise vol 0.5 highpass 3500 fade l 0.004 0.55 0.54 pad 0.02 vol 0.45
mixdown CanSodaOpen 3 can-click can-pop can-hiss

# A play lost: a short, rounded buzz, two close notes beating against each other.
tone buzz-low synth 0.7 sawtooth 140 lowpass 1300 fade h 0.01 0.7 0.15
tone buzz-beat synth 0.7 sawtooth 147 lowpass 1300 fade h 0.01 0.7 0.15
mixdown GameShowBuzzer 6 buzz-low buzz-beat

# A quick swish through the air that ends in a light crack: a zero sets off.
tone whip-swish synth 0.24 pinknoise band 1900 1300 fade q 0.17 0.24 0.06
tone whip-crack synth 0.02 whitenoise vol 0.5 highpass 2600 fade l 0 0.02 0.019 pad 0.21 vol 0.6
mixdown Whip 4 whip-swish whip-crack

# A small motor humming while a platform carries a zero.
tone motor-hum synth 2.0 sawtooth 62 lowpass 480 tremolo 28 35 fade q 0.06 2.0 0.15
tone motor-whine synth 2.0 sine 124 tremolo 7 20 fade q 0.06 2.0 0.15 vol 0.4
mixdown MotorMachine 6 motor-hum motor-whine

# A crisp bite into a cherry: two crunches and a soft thump.
tone bite-crunch synth 0.05 whitenoise band 2600 1600 fade l 0.001 0.05 0.049
tone bite-crunch-again synth 0.06 brownnoise band 2100 1400 fade l 0.001 0.06 0.059 pad 0.07 vol 0.8
tone bite-thump synth 0.06 sine 170-110 fade q 0.004 fade l 0 0.06 0.059 vol 0.5
mixdown Bite 3 bite-crunch bite-crunch-again bite-thump

# An ice cube set down: a bright clink over a small knock.
tone drop-clink synth 0.4 sine 2349 fade q 0.004 fade l 0 0.4 0.39
tone drop-clink-over synth 0.25 sine 3520 fade q 0.004 fade l 0 0.25 0.24 vol 0.4
tone drop-clink-rim synth 0.15 sine 5290 fade q 0.004 fade l 0 0.15 0.14 vol 0.2
tone drop-knock synth 0.08 sine 210-120 fade q 0.004 fade l 0 0.08 0.079 vol 0.6
mixdown IceDrop 3 drop-clink drop-clink-over drop-clink-rim drop-knock

# Ice cracking under warmth: a handful of sharp snaps and a thin ring.
cracks=()
for snap in "0 1" "0.03 0.7" "0.055 0.8" "0.11 0.5" "0.17 0.35"; do
    set -- $snap
    tone "crack-$1" synth 0.006 whitenoise vol 0.5 highpass 2800 fade l 0 0.006 0.0055 pad "$1" vol "$2"
    cracks+=("crack-$1")
done
tone crack-ring synth 0.3 sine 1870 fade q 0.004 fade l 0 0.3 0.29 vol 0.12
mixdown IceCrack 3 "${cracks[@]}" crack-ring

# Ice shattering: a burst of splinters and tinkling shards falling after it.
tone break-burst synth 0.55 whitenoise vol 0.5 highpass 2300 fade l 0.001 0.55 0.54
tone break-body synth 0.2 brownnoise band 800 500 fade l 0.001 0.2 0.19 vol 0.6
shards=()
for shard in "0.04 3150" "0.09 4420" "0.16 3710" "0.24 5120" "0.33 2990" "0.45 4060"; do
    set -- $shard
    tone "shard-$1" synth 0.22 sine "$2" fade l 0.001 0.22 0.21 pad "$1" vol 0.3
    shards+=("shard-$1")
done
mixdown IceBreak 3 break-burst break-body "${shards[@]}"

# A soft tick for the buttons.
tone click-tick synth 0.04 sine 1500 fade q 0.004 fade l 0 0.04 0.039
tone click-air synth 0.01 pinknoise band 3000 1500 fade l 0 0.01 0.009 vol 0.4
mixdown Click 6 click-tick click-air

# --- Music -------------------------------------------------------------------------------------
# Each piece is a melody, a bass line and soft chords in four sections of 16 to 21 s: its theme, the
# theme again in another voice over a walking bass, a middle part in other chords, and the theme to
# close; so a piece lasts about a minute and the three play for more than three before one comes back.
# Each ends on the chord it starts from, so any piece may follow any other. Notes are semitones from A4
# (440 Hz) and lengths in beats: "7:1" is E5 for one beat; "r:2" rests for two beats.

# voice NAME BEAT_SECONDS KIND NOTES...: one line of a section, note after note.
voice() {
    local name="$1" beat="$2" kind="$3"
    shift 3
    local parts=() index=0
    for note in "$@"; do
        local pitch="${note%%:*}" beats="${note##*:}"
        local length
        length="$(awk -v b="$beats" -v s="$beat" 'BEGIN { printf "%.4f", b * s }')"
        local part="$tmp/$name-$index.wav"
        if [ "$pitch" = r ]; then
            sx -n "${work[@]}" "$part" trim 0 "$length"
        else
            case "$kind" in
                pluck) sx -n "${work[@]}" "$part" synth "$length" pluck "%$pitch" \
                    fade q 0.004 fade l 0 "$length" "$length" ;;
                bell)
                    sx -n "${work[@]}" "$tmp/a.wav" synth "$length" sine "%$pitch" fade q 0.004 fade l 0 "$length" "$length"
                    sx -n "${work[@]}" "$tmp/b.wav" synth "$length" sine "%$((pitch + 12))" \
                        fade q 0.004 fade l 0 "$length" "$length" vol 0.25
                    sx -m -v 0.8 "$tmp/a.wav" -v 0.2 "$tmp/b.wav" "${work[@]}" "$part" ;;
                # A soft flute: a sine that swells in, with a slow vibrato of its loudness, held lower
                # than the plucks and bells, whose notes die away.
                flute) sx -n "${work[@]}" "$part" synth "$length" sine "%$pitch" tremolo 5 12 \
                    fade h 0.04 "$length" 0.08 vol 0.55 ;;
                bass) sx -n "${work[@]}" "$part" synth "$length" triangle "%$pitch" \
                    fade h 0.02 "$length" 0.08 ;;
            esac
        fi
        parts+=("$part")
        index=$((index + 1))
    done
    sx "${parts[@]}" "${work[@]}" "$tmp/$name.wav"
}

# chords NAME BEAT_SECONDS CHORDS...: soft sustained chords, "-9,-5,-2:4" is C major for four beats.
chords() {
    local name="$1" beat="$2"
    shift 2
    local parts=() index=0
    for chord in "$@"; do
        local pitches="${chord%%:*}" beats="${chord##*:}"
        local length
        length="$(awk -v b="$beats" -v s="$beat" 'BEGIN { printf "%.4f", b * s }')"
        local notes=()
        for pitch in ${pitches//,/ }; do
            sx -n "${work[@]}" "$tmp/$name-$index-$pitch.wav" synth "$length" sine "%$pitch" \
                fade q 0.25 "$length" 0.35
            notes+=("$tmp/$name-$index-$pitch.wav")
        done
        sx -m "${notes[@]}" "${work[@]}" "$tmp/$name-$index.wav"
        parts+=("$tmp/$name-$index.wav")
        index=$((index + 1))
    done
    sx "${parts[@]}" "${work[@]}" "$tmp/$name.wav"
}

# section NAME: mixes the three lines of a section, the melody on top.
section() {
    local name="$1"
    sx -m -v 0.5 "$tmp/$name-melody.wav" -v 0.28 "$tmp/$name-bass.wav" -v 0.2 "$tmp/$name-chords.wav" \
        "${work[@]}" "$tmp/$name.wav"
}

# piece NAME SECTION...: the sections one after another, with room for the reverb to ring out and a
# long half-sine fade that ends flat, as the finished file.
piece() {
    local name="$1"
    shift
    local sections=()
    for part in "$@"; do sections+=("$tmp/$part.wav"); done
    sx "${sections[@]}" "${work[@]}" "$tmp/$name.mix.wav" pad 0 1.2
    local length
    length="$(soxi -D "$tmp/$name.mix.wav")"
    sx "$tmp/$name.mix.wav" "${final[@]}" "$tmp/$name.wav" \
        lowpass 5000 reverb 25 50 40 fade t 0.01 "$length" 0 fade h 0 "$length" 1.5 norm -4 dither -s
    encode "$tmp/$name.wav" "$out/Music/$name.ogg" 1
}

# Meltwater: a bright music box in C major, 120 beats a minute.
beat=0.5
meltwater_theme=(7:1 10:1 15:1 10:1 12:1.5 10:0.5 7:2 8:1 12:1 15:1 12:1 10:1.5 8:0.5 5:2
    7:1 10:1 15:1 19:1 17:1 15:1 12:2 8:1 12:1 10:1 8:1 5:1 7:1 3:2)
meltwater_chords=(-9,-5,-2:4 -12,-9,-5:4 -16,-12,-9:4 -14,-10,-7:4 -9,-5,-2:4 -12,-9,-5:4 -16,-12,-9:4
    -14,-10,-7:4)
voice Meltwater-a-melody $beat pluck "${meltwater_theme[@]}"
voice Meltwater-a-bass $beat bass \
    -21:2 -21:2 -24:2 -24:2 -28:2 -28:2 -26:2 -26:2 -21:2 -21:2 -24:2 -24:2 -28:2 -28:2 -26:2 -26:2
chords Meltwater-a-chords $beat "${meltwater_chords[@]}"
section Meltwater-a
# The theme an octave down on bells, over a bass that walks root, fifth, octave, fifth.
low=()
for note in "${meltwater_theme[@]}"; do low+=("$((${note%%:*} - 12)):${note##*:}"); done
voice Meltwater-b-melody $beat bell "${low[@]}"
walk=(-21:1 -14:1 -9:1 -14:1 -24:1 -17:1 -12:1 -17:1 -28:1 -21:1 -16:1 -21:1 -26:1 -19:1 -14:1 -19:1)
voice Meltwater-b-bass $beat bass "${walk[@]}" "${walk[@]}"
chords Meltwater-b-chords $beat "${meltwater_chords[@]}"
section Meltwater-b
# The middle: F, G, E minor, A minor, D minor, G and home to C, in longer notes.
voice Meltwater-c-melody $beat pluck \
    12:1 8:1 3:1 8:1 10:2 14:1 17:1 19:1.5 17:0.5 14:2 15:1 12:1 7:2 \
    5:1 8:1 12:1 17:1 15:1.5 14:0.5 10:2 7:1 10:1 15:1 10:1 3:4
voice Meltwater-c-bass $beat bass -28:4 -26:4 -29:4 -24:4 -31:4 -26:4 -21:4 -21:4
chords Meltwater-c-chords $beat \
    -16,-12,-9:4 -14,-10,-7:4 -17,-14,-10:4 -12,-9,-5:4 -19,-16,-12:4 -14,-10,-7:4 -9,-5,-2:4 -9,-5,-2:4
section Meltwater-c
piece Meltwater Meltwater-a Meltwater-b Meltwater-c Meltwater-a

# Frost: slow bells in A minor, 90 beats a minute.
beat=0.6667
frost_theme=(12:2 7:1 3:1 8:2 12:2 10:1 7:1 3:2 5:2 2:1 5:1 7:1 12:1 15:1 14:1 10:2 7:2)
frost_chords=(-12,-9,-5:4 -16,-12,-9:4 -9,-5,-2:4 -14,-10,-7:4 -12,-9,-5:4 -17,-14,-10:4)
voice Frost-a-melody $beat bell "${frost_theme[@]}"
voice Frost-a-bass $beat bass -24:4 -28:4 -21:4 -26:4 -24:4 -29:4
chords Frost-a-chords $beat "${frost_chords[@]}"
section Frost-a
# The theme plucked, over a bass in half notes that climbs to the fifth.
voice Frost-b-melody $beat pluck "${frost_theme[@]}"
voice Frost-b-bass $beat bass -24:2 -17:2 -28:2 -21:2 -21:2 -14:2 -26:2 -19:2 -24:2 -17:2 -29:2 -22:2
chords Frost-b-chords $beat "${frost_chords[@]}"
section Frost-b
# The middle: D minor, A minor, F, C, D minor and E, whose G sharp leads back to the theme's A.
voice Frost-c-melody $beat flute 5:2 8:1 12:1 7:3 3:1 8:1 12:1 15:1 12:1 10:2 7:2 8:1 5:1 8:1 12:1 11:2 7:2
voice Frost-c-bass $beat bass -31:4 -24:4 -28:4 -21:4 -31:4 -29:4
chords Frost-c-chords $beat \
    -19,-16,-12:4 -12,-9,-5:4 -16,-12,-9:4 -9,-5,-2:4 -19,-16,-12:4 -17,-13,-10:4
section Frost-c
piece Frost Frost-a Frost-b Frost-c Frost-a

# Ember: a warm, rocking tune in F major by the fire, 120 beats a minute.
beat=0.5
ember_theme=(0:1 3:1 8:1.5 7:0.5 5:2 3:1 0:1 1:1 5:1 8:1 5:1 3:1.5 1:0.5 -2:2
    0:1 3:1 8:1 10:1 12:1.5 10:0.5 8:2 5:1 8:1 7:1 5:1 3:1 7:1 8:2)
ember_chords=(-16,-12,-9:4 -16,-12,-7:4 -11,-7,-4:4 -9,-5,-2:4 -16,-12,-9:4 -16,-12,-7:4 -11,-7,-4:4
    -9,-5,-2:4)
voice Ember-a-melody $beat pluck "${ember_theme[@]}"
voice Ember-a-bass $beat bass \
    -28:2 -28:2 -19:2 -19:2 -23:2 -23:2 -21:2 -21:2 -28:2 -28:2 -19:2 -19:2 -23:2 -23:2 -21:2 -21:2
chords Ember-a-chords $beat "${ember_chords[@]}"
section Ember-a
# The theme on a soft flute, over a walking bass.
voice Ember-b-melody $beat flute "${ember_theme[@]}"
walk=(-28:1 -21:1 -16:1 -21:1 -19:1 -12:1 -7:1 -12:1 -23:1 -16:1 -11:1 -16:1 -21:1 -14:1 -9:1 -14:1)
voice Ember-b-bass $beat bass "${walk[@]}" "${walk[@]}"
chords Ember-b-chords $beat "${ember_chords[@]}"
section Ember-b
# The middle, on bells: B flat, C, A minor, D minor, G minor, C and home to F.
voice Ember-c-melody $beat bell \
    1:1 5:1 8:2 7:1.5 5:0.5 3:2 3:1 7:1 12:2 10:1.5 8:0.5 5:2 \
    5:1 8:1 13:2 12:1 10:1 7:2 8:2 12:2 8:4
voice Ember-c-bass $beat bass -23:4 -21:4 -24:4 -19:4 -26:4 -21:4 -28:4 -28:4
chords Ember-c-chords $beat \
    -11,-7,-4:4 -9,-5,-2:4 -12,-9,-5:4 -16,-12,-7:4 -14,-11,-7:4 -9,-5,-2:4 -16,-12,-9:4 -16,-12,-9:4
section Ember-c
piece Ember Ember-a Ember-b Ember-c Ember-a

if [ -n "$check" ]; then
    status=0
    for made in "$out"/SFX/* "$out"/Music/*; do
        name="${made#"$out"/}"
        if ! cmp -s "$made" "$check/$name"; then
            echo "make-sounds: $check/$name is not what the script makes; run tools/make-sounds.sh" >&2
            status=1
        fi
    done
    for kept in "$check"/SFX/* "$check"/Music/*; do
        name="${kept#"$check"/}"
        [ -e "$out/$name" ] || {
            echo "make-sounds: $check/$name is no sound the script makes; remove it" >&2
            status=1
        }
    done
    exit "$status"
fi
du -cb "$out"/SFX/*.ogg "$out"/Music/*.ogg | tail -1
