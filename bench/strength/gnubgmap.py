# SPDX-License-Identifier: GPL-3.0-or-later
"""Our board and moves in GNU Backgammon's terms, for its Python scripting (gnubg -t -p).

Our positions: 1 is the human's in-box (and the computer's out-box), 26 the human's out-box (and
the computer's in-box), 2..25 the rows; the human moves up, the computer down. A taken stone goes
back to its owner's in-box, which under the Backgammon rules (every stone starts on the board) is
gnubg's bar. gnubg sees a side as 25 counts from its own point of view: index i is its point i+1
(1 is the last point before bearing off), index 24 the bar; the stones borne off are not counted.
gnubg's board is (the side not on roll, the side on roll).
"""

import gnubg


def side(counts, player):
    """counts[0..25] for our positions 1..26 of one player, in gnubg's 25 counts."""
    points = [0] * 25
    for position in range(2, 26):
        n = counts[position - 1]
        if player == 2:
            points[position - 2] += n      # the computer's row r is its point r-1
        else:
            points[25 - position] += n     # the human's row r is its point 26-r
    points[24] = counts[0] if player == 1 else counts[25]
    return tuple(points)


def board(human, computer, on_roll):
    """gnubg's board with `on_roll` (1 human, 2 computer) to move."""
    h, c = side(human, 1), side(computer, 2)
    return (c, h) if on_roll == 1 else (h, c)


def our_point(position, player):
    """Our position 1..26 as gnubg's point of the mover: 25 the bar, 0 off."""
    if player == 2:
        return 25 if position == 26 else position - 1
    return 25 if position == 1 else 26 - position


def notation(moves, player):
    """Our moves [(from, to)...] in gnubg's notation, each single move on its own."""
    parts = []
    for frm, to in moves:
        a, b = our_point(frm, player), our_point(to, player)
        parts.append(f"{'bar' if a == 25 else a}/{'off' if b == 0 else b}")
    return " ".join(parts)


def apply_move(position, move):
    """The board after a gnubg move ((from, to), ...) of the side on roll: (opp, mover)."""
    opp, mover = list(position[0]), list(position[1])
    for frm, to in move:
        if frm < 0:
            break
        mover[frm - 1] -= 1
        if to > 0:
            mover[to - 1] += 1
            across = 24 - to  # the same point seen from the other side
            if 0 <= across < 24 and opp[across] == 1:
                opp[across] = 0
                opp[24] += 1
    return (tuple(opp), tuple(mover))


def legal(position, die0, die1):
    """gnubg's own legal moves: {resulting board: its notation}, the side on roll moving."""
    gnubg.command("set board " + gnubg.positionid(position))
    if tuple(map(tuple, gnubg.board())) != tuple(position):
        raise RuntimeError("gnubg laid another board than asked")
    gnubg.command(f"set dice {die0} {die1}")
    hint = gnubg.hint(10000)
    moves = {}
    for entry in hint["hint"]:
        after = apply_move(position, gnubg.parsemove(entry["move"]))
        moves.setdefault(after, entry["move"])
    if not moves:  # no move at all: the turn leaves the board as it is
        moves[tuple(position)] = "(no move)"
    return moves


def setup():
    gnubg.command("set player 0 human")
    gnubg.command("set player 1 human")
    gnubg.command("new game")
