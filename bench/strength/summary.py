# SPDX-License-Identifier: GPL-3.0-or-later
"""The matches' chunks added up per preset and player, with Wilson 95 % intervals."""
import collections
import json
import math
import sys

Z = 1.959964


def wilson(wins, games):
    if games == 0:
        return (0.0, 0.0, 0.0)
    p = wins / games
    centre = (p + Z * Z / (2 * games)) / (1 + Z * Z / games)
    half = Z * math.sqrt(p * (1 - p) / games + Z * Z / (4 * games * games)) / (1 + Z * Z / games)
    return (p, centre - half, centre + half)


def main(paths):
    totals = collections.OrderedDict()
    for path in paths:
        with open(path) as f:
            for line in f:
                d = json.loads(line)
                key = (d["preset"], d["name"], d["human"])
                t = totals.setdefault(key, collections.Counter())
                for field in ("games", "computer", "human_wins", "unfinished",
                              "computer_started", "computer_when_it_started"):
                    t[field] += d[field]
    players = sorted({k[2] for k in totals}, key=["random", "greedy", "bestturn"].index)
    print("| preset | " + " | ".join(f"vs {p}" for p in players) + " |")
    print("|---|" + "---|" * len(players))
    for preset in sorted({k[0] for k in totals}):
        name = next(k[1] for k in totals if k[0] == preset)
        cells = []
        for p in players:
            t = totals.get((preset, name, p))
            if not t:
                cells.append("-")
                continue
            share, low, high = wilson(t["computer"], t["games"])
            cell = f"{100 * share:.1f} % ({100 * low:.1f}–{100 * high:.1f}), {t['games']} games"
            if t["unfinished"]:
                cell += f", {t['unfinished']} unfinished"
            cells.append(cell)
        print(f"| {name} | " + " | ".join(cells) + " |")
    print()
    print("Games the computer began / the human began (computer's wins):")
    for (preset, name, p), t in totals.items():
        began = t["computer_started"]
        print(f"- {name} vs {p}: {t['computer_when_it_started']}/{began} and "
              f"{t['computer'] - t['computer_when_it_started']}/{t['games'] - began}")


def times(paths):
    """The timed turns as a table: each preset's row, Korvel's and Marit's figures side by side."""
    rows = collections.OrderedDict()
    for path in paths:
        with open(path) as f:
            for line in f:
                d = json.loads(line)
                parts = d["setup"].split("; ")
                opponent = parts[0]
                extra = ", ".join(p for p in parts[1:] if p.startswith("set VNumb") or
                                  p.startswith("set VTrans")) or "its own"
                rows.setdefault((d["preset"], d["name"], extra), {})[opponent] = d
    names = {"set oppsel 0": "Korvel", "set oppsel 1": "Marit", "set oppsel 2": "Tamsa"}
    opponents = sorted({o for r in rows.values() for o in r})
    print("| preset | rules | " + " | ".join(
        f"{names.get(o, o)} median / p99 / worst (turns)" for o in opponents) + " |")
    print("|---|---|" + "---|" * len(opponents))
    for (preset, name, extra) in sorted(rows, key=lambda k: (k[2] != "its own", k[2], k[0])):
        cells = []
        for o in opponents:
            d = rows[(preset, name, extra)].get(o)
            cells.append("-" if not d else
                         f"{d['median_ms']:.2f} / {d['p99_ms']:.2f} / {d['worst_ms']:.2f} ms "
                         f"({d['turns']})")
        rules = extra.replace("set VNumb 30", "30 stones").replace("set VTrans 2", "twelve entries")
        print(f"| {name} | {rules} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    if sys.argv[1:2] == ["--times"]:
        times(sys.argv[2:])
    else:
        main(sys.argv[1:])
