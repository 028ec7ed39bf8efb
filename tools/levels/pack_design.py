"""The design of levels 11 to 139: what each level is about and how hard it is meant to be.

Levels 1 to 10 are the hand-made starter levels and are not written from here. Levels 11 to 33 each
bring in one thing the earlier levels did not ask for on its own; from level 34 on the levels
combine what has been shown. The budgets ("gcnt") and star scales ("maxpoint") are not designed
here: they are measured (see generate_pack.py --tune) and kept in pack_budgets.json.
"""

# The help gates: the player needs friends' help to pass them. The two levels before a gate are the
# hardest of their stretch, the gate level and the one after it give a breather.
GATES = (20, 43, 64, 80, 97, 117, 133)
FIRST, LAST = 11, 139


def intended_difficulty(n):
    """1 (very easy) to 10 (very hard): a saw-tooth that rises slowly over the pack."""
    start = max([FIRST] + [g for g in GATES if g <= n])
    end = min([g for g in GATES if g > n] + [LAST + 1]) - 1
    pos = (n - start) / max(1, end - start)
    d = 1.5 + 4.0 * (n - FIRST) / (LAST - FIRST) + 2.5 * pos
    climb = end - n < 2 and end + 1 in GATES
    if climb:
        d += 1.5  # the climb to a gate
    if n in GATES or n - 1 in GATES:
        d -= 1.0  # past a gate, a breather
    elif (n - start) % 4 == 3 and not climb:
        d -= 1.0  # a breather inside the stretch
    if n in INTRODUCTIONS:
        d = min(d, 3.0)  # a new thing is shown on an easy board
    return round(max(1.0, min(9.5, d)), 1)


def intended_win_rate(d):
    """The automatic player's win rate a level of difficulty `d` is tuned to."""
    return round(0.97 - 0.075 * d, 3)


# The hand-made starter levels, as their README describes them: difficulty and what they are for.
STARTERS = {
    1: (1.0, "collecting, four colours"),
    2: (1.5, "score goal, holes, cases, waiting rockets"),
    3: (6.0, "targets on a tall board"),
    4: (1.0, "time budget, clouds"),
    5: (5.0, "padlocks, keys, iron cases, cloud-spreading targets"),
    6: (5.5, "low balloons, helium, deflating targets"),
    7: (8.0, "weights, case-and-padlock targets"),
    8: (1.5, "score against the clock, entries from above and the sides"),
    9: (7.0, "window smaller than the board, start shifted, every target kind"),
    10: (3.0, "everything against the clock"),
}


def mechanic(n):
    """A few words on what level `n` is about, for the tables."""
    if n in STARTERS:
        return STARTERS[n][1]
    if n in INTRODUCTIONS:
        return INTRODUCTIONS[n]
    return THEMES[(n - 34) % len(THEMES)] if n >= 34 else "cases, clouds and holes together"


def difficulty(n):
    return STARTERS[n][0] if n in STARTERS else intended_difficulty(n)


# Levels that show one thing on its own, by level: the thing and a line for the note.
INTRODUCTIONS = {
    11: "five colours",
    12: "score goal",
    13: "holes in the board",
    14: "wooden cases",
    15: "iron cases",
    16: "time budget",
    17: "clouds of one layer",
    18: "clouds of two and three layers",
    20: "targets to the top",
    21: "targets and collecting",
    22: "tall board, window follows",
    23: "entries from above",
    24: "entries from the sides",
    25: "padlocks and keys",
    26: "low balloons and helium",
    27: "sinking weights",
    28: "sideways weights",
    29: "rockets and bombs in the draws",
    30: "cloud-spreading targets",
    31: "case-and-padlock targets",
    32: "deflating targets",
    33: "board wider than its window, start shifted",
}


def _contents(d):
    """What stands on a board and what the goals are, in a few words."""
    codes = set(d["cells"].values())
    has = lambda lo, hi: any(lo <= c < hi for c in codes)
    parts = []
    kinds = {161: "targets", 162: "cloud-spreading targets", 163: "case-and-padlock targets", 164: "deflating targets"}
    targets = [name for code, name in kinds.items() if code in codes]
    if targets:
        parts.append(" and ".join(targets) + " to the top")
    if d["collect"]:
        parts.append("collect " + " and ".join("%d of colour %d" % (count, c) for c, count in d["collect"]))
    if d["targetpoint"]:
        parts.append("reach %d points" % d["targetpoint"])
    extras = [word for test, word in (
        (has(141, 144), "clouds"), (bool(d["cases"]), "cases"), (bool(d["locks"]), "padlocks"),
        (has(180, 200), "low balloons"), (has(200, 260), "weights"), (999 in codes, "holes"),
        (20 in d["extras"] or 40 in d["extras"], "rockets"), (60 in d["extras"], "bombs"),
        (bool(d["sides"]), "side entries"),
        (d["toty"] > 8 or d["totx"] > 8, "a board larger than the window")) if test]
    text = "; ".join(parts)
    if extras:
        text += ", with " + ", ".join(extras)
    colours = "%d colours" % d["colours"]
    return text + "; " + colours + (", against the clock" if d["countertype"] == 1 else "")


