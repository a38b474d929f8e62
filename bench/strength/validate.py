# SPDX-License-Identifier: GPL-3.0-or-later
"""Our legal turns against gnubg's on hand-made positions (scripts/strength validate): for each,
the boards every whole turn of the human's leaves (klossa_strength turns) must be exactly the
boards gnubg's own legal moves leave."""
import json
import os
import sys

sys.path.insert(0, os.environ.get("STRENGTH_DIR", "bench/strength"))
import gnubgmap  # noqa: E402

gnubgmap.setup()
failed = 0
summary = open(os.environ.get("STRENGTH_SUMMARY", "/dev/null"), "w")


def say(text):
    print(text)
    summary.write(text + "\n")


lines = open(os.environ["STRENGTH_TURNS"]).read().splitlines()
for line in lines:
    case = json.loads(line)
    die0, die1 = map(int, case["dice"].split())
    start = gnubgmap.board(case["human"], case["computer"], 1)
    theirs = gnubgmap.legal(start, die0, die1)
    ours = {}
    for end in case["ends"]:
        after = gnubgmap.board(end["human"], end["computer"], 1)
        ours.setdefault(after, end["commands"])
    only_ours = [ours[b] for b in ours if b not in theirs]
    only_theirs = [theirs[b] for b in theirs if b not in ours]
    verdict = "same" if not only_ours and not only_theirs else "DIFFERENT"
    if verdict != "same":
        failed += 1
    say(f"{case['name'].strip()}: {case['dice']}: ours {len(ours)}, gnubg {len(theirs)}: {verdict}")
    for c in only_ours:
        say(f"    only ours: {c}")
    for m in only_theirs:
        say(f"    only gnubg's: {m}")
say(f"{len(lines) - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
