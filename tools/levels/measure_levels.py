#!/usr/bin/env python3
"""Drives every level headless and prints the per-level table of docs/levels.md.

    /usr/bin/python3 tools/levels/measure_levels.py [--build build] [--level N ...]

For each level, three runs on a fresh data folder with the stock first car:
  * the autopilot, reviving with coins whenever a revive is offered: crashes, empty tanks,
    fuel left at the finish and the finish time;
  * the autopilot without revives: whether a careful stock run gets through alone;
  * a careless run: the throttle held down from the start to the end.
Length and set pieces come from the level files (hillvex_levels --check); "events" counts the
set pieces, kill zones (pits, water, spikes, the gaps under bridges) and rock crash points, and
"longest calm" is the longest stretch of road from the start to the finish without one.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def run(binary, level, extra, coins=None, seconds=1500):
    with tempfile.TemporaryDirectory() as d:
        if coins is not None:
            subprocess.run([binary, "prefs", "set", "Coins", str(coins), "--int", "--data-dir", d],
                           check=True, capture_output=True)
        report = os.path.join(d, "report.json")
        subprocess.run([binary, "--headless", "--level", str(level), "--seconds", str(seconds),
                        "--until-end", "--data-dir", d, "--report", report] + extra,
                       check=True, capture_output=True)
        with open(report) as f:
            return json.load(f)


def events(level):
    """Events of a level's road (world x, metres) and the longest stretch without one."""
    with open(os.path.join(ROOT, "assets", "levels", "Level%d.json" % level)) as f:
        d = json.load(f)
    w = d["pieceWidth"]
    xs, finish = [], None
    for i, p in enumerate(d["pieces"]):
        base = w * i
        xs += [base + s["at"][0] for s in p.get("setPieces", [])]
        xs += [base + k["box"][0] for k in p.get("killZones", [])]
        xs += [base + c[0] for c in p.get("crashPoints", [])]
        if "finish" in p:
            finish = base + p["finish"][0]
    # Nearby boxes of one event (a gap's kill zone under its bridge) count once.
    marks = sorted(xs)
    merged = [x for i, x in enumerate(marks) if i == 0 or x - marks[i - 1] > 8]
    stops = [15.0] + [x for x in merged if x < finish] + [finish]
    return len(merged), max(b - a for a, b in zip(stops, stops[1:]))


def ending(r):
    if r["state"] == "finished":
        return "finished %.0f s" % r["raceSeconds"]
    what = {"dead": "crashed", "outOfFuel": "out of fuel"}.get(r["state"], r["state"])
    return "%s at %d m" % (what, r["distance"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--level", type=int, action="append")
    args = ap.parse_args()
    binary = os.path.join(args.build, "app", "hillvex")
    tool = os.path.join(args.build, "tools", "hillvex_levels")
    levels = args.level or list(range(24))
    facts = {}
    out = subprocess.run([tool, "--check"] + sum([["--level", str(l)] for l in levels], []),
                         check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        w = line.split()
        facts[int(w[0][5:])] = {"length": int(w[1]), "sets": int(w[w.index("set") - 1])}
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as t:
        # The throttle from the first frame; the first race's tutorial pages are tapped away,
        # and level 0's tilt hints each time one shows (a tap on a hint that is not up is
        # only a warning line).
        json.dump([{"frame": 1, "press": "throttle"}] +
                  [{"frame": f, "button": "TutorialButton"} for f in (230, 240, 250)] +
                  [{"frame": f, "button": "TiltTutorialButton%d" % n}
                   for f in range(300, 6000, 30) for n in (1, 2)], t)
        careless = t.name
    print("| level | length m | set pieces | events | longest calm m | autopilot crashes | empty tanks "
          "| fuel left % | finish s | autopilot alone | throttle held |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for l in levels:
        a = run(binary, l, ["--autopilot-revive"], coins=1000000)
        alone = run(binary, l, ["--autopilot"])
        flat = run(binary, l, ["--input", careless])
        t = a.get("autopilot", {})
        fin = a["state"] == "finished"
        count, calm = events(l)
        print("| %d | %d | %d | %d | %.0f | %d | %d | %s | %s | %s | %s |" % (
            l, facts[l]["length"], facts[l]["sets"], count, calm, t.get("deaths", 0),
            t.get("fuelOuts", 0),
            "%.0f" % a["fuel"] if fin else "-", "%.0f" % a["raceSeconds"] if fin else ending(a),
            ending(alone), ending(flat)))
        sys.stdout.flush()
    os.unlink(careless)


if __name__ == "__main__":
    main()
