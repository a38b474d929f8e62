#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the opponents' remarks on refused moves, Korvel's, Tamsa's and Marit's, into data/
# with espeak-ng and sox.
# The WAVs are committed, so building the game needs neither tool; run this again after
# changing a line or the voice, and commit the results.
#
#   tools/speech/render.sh [OUTPUT_FOLDER]     (default: the repository's data/)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../../data"}
mkdir -p "$out"

# Korvel: a British male voice, a touch high and quick, with a wide pitch swing for the teasing.
# espeak-ng 1.51 drops a variant named after en-gb, so his files are its plain British voice;
# a synthesiser that honours +m3 would change them.
korvel_voice=${KORVEL_VOICE:-en-gb+m3}
korvel_pitch=${KORVEL_PITCH:-60}
korvel_speed=${KORVEL_SPEED:-180}
# Tamsa: an American woman's voice, higher, brisker and sing-song, who enjoys her wins.
tamsa_voice=${TAMSA_VOICE:-en-us+f4}
tamsa_pitch=${TAMSA_PITCH:-72}
tamsa_speed=${TAMSA_SPEED:-200}
# Marit: a Scandinavian woman's English, lower and slower than Tamsa, level and unhurried, a
# short pause between words; her voice is the file marit beside this script.
marit_voice=${MARIT_VOICE:-en+marit}
marit_pitch=${MARIT_PITCH:-46}
marit_speed=${MARIT_SPEED:-165}
marit_gap=${MARIT_GAP:-1}

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "render.sh: $tool is needed" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# espeak-ng finds voices only in its data folder: Marit's is laid into a copy made of links.
own_data() {
  system=$(espeak-ng --version | sed -n 's/.*Data at: *//p')
  [ -d "$system/voices/!v" ] || { echo "render.sh: no espeak-ng data at '$system'" >&2; exit 1; }
  mkdir -p "$tmp/espeak-ng-data/voices/!v"
  for f in "$system"/*; do
    [ "${f##*/}" = voices ] || ln -s "$f" "$tmp/espeak-ng-data/"
  done
  for f in "$system"/voices/*; do
    [ "${f##*/}" = '!v' ] || ln -s "$f" "$tmp/espeak-ng-data/voices/"
  done
  for f in "$system"/voices/'!v'/*; do
    ln -s "$f" "$tmp/espeak-ng-data/voices/!v/"
  done
  cp "$here/marit" "$tmp/espeak-ng-data/voices/!v/marit"
}

# speaker NAME: the voice the next remarks are said in.
speaker() {
  data='' gap=0 range=x-high
  case $1 in
    korvel) voice=$korvel_voice pitch=$korvel_pitch speed=$korvel_speed headroom=0 ;;
    # Her higher voice peaks harder straight from the synthesiser: a little room before the
    # filter keeps it from clipping.
    tamsa) voice=$tamsa_voice pitch=$tamsa_pitch speed=$tamsa_speed headroom=-3 ;;
    # The others' wide swing would make her excited; she stays level.
    marit)
      own_data
      data=$tmp voice=$marit_voice pitch=$marit_pitch speed=$marit_speed gap=$marit_gap
      range=medium headroom=0
      ;;
  esac
}

# say FILE TEXT: TEXT may hold SSML markup.
say() {
  file=$1
  text=$2
  espeak-ng ${data:+--path="$data"} -m -v "$voice" -p "$pitch" -s "$speed" -g "$gap" \
    -w "$tmp/raw.wav" "<speak><prosody range=\"$range\">$text</prosody></speak>"
  # Trim the synthesiser's silence and take out rumble first; then, with the length known,
  # brighten the consonants a little, add a small room, short fades and a peak of -3 dBFS.
  # -R keeps sox repeatable, -D leaves out dither noise.
  sox -R -D "$tmp/raw.wav" -r 22050 -b 16 -c 1 "$tmp/trim.wav" \
    silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse gain "$headroom" highpass 100
  sox -R -D "$tmp/trim.wav" -b 16 "$out/$file" \
    gain -6 equalizer 3200 1.2q 3 pad 0.02 0.15 reverb 18 60 25 0 0 -6 \
    fade t 0.01 0 0.05 gain -n -3
  printf '%-14s %5.2f s  %s\n' "$file" "$(soxi -D "$out/$file")" "$text"
}

speaker korvel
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
say kvstoblk.wav 'Stuck! My stone is sitting on that one.'
say kvtaklas.wav 'Only your last field may take mine!'
say kvbarfir.wav 'Back in with your taken stones first!'

speaker tamsa
say tmblokke.wav 'Sorry, darling, that spot is mine.'
say tminbox.wav 'Not so fast! Your in-box is still full.'
say tmmaxsto.wav 'Five on a row? That is quite enough.'
say tmfirout.wav 'One, two and three first, then off you go.'
say tmfirst4.wav 'Tsk! Fields one to three before four.'
say tmlasfie.wav 'No shuffling about in the last field!'
say tmstaboa.wav 'Whoops! The board is over here.'
say tmlowfir.wav 'Lowest stones first, sweetie!'
say tmalrdid.wav 'Again? You played that one already.'
say tmnotthr.wav 'Cheeky! You never threw that.'
say tmothfir.wav 'Patience! The other moves come first.'
say tmstoblk.wav 'Oh dear! That stone is stuck under mine.'
say tmtaklas.wav 'Nope! Only your last field can take.'
say tmbarfir.wav 'Taken stones come back in first, honey!'

speaker marit
say mrblokke.wav 'That field is mine, by design.'
say mrinbox.wav 'Your in-box first, as the rules say.'
say mrmaxsto.wav 'Five on a row, not one more.'
say mrfirout.wav 'Empty one to three before you leave.'
say mrfirst4.wav 'Four comes after one, two and three.'
say mrlasfie.wav 'Nothing moves in the last field.'
say mrstaboa.wav "The board ends here, I'm afraid."
say mrlowfir.wav 'Lowest stones first, as always.'
say mralrdid.wav 'That one is played already.'
say mrnotthr.wav 'That is not what you threw.'
say mrothfir.wav 'The other moves first, then that one.'
say mrstoblk.wav 'That stone stays; mine is on it.'
say mrtaklas.wav 'You take from your last field only.'
say mrbarfir.wav 'Your taken stones come in first.'