def level_design(n, scale=1.0):
    """The content of level `n` as a dict the writer understands (see generate_pack.py), its
    collecting and score goals multiplied by `scale` (the tuning sets it so that the budget a player
    gets is a comfortable number of moves or seconds)."""
    d = _introduction(n) if n in INTRODUCTIONS else _combination(n)
    d["collect"] = [(c, max(1, int(round(count * scale)))) for c, count in d["collect"]]
    d["targetpoint"] = int(round(d["targetpoint"] * scale / 100.0)) * 100
    if n not in INTRODUCTIONS:
        d["note"] = "Level %d: %s: %s." % (n, mechanic(n), _contents(d))
    return d


def comfortable_budget(n, timed):
    """The budget, in moves or seconds, a level of its difficulty should give a player."""
    d = intended_difficulty(n)
    return int(round(60 + 8 * d)) if timed else int(round(20 + 2 * d))


def _base(note, colours=5):
    return {
        "note": note, "leveltype": 2, "countertype": 0, "colours": colours,
        "totx": 8, "toty": 8, "window": None, "shift": None, "sft": (0, 0),
        "targets": (0, 0, 0, 0), "collect": [], "targetpoint": 0,
        "tratio": {}, "cells": {}, "cases": {}, "locks": set(),
        "extras": {}, "bottomextras": {}, "sides": (), "powerups": None,
    }


def _collect(colours, count):
    return [(c, count) for c in colours]


def _bottom_targets(d, codes, columns):
    for code, x in zip(codes, columns):
        d["cells"][(x, d["toty"] - 1)] = code


