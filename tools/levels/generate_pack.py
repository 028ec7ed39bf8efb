#!/usr/bin/env python3
"""Writes content/levels/level11.fml to level139.fml from the design in pack_design.py and the
measured budgets in pack_budgets.json, then signs them with kelvara-levels.

    tools/levels/generate_pack.py [--build build] [--levels 11-139]
    tools/levels/generate_pack.py --tune [--build build] [--jobs 8] [--runs 200] [--levels 40-60]

--tune plays each level with a generous budget (kelvara-balance, a fixed epoch), reads from the
histogram of moves used by the won runs the budget at which the automatic player wins the level's
intended share of runs, sets the star scale from the won runs' scores, and stores both in
pack_budgets.json before writing and signing. The automatic player's choices do not depend on the
moves left, so a run with a larger budget plays the same moves as with a smaller one until it wins.
"""
import argparse
import glob
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import pack_design  # noqa: E402

LEVELS_DIR = os.path.join(ROOT, "content", "levels")
BUDGETS = os.path.join(HERE, "pack_budgets.json")
TUNE_EPOCH = 1650000000  # the report plays other epochs, so tuning and measuring stay apart

SIMSET_WEIGHTS = (
    ("movePointJokerJoker", 100), ("movePointJokerLine", 90), ("movePointBombLine", 80), ("moveBombBomb", 55),
    ("moveLineLine", 50), ("movePoint5joker", 70), ("movePoint5bomb", 60), ("movePointJokerBomb", 50),
    ("movePoint4", 40), ("movePointJoker", 30), ("movePoint3", 20), ("movePointObjectNormal", 0),
    ("movePointObjectLine", 15), ("movePointObjectBomb", 25), ("movePointObjectHelium", 35),
    ("movePointObjectKey", 35), ("movePointObjectLock", 35), ("movePointObjectAroundCloud", 35),
    ("movePointMaxNearEffectY", 35), ("movePointDeltaNearEffectX", 5), ("movePointMaxNearEffectX", 5),
    ("movePointDeltaNearEffectY", 1),
)
TRATIOS = ("tratio1", "tratio1_1", "tratio1_2", "tratio1_3", "tratio2", "tratio2_1", "tratio2_2", "tratio2_3",
           "tratio3")


def table(entries):
    return "[" + ",".join('{"i":"%d","p":"%d"}' % (i, p) for i, p in entries if p > 0) + "]"


def grid(rows):
    # Bottom row first, one row a line.
    return "[\n" + ",\n".join("[" + ",".join(str(v) for v in row) + "]" for row in reversed(rows)) + "]"


def level_text(n, d, budget, maxpoint):
    w, h = d["totx"], d["toty"]
    minx, maxx, miny, maxy = d["window"] or (0, w, 0, h)
    spx, spy = d["shift"] or (minx, maxy)
    colours = range(1, d["colours"] + 1)
    lo = [[d["cells"].get((x, y), 0) for x in range(w)] for y in range(h)]
    ex1 = [[d["cases"].get((x, y), 0) for x in range(w)] for y in range(h)]
    ex2 = [[1 if (x, y) in d["locks"] else 0 for x in range(w)] for y in range(h)]
    genp = [(c, 20) for c in colours] + sorted(d["extras"].items())
    botp = [(c, 20) for c in colours] + sorted(d["bottomextras"].items())
    side = {s: [(c, 5) for c in colours] for s in d["sides"]}
    if "top" in side:
        side["top"] = [(c, 20) for c in colours]
    timed = d["countertype"] == 1
    powerups = d["powerups"] or ((1, 2, 3, 5, 6) if timed else (0, 2, 3, 4, 6))
    tc = d["targets"]
    tr = {k: d["tratio"].get(k, 0) for k in TRATIOS}
    simset = '{"name":"level%d","maxstep":%d,"iterationcount":200,"isdumy":0,"speed":1,' % (n, budget)
    simset += ",".join('"%s":%d' % kv for kv in SIMSET_WEIGHTS) + "}"
    return "".join([
        "{\n",
        '"note":%s,\n' % json.dumps(d["note"]),
        '"leveltype":%d,"countertype":%d,"gcnt":%d,"targetpoint":%d,"maxpoint":%d,\n'
        % (d["leveltype"], d["countertype"], budget, d["targetpoint"], maxpoint),
        '"totx":%d,"toty":%d,"shwx":8,"shwy":8,\n' % (w, h),
        '"gcminx":%d,"gcmaxx":%d,"gcminy":%d,"gcmaxy":%d,"sftx":%d,"sfty":%d,"spointx":%d,\n'
        % (minx, maxx, miny, maxy, d["sft"][0], d["sft"][1], spx),
        '"spointy":%d,"epointy":0,"flag1":1,"flag2":1,\n' % spy,
        '"tcount":%d,"tcount1":%d,"tcount2":%d,"tcount3":%d,\n' % tc,
        ",".join('"%s":%d' % (k, tr[k]) for k in TRATIOS) + ",\n",
        '"collectobject":%s,\n' % table(d["collect"]),
        '"powupp":[%s],\n' % ",".join('{"i":"%d"}' % p for p in powerups),
        '"genp":%s,\n' % table(genp),
        '"botp":%s,\n' % table(botp),
        '"topp":%s,\n' % table(side.get("top", [])),
        '"leftp":%s,\n' % table(side.get("left", [])),
        '"rightp":%s,\n' % table(side.get("right", [])),
        '"simset":%s,\n' % simset,
        '"lo":%s,\n' % grid(lo),
        '"ex1":%s,\n' % grid(ex1),
        '"ex2":%s\n' % grid(ex2),
        "}\n",
    ])


