#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the opponents' remarks on refused moves, Korvel's, Tamsa's and Marit's, into data/
# with espeak-ng and sox, in English and in German, Dutch and French.
# The WAVs are committed, so building the game needs neither tool; run this again after
# changing a line or the voice, and commit the results.
#
#   tools/speech/render.sh [-l LANGUAGE] [OUTPUT_FOLDER]
#
# LANGUAGE is en, de, nl or fr: only that language's remarks are rendered, e.g.
# `tools/speech/render.sh -l nl` after changing a Dutch line. Without -l all four are. The
# folder defaults to the repository's data/.
#
# English remarks are kvnotthr.wav and the like; another language's carry its code before the
# extension, kvnotthr.de.wav, so each stays a bare name beside its English one, and the game
# falls back to the English file wherever a language's is missing.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
only=''
if [ "${1:-}" = -l ]; then
  [ $# -ge 2 ] || { echo "render.sh: -l needs a language" >&2; exit 2; }
  only=$2
  shift 2
fi
case $only in
  '' | en | de | nl | fr) ;;
  *) echo "render.sh: no remarks in '$only'; the languages are en, de, nl and fr" >&2; exit 2 ;;
esac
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

# espeak-ng finds voices only in its data folder: Marit's is laid into a copy made of links,
# once. Her voice is the same in every language; her accent, the file's replace lines, is her
# English's in marit and each other language's in marit.LANGUAGE beside it.
own_data() {
  [ ! -d "$tmp/espeak-ng-data" ] || return 0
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
  for accent in "$here"/marit.*; do
    variant="$tmp/espeak-ng-data/voices/!v/marit-${accent##*.}"
    { sed -e '/^\/\/ Her accent/,$d' -e "s/^name marit\$/name marit-${accent##*.}/" "$here/marit"
      cat "$accent"; } >"$variant"
  done
}

# speaker NAME LANGUAGE: the voice the next remarks are said in, and their language (en, de,
# nl or fr). In another language than English each keeps the pitch and pace of their English,
# in that language's own voice.
speaker() {
  data='' gap=0 range=x-high lang=$2
  case $1 in
    korvel)
      voice=$korvel_voice pitch=$korvel_pitch speed=$korvel_speed headroom=0
      [ "$lang" = en ] || voice=$lang+m3
      ;;
    # Her higher voice peaks harder straight from the synthesiser: a little room before the
    # filter keeps it from clipping.
    tamsa)
      voice=$tamsa_voice pitch=$tamsa_pitch speed=$tamsa_speed headroom=-3
      [ "$lang" = en ] || voice=$lang+f4
      ;;
    # The others' wide swing would make her excited; she stays level.
    marit)
      own_data
      data=$tmp voice=$marit_voice pitch=$marit_pitch speed=$marit_speed gap=$marit_gap
      range=medium headroom=0
      [ "$lang" = en ] || voice=$lang+marit-$lang
      ;;
  esac
}

# Whether LANGUAGE's remarks are to be rendered in this run.
wanted() {
  [ -z "$only" ] || [ "$only" = "$1" ]
}

# say FILE TEXT: TEXT may hold SSML markup. FILE is the English remark's name; another
# language's file has the language's code before the extension.
say() {
  file=$1
  [ "$lang" = en ] || file=${1%.wav}.$lang.wav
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
  printf '%-17s %5.2f s  %s\n' "$file" "$(soxi -D "$out/$file")" "$text"
}

if wanted en; then
  speaker korvel en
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

  speaker tamsa en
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

  speaker marit en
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
fi

