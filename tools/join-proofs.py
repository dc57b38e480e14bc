#!/usr/bin/env python3
"""Joins the levels' own proofs (tests/replays/LevelN.keys, each playing level N from a new
game started at N) into one key script for the whole game from "New Game" to won.

Each level's keys are moved to the flips where that level starts in the whole game: a level
starts in the flip its predecessor's finish ends with. A level's proof plays the same in the
whole game as alone when it is never hurt, since only lives, health and coins carry over; the
replay test of the joined script (GameReplay) is what shows it.

    tools/join-proofs.py tests/replays 10 > tests/replays/Game.keys
"""
import re
import sys


def read(path):
    comment = None
    steps = []
    for line in open(path, encoding="ascii"):
        m = re.match(r"# level \d+: (\d+) frames, flips (\d+) to (\d+)", line)
        if m:
            comment = tuple(int(v) for v in m.groups())
            continue
        line = line.split("#", 1)[0].strip()
        if line:
            flip, keys = line.split()
            steps.append((int(flip), keys))
    if comment is None:
        sys.exit(f"{path}: no '# level N: F frames, flips A to B' line")
    return comment, steps


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    lines = ["0 Return"]
    notes = []
    start = None
    for n in range(1, count + 1):
        (frames, first, end), steps = read(f"{folder}/Level{n}.keys")
        if start is None:
            start = first
        shift = start - first
        # Leave out "New Game" and the line that ends the level's own run.
        for flip, keys in steps[1:-1]:
            lines.append(f"{flip + shift} {keys}")
        notes.append(f"# level {n}: {frames} frames, flips {start} to {end + shift}")
        start = end + shift
    lines.append(f"{start + 1} -")
    print("# Key script for plimbo --headless, joined from the levels' proofs by "
          "tools/join-proofs.py.")
    print('# Plays the whole game from "New Game" to won.')
    print("# The last line is the flip where the run may end.")
    print("\n".join(notes))
    print("\n".join(lines))


main()