def level_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def generous_budget(d):
    return 300 if d["countertype"] == 1 else 100


def default_budget(d):
    return 120 if d["countertype"] == 1 else 35


def load_budgets():
    if not os.path.exists(BUDGETS):
        return {}
    with open(BUDGETS) as f:
        return json.load(f)


def save_budgets(budgets):
    ordered = {k: budgets[k] for k in sorted(budgets, key=int)}
    with open(BUDGETS + ".tmp", "w") as f:
        json.dump(ordered, f, indent=0, sort_keys=False)
        f.write("\n")
    os.replace(BUDGETS + ".tmp", BUDGETS)


def read_step_file(path):
    """The histogram (moves used -> wins) and the runs of a step file."""
    hist, runs = {}, 0
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if parts[0] == "Iteration Count:":
                runs = int(parts[1])
            elif len(parts) == 2 and parts[0].isdigit():
                hist[int(parts[0])] = int(parts[1])
    return hist, runs


def read_scores(path):
    scores = []
    with open(path) as f:
        for line in f:
            parts = line.split("\t")
            if len(parts) == 8 and parts[0].isdigit() and int(parts[1]) > 0:
                scores.append(int(parts[1]))
    return scores


def balance(build, path, runs, jobs, out):
    tool = os.path.join(build, "tools", "balance", "kelvara-balance")
    cmd = [tool, path, "--runs", str(runs), "--jobs", str(jobs), "--epoch", str(TUNE_EPOCH), "--out", out]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    step = glob.glob(os.path.join(out, "*_Step_*"))[0]
    point = glob.glob(os.path.join(out, "*_Point_*"))[0]
    return read_step_file(step), read_scores(point)


def budget_for(hist, runs, share, limit):
    """The smallest budget at which at least `share` of the runs are won, or `limit`."""
    won = 0
    for used in sorted(hist):
        won += hist[used]
        if won >= share * runs:
            return max(used, 1)
    return limit


def measure(n, d, budget, build, runs, jobs):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "level%d.fml" % n)
        with open(path, "w") as f:
            f.write(level_text(n, d, budget, 10000))
        return balance(build, path, runs, jobs, tmp)


def refine(n, d, budget, share, limit, build, runs, jobs):
    """Plays the level at `budget` and, while its win rate misses `share` by more than a few per
    cent, bisects towards the budget that meets it. A time level needs it most: a move begun as the
    clock runs out still ends, and can still win, so the histogram of the generous run undercounts."""
    tried = {}

    def rate(b):
        if b not in tried:
            (hist, total), scores = measure(n, d, b, build, runs, jobs)
            tried[b] = (sum(hist.values()) / max(total, 1), (hist, total), scores)
        return tried[b][0]

    low, high = 1, limit
    for _ in range(7):
        r = rate(budget)
        if abs(r - share) <= 0.03:
            break
        if r > share:
            high = budget
        else:
            low = budget
        nxt = (low + high) // 2 if high - low > 1 else budget
        if nxt == budget:
            break
        budget = nxt
    best = min(tried, key=lambda b: (abs(tried[b][0] - share), b))
    return best, tried[best][1], tried[best][2]