# German: the player is "du", as across any board-game table.
if wanted de; then
  speaker korvel de
  say kvblokke.wav 'Blockiert! Da sitzen meine Steine.'
  say kvinbox.wav 'Nix da! Erst dein Eingangsfach leeren.'
  say kvmaxsto.wav 'Fünf Steine in einer Reihe, das reicht dicke!'
  say kvfirout.wav 'Erst eins, zwei und drei räumen, dann raus!'
  say kvfirst4.wav 'Erst eins, zwei und drei, dann die Vier!'
  say kvlasfie.wav 'Im letzten Feld wird nicht gerückt, mein Freund.'
  say kvstaboa.wav 'He! Schön auf dem Brett bleiben.'
  say kvlowfir.wav 'Die untersten Steine zuerst, du Schlaumeier!'
  say kvalrdid.wav 'Den hast du doch schon gespielt!'
  say kvnotthr.wav 'Netter Versuch! Das hast du nicht gewürfelt.'
  say kvothfir.wav 'Noch nicht! Erst die anderen Züge.'
  say kvstoblk.wav 'Der steckt fest! Mein Stein sitzt obendrauf.'
  say kvtaklas.wav 'Nur aus deinem letzten Feld darfst du meine schlagen!'
  say kvbarfir.wav 'Erst deine geschlagenen Steine wieder rein!'

  speaker tamsa de
  say tmblokke.wav 'Tut mir leid, Schätzchen, der Platz gehört mir.'
  say tminbox.wav 'Nicht so schnell! Dein Eingangsfach ist noch voll.'
  say tmmaxsto.wav 'Fünf in einer Reihe? Das ist wirklich genug.'
  say tmfirout.wav 'Erst eins, zwei und drei, dann ab mit dir.'
  say tmfirst4.wav 'Aber, aber! Eins bis drei vor der Vier.'
  say tmlasfie.wav 'Kein Herumschieben im letzten Feld!'
  say tmstaboa.wav 'Hoppla! Das Brett ist hier drüben.'
  say tmlowfir.wav 'Die untersten Steine zuerst, Schatz!'
  say tmalrdid.wav 'Schon wieder? Den hast du doch schon gespielt.'
  say tmnotthr.wav 'Frechdachs! Das hast du nie gewürfelt.'
  say tmothfir.wav 'Geduld! Erst kommen die anderen Züge.'
  say tmstoblk.wav 'Ach je! Der Stein steckt unter meinem fest.'
  say tmtaklas.wav 'Nö! Schlagen geht nur aus deinem letzten Feld.'
  say tmbarfir.wav 'Geschlagene Steine kommen zuerst wieder rein, Liebling!'

  speaker marit de
  say mrblokke.wav 'Dieses Feld gehört mir, ganz nach Plan.'
  say mrinbox.wav 'Erst dein Eingangsfach, so will es die Regel.'
  say mrmaxsto.wav 'Fünf in einer Reihe, nicht einer mehr.'
  say mrfirout.wav 'Leere eins bis drei, bevor du hinausgehst.'
  say mrfirst4.wav 'Vier kommt nach eins, zwei und drei.'
  say mrlasfie.wav 'Im letzten Feld bewegt sich nichts.'
  say mrstaboa.wav 'Das Brett endet leider hier.'
  say mrlowfir.wav 'Die untersten Steine zuerst, wie immer.'
  say mralrdid.wav 'Der ist schon gespielt.'
  say mrnotthr.wav 'Das hast du nicht gewürfelt.'
  say mrothfir.wav 'Erst die anderen Züge, dann dieser.'
  say mrstoblk.wav 'Dieser Stein bleibt; meiner liegt darauf.'
  say mrtaklas.wav 'Du schlägst nur aus deinem letzten Feld.'
  say mrbarfir.wav 'Deine geschlagenen Steine kommen zuerst herein.'
fi

# Dutch: the player is "je", as at any kitchen table.
if wanted nl; then
  speaker korvel nl
  say kvblokke.wav 'Geblokkeerd! Daar staan mijn stenen.'
  say kvinbox.wav 'Ho ho! Eerst je invak leegmaken.'
  say kvmaxsto.wav 'Vijf stenen op een rij is wel genoeg!'
  say kvfirout.wav 'Eerst één, twee en drie leeg, dan pas naar buiten!'
  say kvfirst4.wav 'Eerst één, twee en drie, dan pas vier!'
  say kvlasfie.wav 'In het laatste veld blijft alles staan, vriend.'
  say kvstaboa.wav 'Hé! Hou hem op het bord.'
  say kvlowfir.wav 'Eerst de laagste stenen, slimmerik!'
  say kvalrdid.wav 'Die heb je al gespeeld!'
  say kvnotthr.wav 'Leuk geprobeerd! Dat heb je niet gegooid.'
  say kvothfir.wav 'Nog niet! Eerst de andere zetten.'
  say kvstoblk.wav 'Vast! Mijn steen zit er bovenop.'
  say kvtaklas.wav 'Alleen vanuit je laatste veld mag je de mijne slaan!'
  say kvbarfir.wav 'Eerst je geslagen stenen weer erin!'

  speaker tamsa nl
  say tmblokke.wav 'Sorry, schatje, dat plekje is van mij.'
  say tminbox.wav 'Niet zo snel! Je invak is nog vol.'
  say tmmaxsto.wav 'Vijf op een rij? Dat is echt genoeg.'
  say tmfirout.wav 'Eerst één, twee en drie, en dan mag je weg.'
  say tmfirst4.wav 'Foei! Eerst de velden één tot drie, dan vier.'
  say tmlasfie.wav 'Niet schuiven in het laatste veld!'
  say tmstaboa.wav 'Oeps! Het bord is hier, hoor.'
  say tmlowfir.wav 'Eerst de laagste stenen, liefje!'
  say tmalrdid.wav 'Alweer? Die heb je al gespeeld.'
  say tmnotthr.wav 'Brutaaltje! Dat heb je nooit gegooid.'
  say tmothfir.wav 'Geduld! Eerst de andere zetten.'
  say tmstoblk.wav 'Och jee! Die steen zit vast onder de mijne.'
  say tmtaklas.wav 'Nee hoor! Alleen je laatste veld mag slaan.'
  say tmbarfir.wav 'Geslagen stenen eerst weer erin, lieverd!'

  speaker marit nl
  say mrblokke.wav 'Dat veld is van mij, zo is het bedoeld.'
  say mrinbox.wav 'Eerst je invak, zo zeggen de regels.'
  say mrmaxsto.wav 'Vijf op een rij, niet één meer.'
  say mrfirout.wav 'Maak één tot drie leeg voor je vertrekt.'
  say mrfirst4.wav 'Vier komt na één, twee en drie.'
  say mrlasfie.wav 'In het laatste veld beweegt niets.'
  say mrstaboa.wav 'Het bord houdt hier helaas op.'
  say mrlowfir.wav 'Eerst de laagste stenen, zoals altijd.'
  say mralrdid.wav 'Die is al gespeeld.'
  say mrnotthr.wav 'Dat is niet wat je gegooid hebt.'
  say mrothfir.wav 'Eerst de andere zetten, dan deze.'
  say mrstoblk.wav 'Die steen blijft staan; de mijne ligt erop.'
  say mrtaklas.wav 'Je slaat alleen vanuit je laatste veld.'
  say mrbarfir.wav 'Je geslagen stenen komen eerst binnen.'
