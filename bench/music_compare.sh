#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records the music of two builds of the game as the sound card would get it (SDL's disk audio
# driver writes every sample the mixer makes to a file) and compares them to the sample:
#
#   bench/music_compare.sh [--seconds N] REFERENCE_GAME CANDIDATE_GAME
#
# Both games start together, each with a settings folder of its own, sit with their music for
# N seconds (20 unless told), and quit. Then:
#   - the candidate's first N seconds (75 at most: the first run of the piece) against the
#     reference's (klossa_music_compare: where the first note falls, the alignment, RMS and peak
#     of the difference, correlation, identical samples);
#   - with N of 90 or more, where each game starts the piece again: the second run lined up with
#     the first gives the period, frames from one start to the next (the piece's own length is
#     3342311 frames at 44.1 kHz), and how the start of the second differs from the first's.
# KLOSSA_MUSIC_COMPARE names a built klossa_music_compare (every build has one in bench/);
# without it the script compiles its own.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=20
if [ "${1:-}" = "--seconds" ]; then
  seconds="$2"
  shift 2
fi
[ $# -eq 2 ] || { echo "usage: $0 [--seconds N] REFERENCE_GAME CANDIDATE_GAME" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
compare="${KLOSSA_MUSIC_COMPARE:-}"
if [ -z "$compare" ]; then
  compare="$work/klossa_music_compare"
  c++ -O2 -std=c++20 bench/music_compare.cpp -o "$compare"
fi
[ -x "$compare" ] || { echo "music_compare: $compare is not a program" >&2; exit 2; }

record() {
  local game="$1" name="$2"
  mkdir -p "$work/$name-config"
  XDG_CONFIG_HOME="$work/$name-config" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$work/$name.raw" timeout "$((seconds + 2))" "$game" >/dev/null 2>&1 || true
}
record "$1" reference &
record "$2" candidate &
wait
for name in reference candidate; do
  [ -s "$work/$name.raw" ] || { echo "music_compare: the $name recorded nothing" >&2; exit 1; }
done

# The first run: the piece lasts a little under 76 seconds.
first=$((seconds < 75 ? seconds : 75))
echo "== the candidate's first run against the reference's, ${first} s"
"$compare" "$work/reference.raw" "$work/candidate.raw" "$first"
if [ "$seconds" -ge 90 ]; then
  for name in reference candidate; do
    echo "== the $name's second run against its first, 10 s"
    "$compare" "$work/$name.raw" "$work/$name.raw" 10 76
  done
fi
