#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# klossa-cli speaks English whatever the locale: scripts compare what it prints, so its output is
# the same bytes under German, Dutch and French as under C. The locales are built for this run
# alone into a private folder, and each is seen to have taken hold before its run counts: a
# locale that is not there would make the comparison prove nothing.
# Usage: locales.sh KLOSSA_CLI DATA_DIR
set -euo pipefail
cli=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v localedef >/dev/null || [ ! -d /usr/share/i18n/locales ]; then
  echo "locales: cannot build locales here (no localedef or no /usr/share/i18n/locales;" \
    "scripts/setup installs the locales package), so nothing was compared" >&2
  exit 77
fi

# A game with a refusal, the computer's turn, a hint, undo and a win's texts on the way.
cat >"$work/script" <<'SCRIPT'
show
dice 5 3
dice 3 5
newgame
drop 2 4
show
drop 2 7
show
bestmove
bestturn
show
undo
show
set VStuck 1
set VTrik 2
dice 2 1
dice 1 2
newgame
show
SCRIPT

run() {
  env -u KLOSSA_DATA_DIR -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE "$@" \
    "$cli" --seed 7 --data-dir "$data" "$work/script" >"$work/out" 2>&1 || echo "exit status $?" >>"$work/out"
  cat "$work/out"
}

LC_ALL=C run >"$work/english"
if grep -q '^exit status' "$work/english" || [ "$(grep -c '^status: ' "$work/english")" -ne 6 ]; then
  echo "locales: the script did not play through under C:" >&2
  cat "$work/english" >&2
  exit 1
fi

status=0
for locale in de_DE nl_NL fr_FR; do
  localedef -i "$locale" -f UTF-8 "$work/$locale.UTF-8" 2>"$work/localedef.err" || {
    echo "locales: localedef could not build $locale.UTF-8:" >&2
    cat "$work/localedef.err" >&2
    exit 1
  }
  # Each of these has built locale's decimal comma or its month names: proof the C library
  # reads it, so the run under it is a run in that language.
  month=$(LOCPATH=$work LC_ALL=$locale.UTF-8 locale mon | cut -d';' -f3)
  if [ "$month" = "March" ] || [ -z "$month" ]; then
    echo "locales: $locale.UTF-8 did not take hold (March is \"$month\")" >&2
    exit 1
  fi
  for setting in "LANG=$locale.UTF-8" "LC_ALL=$locale.UTF-8" "LC_MESSAGES=$locale.UTF-8" \
    "LANG=$locale.UTF-8 LANGUAGE=${locale%_*}"; do
    # shellcheck disable=SC2086
    run LOCPATH="$work" $setting >"$work/translated"
    if ! cmp -s "$work/english" "$work/translated"; then
      echo "locales: klossa-cli printed other bytes under $setting:" >&2
      diff "$work/english" "$work/translated" | head -20 >&2
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "locales: the same $(wc -c <"$work/english") bytes under C, de_DE, nl_NL and fr_FR"
exit "$status"
