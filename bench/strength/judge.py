# SPDX-License-Identifier: GPL-3.0-or-later
"""GNU Backgammon's judgement of the computer's decisions (scripts/strength gnubg).

Reads the decisions klossa_strength printed (JSON lines: the boards before and after one turn of
the computer's, its dice and moves), draws a sample of those that had a choice, and scores each at
2-ply on the no-gammon equity 2 P(win) - 1: every legal move of gnubg's is evaluated, the best
one's equity less the equity of the move played is the decision's loss. Prints the mean loss in
millipoints, the share of blunders (loss above 80 mp) and the share of gnubg's best play; writes
each judged decision to STRENGTH_OUT."""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.environ.get("STRENGTH_DIR", "bench/strength"))
import gnubg  # noqa: E402
import gnubgmap  # noqa: E402

BLUNDER = 0.080
SAMPLE = int(os.environ.get("STRENGTH_SAMPLE", "450"))
PLIES = int(os.environ.get("STRENGTH_PLIES", "2"))

gnubgmap.setup()
cube = gnubg.cubeinfo()
context = gnubg.evalcontext(0, PLIES, 1, 1, 0.0)  # cubeless, plies, deterministic, pruned


def equity_after(position):
    """The no-gammon equity of the side that just moved, the other side now on roll."""
    opp, mover = position
    p_win_other = gnubg.evaluate((mover, opp), cube, context)[0]
    return 1.0 - 2.0 * p_win_other


decisions = [json.loads(line) for line in open(os.environ["STRENGTH_DECISIONS"])]
random.Random(22).shuffle(decisions)
judged, forced, outside = [], 0, []
with open(os.environ.get("STRENGTH_OUT", "/dev/null"), "w") as out:
    for d in decisions:
        if len(judged) >= SAMPLE:
            break
        before = gnubgmap.board(d["human"], d["computer"], 2)
        played = gnubgmap.board(d["human_after"], d["computer_after"], 2)
        moves = gnubgmap.legal(before, *d["dice"])
        if played not in moves:
            outside.append(d)
            out.write(json.dumps({"dice": d["dice"], "game": d["game"], "outside": True,
                                  "ours": gnubgmap.notation(d["moves"], 2),
                                  "position_id": gnubg.positionid(before),
                                  "gnubg_moves": sorted(moves.values())}) + "\n")
            continue
        if len(moves) == 1:
            forced += 1
            continue
        equities = {b: equity_after(b) for b in moves}
        best = max(equities.values())
        loss = best - equities[played]
        record = {
            "dice": d["dice"], "game": d["game"], "played": moves[played],
            "ours": gnubgmap.notation(d["moves"], 2),
            "best": moves[max(equities, key=equities.get)], "loss_mp": round(1000 * loss, 1),
            "choices": len(moves), "position_id": gnubg.positionid(before),
        }
        out.write(json.dumps(record) + "\n")
        judged.append(loss)

summary = open(os.environ.get("STRENGTH_SUMMARY", "/dev/null"), "w")


def say(text):
    print(text)
    summary.write(text + "\n")


n = len(judged)
mean = sum(judged) / n
sd = math.sqrt(sum((x - mean) ** 2 for x in judged) / (n - 1))
blunders = sum(1 for x in judged if x > BLUNDER)
best = sum(1 for x in judged if x <= 1e-9)


def wilson(k):
    z = 1.959964
    p = k / n
    c = (p + z * z / (2 * n)) / (1 + z * z / n)
    h = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return f"{100 * p:.1f} % ({100 * (c - h):.1f}–{100 * (c + h):.1f})"


say(f"decisions judged: {n} with a choice ({forced} forced ones passed over on the way); "
      f"{len(outside)} played a move gnubg does not allow")
say(f"mean loss: {1000 * mean:.1f} mp per decision "
      f"(95 % interval {1000 * (mean - 1.96 * sd / math.sqrt(n)):.1f}–"
      f"{1000 * (mean + 1.96 * sd / math.sqrt(n)):.1f}), at {PLIES}-ply, no-gammon equity")
say(f"blunders (loss > 80 mp): {wilson(blunders)}")
say(f"gnubg's best play: {wilson(best)}")
for d in outside[:5]:
    say(f"outside gnubg's moves: dice {d['dice']}: {gnubgmap.notation(d['moves'], 2)}")