fi

# French: the player is "tu", as across any board-game table.
if wanted fr; then
  speaker korvel fr
  say kvblokke.wav 'Bloqué ! Mes pions sont déjà là.'
  say kvinbox.wav "Ah non ! Vide d'abord ta boîte d'entrée."
  say kvmaxsto.wav 'Cinq pions sur une rangée, ça suffit largement !'
  say kvfirout.wav "Vide d'abord un, deux et trois avant de sortir !"
  say kvfirst4.wav "D'abord un, deux et trois, ensuite quatre !"
  say kvlasfie.wav 'Dans la dernière case, on ne bouge plus, mon ami.'
  say kvstaboa.wav 'Hé ! On reste sur le plateau.'
  say kvlowfir.wav "Les pions les plus bas d'abord, petit malin !"
  say kvalrdid.wav "Celui-là, tu l'as déjà joué !"
  say kvnotthr.wav "Bien essayé ! Tes dés n'ont pas dit ça."
  say kvothfir.wav "Pas encore ! D'abord les autres coups."
  say kvstoblk.wav 'Coincé ! Mon pion est assis dessus.'
  say kvtaklas.wav 'Seule ta dernière case peut prendre les miens !'
  say kvbarfir.wav "Fais d'abord rentrer tes pions pris !"

  speaker tamsa fr
  say tmblokke.wav 'Désolée, mon chou, cette place est à moi.'
  say tminbox.wav "Pas si vite ! Ta boîte d'entrée est encore pleine."
  say tmmaxsto.wav 'Cinq sur une rangée ? Ça suffit bien.'
  say tmfirout.wav "D'abord un, deux et trois, et après, file !"
  say tmfirst4.wav 'Allons, allons ! Les cases un à trois avant la quatre.'
  say tmlasfie.wav 'Pas de va-et-vient dans la dernière case !'
  say tmstaboa.wav "Oups ! Le plateau, c'est par ici."
  say tmlowfir.wav "Les pions les plus bas d'abord, mon cœur !"
  say tmalrdid.wav "Encore ? Celui-là, tu l'as déjà joué."
  say tmnotthr.wav "Petit coquin ! Tes dés n'ont jamais dit ça."
  say tmothfir.wav "Patience ! Les autres coups d'abord."
  say tmstoblk.wav 'Oh là là ! Ce pion est coincé sous le mien.'
  say tmtaklas.wav 'Non non ! Seule ta dernière case peut prendre.'
  say tmbarfir.wav "Les pions pris rentrent d'abord, mon chéri !"

  speaker marit fr
  say mrblokke.wav 'Cette case est à moi, comme prévu.'
  say mrinbox.wav "D'abord ta boîte d'entrée, comme le veut la règle."
  say mrmaxsto.wav 'Cinq sur une rangée, pas un de plus.'
  say mrfirout.wav 'Vide un à trois avant de sortir.'
  say mrfirst4.wav 'Quatre vient après un, deux et trois.'
  say mrlasfie.wav 'Rien ne bouge dans la dernière case.'
  say mrstaboa.wav "Le plateau s'arrête ici, je le crains."
  say mrlowfir.wav "Les pions les plus bas d'abord, comme toujours."
  say mralrdid.wav 'Celui-là est déjà joué.'
  say mrnotthr.wav "Ce n'est pas ce que tes dés ont donné."
  say mrothfir.wav "D'abord les autres coups, puis celui-là."
  say mrstoblk.wav 'Ce pion reste ; le mien est dessus.'
  say mrtaklas.wav 'Tu ne prends que depuis ta dernière case.'
  say mrbarfir.wav "Tes pions pris rentrent d'abord."
fi