def _introduction(n):
    what = INTRODUCTIONS[n]
    d = _base(f"Level {n}: {what}.")
    if n == 11:
        d["collect"] = _collect((2, 3), 14)
        d["note"] = f"Level {n}: a fifth colour joins the board; collect two of them."
    elif n == 12:
        d["leveltype"], d["targetpoint"] = 3, 4000
        d["note"] = f"Level {n}: the first score goal on a plain board."
    elif n == 13:
        d["collect"] = _collect((1, 4), 14)
        for x, y in ((0, 0), (7, 0), (0, 7), (7, 7), (3, 3), (4, 3), (3, 4), (4, 4)):
            d["cells"][(x, y)] = 999
        d["note"] = f"Level {n}: holes in the corners and the middle of the board."
    elif n == 14:
        d["collect"] = _collect((5,), 18)
        for x in range(1, 7):
            d["cases"][(x, 5)] = 1
        d["note"] = f"Level {n}: a row of wooden cases, broken by bursts beside them."
    elif n == 15:
        d["collect"] = _collect((3,), 18)
        for x in (1, 2, 5, 6):
            d["cases"][(x, 4)] = 2
        d["note"] = f"Level {n}: iron cases that take two bursts."
    elif n == 16:
        d["countertype"] = 1
        d["collect"] = _collect((1, 2), 15)
        d["note"] = f"Level {n}: the first level against the clock."
    elif n == 17:
        d["collect"] = _collect((4,), 18)
        for x in (1, 3, 4, 6):
            d["cells"][(x, 3)] = 141
        d["note"] = f"Level {n}: clouds of one layer, peeled by bursts beside them."
    elif n == 18:
        d["collect"] = _collect((2,), 18)
        for x, code in ((1, 142), (3, 143), (4, 143), (6, 142)):
            d["cells"][(x, 4)] = code
        d["note"] = f"Level {n}: clouds of two and three layers."
    elif n == 20:
        d["leveltype"], d["targets"] = 0, (2, 0, 0, 0)
        _bottom_targets(d, (161, 161), (2, 5))
        d["note"] = f"Level {n}: bring two targets up to the top line."
    elif n == 21:
        d["leveltype"], d["targets"] = 1, (2, 0, 0, 0)
        d["collect"] = _collect((3,), 12)
        _bottom_targets(d, (161, 161), (1, 6))
        d["note"] = f"Level {n}: targets to the top and balloons to collect together."
    elif n == 22:
        d["leveltype"], d["targets"] = 0, (2, 0, 0, 0)
        d["toty"], d["window"], d["sft"] = 12, (0, 8, 4, 12), (0, 2)
        _bottom_targets(d, (161, 161), (3, 4))
        d["note"] = f"Level {n}: a board taller than the window, which follows the targets up."
    elif n == 23:
        d["collect"] = _collect((1, 5), 14)
        d["sides"] = ("top",)
        d["note"] = f"Level {n}: new balloons also enter from above."
    elif n == 24:
        d["collect"] = _collect((2, 4), 14)
        d["sides"] = ("left", "right")
        d["note"] = f"Level {n}: new balloons also enter from the left and the right."
    elif n == 25:
        d["collect"] = _collect((1,), 14)
        d["locks"] = {(2, 3), (5, 3), (3, 5), (4, 5)}
        d["extras"], d["bottomextras"] = {80: 2}, {80: 4}
        d["note"] = f"Level {n}: padlocks that only keys open; key balloons enter while one is left."
    elif n == 26:
        d["collect"] = _collect((3,), 14)
        for x in (1, 3, 4, 6):
            d["cells"][(x, 2)] = 180
        d["extras"], d["bottomextras"] = {100: 1}, {100: 5}
        d["note"] = f"Level {n}: low balloons that never burst; helium lifts them."
    elif n == 27:
        d["collect"] = _collect((4,), 16)
        d["cells"][(2, 6)] = 201
        d["cells"][(5, 5)] = 201
        d["note"] = f"Level {n}: weights that sink and leave at the bottom."
    elif n == 28:
        d["collect"] = _collect((5,), 16)
        d["cells"][(0, 3)] = 221
        d["cells"][(7, 5)] = 241
        d["note"] = f"Level {n}: weights that move right and left and leave at the side."
    elif n == 29:
        d["leveltype"], d["targetpoint"] = 3, 6000
        d["extras"], d["bottomextras"] = {20: 3, 40: 3, 60: 1}, {20: 2, 40: 2}
        d["note"] = f"Level {n}: rockets and bombs among the new balloons; a score to reach."
    elif n == 30:
        d["leveltype"], d["targets"] = 0, (0, 2, 0, 0)
        d["tratio"] = {"tratio1": 20, "tratio1_1": 70, "tratio1_2": 25, "tratio1_3": 5}
        _bottom_targets(d, (162, 162), (2, 5))
        d["note"] = f"Level {n}: targets that cover their neighbours with clouds."
    elif n == 31:
        d["leveltype"], d["targets"] = 0, (0, 0, 2, 0)
        d["tratio"] = {"tratio2": 8, "tratio2_1": 70, "tratio2_2": 15, "tratio2_3": 15}
        d["bottomextras"] = {80: 4}
        _bottom_targets(d, (163, 163), (2, 5))
        d["note"] = f"Level {n}: targets that put cases and padlocks around them."
    elif n == 32:
        d["leveltype"], d["targets"] = 0, (0, 0, 0, 2)
        d["tratio"] = {"tratio3": 5}
        d["bottomextras"] = {100: 5}
        _bottom_targets(d, (164, 164), (2, 5))
        d["note"] = f"Level {n}: targets that deflate their neighbours; helium lifts them again."
    elif n == 33:
        d["leveltype"], d["targets"] = 0, (2, 0, 0, 0)
        d["totx"], d["toty"] = 10, 10
        d["window"], d["sft"], d["shift"] = (0, 8, 2, 10), (1, 2), (1, 9)
        _bottom_targets(d, (161, 161), (3, 7))
        d["sides"] = ("left", "right")
        d["note"] = f"Level {n}: a board wider and taller than the window, which starts shifted."
    return d


# From level 34 on: eight kinds of level in turn, each a mix of what was shown; the obstacles, the
# goals and the colours grow with the level's difficulty.
THEMES = ("clouds and cases", "score against the clock", "targets behind padlocks", "helium rescue",
          "weights", "tall board with side entries", "targets and collecting on the clock", "everything")


