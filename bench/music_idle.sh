#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The CPU the game spends sitting after start-up with its music playing, under SDL's dummy
# driver (which mixes in real time, like a sound card) and the offscreen Qt platform. Several
# builds run side by side, started together, so that they share one machine's load:
#
#   bench/music_idle.sh [--minutes N] GAME...
#
# For each GAME (a klossa program) it prints, in seconds of CPU (user + system):
#   first_10s        the first ten seconds, start-up included
#   steady_per_10s   from the 5th to the 10th second, per ten seconds
#   after_run_per_10s  from the 90th second (the 76-second piece has played through once and
#                    started again) to the 150th, per ten seconds
#   total            the whole run, N minutes (10 unless told)
# and peak_MB, the most memory it ever held resident (VmHWM). QT_QPA_PLATFORM, when set, names
# the Qt platform (xcb under xvfb-run gives a screen of a chosen size).
set -euo pipefail
minutes=10
if [ "${1:-}" = "--minutes" ]; then
  minutes="$2"
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: $0 [--minutes N] GAME..." >&2; exit 2; }
total=$((minutes * 60))
[ "$total" -ge 150 ] || { echo "music_idle: at least 150 seconds (--minutes 3)" >&2; exit 2; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# utime + stime of a process in clock ticks: fields 14 and 15, counted after the command's ')'.
ticks() {
  sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

for game in "$@"; do
  [ -x "$game" ] || { echo "music_idle: $game is not a program" >&2; exit 2; }
  config="$work/config-${#pids[@]}"
  mkdir -p "$config"
  XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" SDL_AUDIODRIVER=dummy \
    "$game" >/dev/null 2>&1 &
  pids+=("$!")
done
start=$(date +%s.%N)
hz=$(getconf CLK_TCK)

# Waits until the given second since the start, then reads every game's ticks into the array
# named by $2.
sample() {
  local at="$1" name="$2" now wait i
  now=$(date +%s.%N)
  wait=$(awk -v s="$start" -v n="$now" -v a="$at" 'BEGIN {w = s + a - n; print (w > 0 ? w : 0)}')
  sleep "$wait"
  local -n into="$name"
  into=()
  peaks=()
  for i in "${!pids[@]}"; do
    if [ -r "/proc/${pids[$i]}/stat" ]; then
      into+=("$(ticks "${pids[$i]}")")
      peaks+=("$(awk '/^VmHWM/ {print $2}' "/proc/${pids[$i]}/status")")
    else
      echo "music_idle: game $((i + 1)) ended early" >&2
      exit 1
    fi
  done
}

sample 5 at5
sample 10 at10
sample 90 at90
sample 150 at150
sample "$total" atEnd

echo "== idle with music, ${minutes} minutes, load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) CPUs"
printf '%10s %15s %18s %10s %8s  %s\n' first_10s steady_per_10s after_run_per_10s total peak_MB game
i=0
for game in "$@"; do
  awk -v hz="$hz" -v a5="${at5[$i]}" -v a10="${at10[$i]}" -v a90="${at90[$i]}" \
    -v a150="${at150[$i]}" -v e="${atEnd[$i]}" -v p="${peaks[$i]}" -v g="$game" 'BEGIN {
      printf "%10.2f %15.3f %18.4f %10.2f %8.1f  %s\n", a10 / hz, 2 * (a10 - a5) / hz,
        (a150 - a90) / 6 / hz, e / hz, p / 1024, g
    }'
  i=$((i + 1))
done