def tune(n, build, runs, jobs, budgets):
    d = pack_design.level_design(n)
    big = generous_budget(d)
    share = pack_design.intended_win_rate(pack_design.intended_difficulty(n))
    (hist, total), _ = measure(n, d, big, build, runs, jobs)
    budget = budget_for(hist, total, share, big)
    # Goals met in a handful of moves grow until the budget is a comfortable one.
    scale = 1.0
    wanted = pack_design.comfortable_budget(n, d["countertype"] == 1)
    if (d["collect"] or d["targetpoint"]) and budget < 0.8 * wanted:
        scale = round(min(4.0, wanted / max(budget, 1)), 2)
        d = pack_design.level_design(n, scale)
        (hist, total), _ = measure(n, d, big, build, runs, jobs)
        budget = budget_for(hist, total, share, big)
    budget, (hist, total), scores = refine(n, d, budget, share, big, build, runs, jobs)
    wins = sum(hist.values())
    scores.sort()
    # Three stars for about the best quarter of the won runs: the 75th-percentile score sits at
    # the third star's 70 per cent of the scale.
    top = scores[(3 * len(scores)) // 4] if scores else 7000
    maxpoint = max(1000, int(round(top / 0.7 / 500.0)) * 500)
    budgets[str(n)] = {"gcnt": budget, "maxpoint": maxpoint, "scale": scale}
    print("level %3d: intended %.0f%%, budget %d, goals x%.2f, won %d/%d, maxpoint %d"
          % (n, 100 * share, budget, scale, wins, total, maxpoint), flush=True)


def write(n, budgets):
    b = budgets.get(str(n), {})
    d = pack_design.level_design(n, b.get("scale", 1.0))
    text = level_text(n, d, b.get("gcnt", default_budget(d)), b.get("maxpoint", 8000))
    path = os.path.join(LEVELS_DIR, "level%d.fml" % n)
    with open(path, "w") as f:
        f.write(text)
    return path


def write_curve():
    """content/levels/curve.txt (read by the levels report) and the pack's table in the README."""
    lines = ["# level\tintended difficulty (1 easy to 10 hard)\tintended win rate of the automatic player\t"
             "mechanic; written by tools/levels/generate_pack.py"]
    rows = ["| Level | Mechanic | Intended difficulty | Budget |", "|---|---|---|---|"]
    for n in range(1, pack_design.LAST + 1):
        d = pack_design.difficulty(n)
        lines.append("%d\t%.1f\t%.3f\t%s" % (n, d, pack_design.intended_win_rate(d), pack_design.mechanic(n)))
        if n >= pack_design.FIRST:
            with open(os.path.join(LEVELS_DIR, "level%d.fml" % n)) as f:
                level = json.load(f)
            budget = "%d s" % level["gcnt"] if level["countertype"] == 1 else "%d moves" % level["gcnt"]
            gate = " (gate)" if n in pack_design.GATES else ""
            rows.append("| %d%s | %s | %.1f | %s |" % (n, gate, pack_design.mechanic(n), d, budget))
    with open(os.path.join(LEVELS_DIR, "curve.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    readme = os.path.join(LEVELS_DIR, "README.md")
    with open(readme) as f:
        text = f.read()
    head = text.split(PACK_HEADING)[0].rstrip("\n")
    with open(readme, "w") as f:
        f.write(head + "\n\n" + PACK_HEADING + PACK_INTRO + "\n".join(rows) + "\n")


PACK_HEADING = "## Levels 11 to 139\n"
PACK_INTRO = """
Written by `tools/levels/generate_pack.py` from the design in `tools/levels/pack_design.py`; do not
edit these files by hand, change the design and run the script (it signs what it writes). Levels 11
to 33 each show one thing on its own on an easy board; from level 34 on eight kinds of level take
turns and combine what was shown. The help gates sit on levels 20, 43, 64, 80, 97, 117 and 133: the
two levels before a gate are the hardest of their stretch, the gate level and the next are a
breather, and every fourth level inside a stretch eases off. The intended difficulty (1 easy to 10
hard) sets the automatic player's intended win rate (97 % − 7.5 % per point); `--tune` measures
each level with a generous budget and keeps in `tools/levels/pack_budgets.json` the budget that
gives that rate, the factor its collecting or score goals were grown by, and the star scale.
`make levels-report` measures the whole pack (see `tools/levelsreport/README.md`).

"""


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--levels", default="%d-%d" % (pack_design.FIRST, pack_design.LAST))
    ap.add_argument("--tune", action="store_true")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=8)
    args = ap.parse_args()
    levels = [n for n in level_range(args.levels) if pack_design.FIRST <= n <= pack_design.LAST]
    budgets = load_budgets()
    if args.tune:
        for n in levels:
            tune(n, args.build, args.runs, args.jobs, budgets)
            save_budgets(budgets)
    paths = [write(n, budgets) for n in levels]
    signer = os.path.join(args.build, "tools", "levels", "kelvara-levels")
    settings = os.path.join(ROOT, "content", "settings.json")
    result = subprocess.run([signer, "--settings", settings, "sign"] + paths, stdout=subprocess.PIPE, text=True)
    for line in result.stdout.splitlines():
        if "signed" not in line or "not signed" in line:
            print(line)
    write_curve()
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
