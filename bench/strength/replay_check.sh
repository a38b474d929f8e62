#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The strength matches play through klossa-cli's own interpreter: a few recorded games of every
# preset and player, replayed by the klossa-cli binary, must end with the same winner and the same
# move log, byte for byte.
#   replay_check.sh KLOSSA_STRENGTH KLOSSA_CLI [GAMES]
set -euo pipefail
strength=$1
cli=$2
games=${3:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checked=0
for preset in 0 1 2 3 4 5 6 7 8; do
  for human in random greedy bestturn; do
    dir=$work/$preset-$human
    mkdir -p "$dir"
    "$strength" match --preset "$preset" --human "$human" --games "$games" --seed 7 \
      --scripts "$dir" >/dev/null
    for script in "$dir"/*.kls; do
      seed=$(sed -n '1s/.*--seed \([0-9]*\).*/\1/p' "$script")
      want_winner=$(sed -n 's/^# winner: //p' "$script")
      want_log=$(sed -n 's/^# log: *//p' "$script")
      shown=$("$cli" --seed "$seed" "$script")
      got_winner=$(sed -n 's/^winner: //p' <<<"$shown")
      got_log=$(sed -n 's/^log: //p' <<<"$shown")
      [ "$want_log" = "" ] && want_log=-
      if [ "$got_winner" != "$want_winner" ] || [ "$got_log" != "$want_log" ]; then
        echo "replay differs: preset $preset, $human, $(basename "$script") (seed $seed)"
        echo "  match:      winner $want_winner"
        echo "  klossa-cli: winner $got_winner"
        exit 1
      fi
      checked=$((checked + 1))
    done
  done
done
echo "$checked games replayed alike in klossa-cli"