def _combination(n):
    # Level 19, the climb to the first gate, puts the obstacles of its stretch together.
    theme = THEMES[(n - 34) % len(THEMES)] if n >= 34 else THEMES[0]
    diff = intended_difficulty(n)
    grow = max(0.0, (n - 34) / (LAST - 34))  # 0 to 1 over the combined levels
    # A sixth colour makes lines rarer; targets then climb so slowly that the budget would run to
    # some 90 moves, so only levels of balloons or points get it.
    six = diff >= 6.5 and n >= 60 and theme in ("clouds and cases", "score against the clock", "weights")
    d = _base(f"Level {n}: {theme}.", 6 if six else 5)
    k = n % 3  # a little variety between levels of one kind
    amount = 14 + int(10 * grow)
    if theme == "clouds and cases":
        d["collect"] = _collect((1 + k, 4), amount)
        for x in range(8):
            d["cells"][(x, 3 + k % 2)] = 141 + (x + n) % (2 + int(2 * grow))
        for x in (0, 7, 3 if grow > 0.3 else -1, 4 if grow > 0.6 else -1):
            if x >= 0:
                d["cases"][(x, 6)] = 2 if grow > 0.5 else 1
        if n % 2:
            for p in ((0, 0), (7, 0)):
                d["cells"][p] = 999
    elif theme == "score against the clock":
        d["leveltype"], d["countertype"] = 3, 1
        d["targetpoint"] = 5000 + 500 * int(8 * grow)
        d["extras"] = {20: 2, 40: 2, 60: 1}
        d["sides"] = ("top",) if k == 0 else ("left", "right") if k == 1 else ()
        for x, y in ((0, 3), (7, 3), (0, 4), (7, 4)):
            d["cells"][(x, y)] = 999
        for x in range(2, 6):
            d["cases"][(x, 7)] = 1 + (x + n) % 2
    elif theme == "targets behind padlocks":
        d["leveltype"], d["targets"] = 0, (2, 0, 1 if grow > 0.4 else 0, 0)
        codes = (161, 161, 163) if grow > 0.4 else (161, 161)
        _bottom_targets(d, codes, (1, 6, 4))
        d["tratio"] = {"tratio2": 8, "tratio2_1": 60, "tratio2_2": 20, "tratio2_3": 20}
        d["locks"] = {(x, 4) for x in (1, 3, 4, 6)}
        d["extras"], d["bottomextras"] = {80: 2}, {80: 4}
    elif theme == "helium rescue":
        d["leveltype"], d["targets"] = 1, (0, 0, 0, 2)
        d["collect"] = _collect((2 + k,), amount - 4)
        _bottom_targets(d, (164, 164), (2, 5))
        d["tratio"] = {"tratio3": 4 + int(4 * grow)}
        for x in (0, 3, 4, 7):
            d["cells"][(x, 3)] = 180
        d["extras"], d["bottomextras"] = {100: 1}, {100: 6}
    elif theme == "weights":
        d["collect"] = _collect((3, 5), amount - 2)
        for (x, y), code in (((1, 6), 201), ((6, 6), 201), ((0, 2), 221), ((7, 4), 241)):
            d["cells"][(x, y)] = code
        if grow > 0.5:
            d["cells"][(3, 5)] = 201
        for x in (2, 5):
            d["cases"][(x, 1)] = 1
    elif theme == "tall board with side entries":
        d["leveltype"], d["targets"] = 0, (2, 1 if grow > 0.3 else 0, 0, 0)
        d["toty"], d["window"], d["sft"] = 10, (0, 8, 2, 10), (0, 2)
        codes = (161, 161, 162) if grow > 0.3 else (161, 161)
        _bottom_targets(d, codes, (1, 6, 3))
        d["tratio"] = {"tratio1": 6, "tratio1_1": 80, "tratio1_2": 20, "tratio1_3": 0}
        d["sides"] = ("left", "right")
        for x in (0, 7):
            d["cells"][(x, 6)] = 142
    elif theme == "targets and collecting on the clock":
        d["leveltype"], d["countertype"], d["targets"] = 1, 1, (2, 0, 0, 0)
        d["collect"] = _collect((1 + k,), amount)
        _bottom_targets(d, (161, 161), (2, 5))
        for x in (1, 6):
            d["cells"][(x, 4)] = 142
            d["cases"][(x, 2)] = 1
        d["extras"] = {60: 1}
    else:  # everything
        d["leveltype"], d["countertype"] = 1, 1 if k == 0 else 0
        d["targets"] = (1, 0, 0, 1)
        d["collect"] = _collect((4,), amount - 6)
        d["totx"], d["toty"] = 9, 10
        d["window"], d["sft"] = (0, 8, 2, 10), (1, 2)
        _bottom_targets(d, (161, 164), (3, 5))
        d["tratio"] = {"tratio3": 4}
        d["cells"].update({(1, 7): 201, (7, 5): 241, (2, 4): 142, (6, 4): 143, (4, 5): 183, (0, 1): 999, (8, 1): 999})
        d["cases"].update({(1, 4): 2, (7, 4): 2, (3, 6): 1, (5, 6): 1})
        d["locks"] = {(4, 3), (0, 8), (8, 8)}
        d["extras"], d["bottomextras"] = {60: 1, 80: 1, 100: 1}, {80: 3, 100: 3}
        d["sides"] = ("right",)
    return d
