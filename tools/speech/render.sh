#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders Korvel's remarks on refused moves into data/ with espeak-ng and sox.
# The WAVs are committed, so building the game needs neither tool; run this again after
# changing a line or the voice, and commit the results.
#
#   tools/speech/render.sh [OUTPUT_FOLDER]     (default: the repository's data/)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../../data"}
mkdir -p "$out"

# Korvel: a British male voice, a touch high and quick, with a wide pitch swing for the teasing.
voice=${KORVEL_VOICE:-en-gb+m3}
pitch=${KORVEL_PITCH:-60}
speed=${KORVEL_SPEED:-180}

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "render.sh: $tool is needed" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# say FILE TEXT: TEXT may hold SSML markup.
say() {
  file=$1
  text=$2
  espeak-ng -m -v "$voice" -p "$pitch" -s "$speed" -w "$tmp/raw.wav" \
    "<speak><prosody range=\"x-high\">$text</prosody></speak>"
  # Trim the synthesiser's silence and take out rumble first; then, with the length known,
  # brighten the consonants a little, add a small room, short fades and a peak of -3 dBFS.
  # -R keeps sox repeatable, -D leaves out dither noise.
  sox -R -D "$tmp/raw.wav" -r 22050 -b 16 -c 1 "$tmp/trim.wav" \
    silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse highpass 100
  sox -R -D "$tmp/trim.wav" -b 16 "$out/$file" \
    gain -6 equalizer 3200 1.2q 3 pad 0.02 0.15 reverb 18 60 25 0 0 -6 \
    fade t 0.01 0 0.05 gain -n -3
  printf '%-14s %5.2f s  %s\n' "$file" "$(soxi -D "$out/$file")" "$text"
}

say kvblokke.wav 'Blocked! My stones are sitting there.'
say kvinbox.wav 'Uh-uh! Empty your in-box first.'
say kvmaxsto.wav 'Five stones on a row is plenty!'
say kvfirout.wav 'Clear one, two and three before you leave!'
say kvfirst4.wav 'One, two and three first, then four!'
say kvlasfie.wav 'The last field stays put, my friend.'
say kvstaboa.wav 'Oi! Keep it on the board.'
say kvlowfir.wav 'Lowest stones first, clever clogs!'
say kvalrdid.wav 'You already played that one!'
say kvnotthr.wav "Nice try! You didn't throw that."
say kvothfir.wav 'Not yet! Other moves first.'
