#!/usr/bin/env python3
"""Writes the cell-filling levels of game 700 (difficulties 0 and 1, level ids 1-10, and the daily
challenge, level ids 10001-10010) to
assets/tables/LOCALSTC_ModeFill.json.

Each level is a random Hamiltonian path of its grid (a serpentine shuffled by backbite moves) whose
last few cells are dropped; the dropped cells are the level's holes. Record: [level id,
"cols|rows|x_y,..."] with the cells in solution order, the start first. Fixed seeds; the model
tests replay every solution to a win.
"""
import json
import os
import random
import sys

# (cols, rows, holes) per level; level 1 is the tutorial.
SIZES = {
    0: [(3, 3, 0), (3, 4, 1), (4, 4, 1), (4, 4, 2), (4, 5, 2)],
    1: [(5, 5, 2), (5, 6, 3), (6, 6, 3), (6, 6, 4), (6, 7, 4)],
    200: [(4, 4, 1), (4, 5, 2), (5, 5, 2), (5, 5, 3), (5, 6, 3), (5, 6, 4), (6, 6, 3), (6, 6, 5), (6, 7, 4), (6, 7, 6)],
}


def neighbours(cols, rows, c):
    x, y = c
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if 0 <= x + dx < cols and 0 <= y + dy < rows:
            yield (x + dx, y + dy)


def hamiltonian(cols, rows, rng):
    path = []
    for y in range(rows):
        row = [(x, y) for x in range(cols)]
        path += row if y % 2 == 0 else row[::-1]
    for _ in range(cols * rows * 40):
        if rng.random() < 0.5:
            path.reverse()
        options = [v for v in neighbours(cols, rows, path[0]) if v != path[1]]
        v = rng.choice(options)
        i = path.index(v)
        path = path[:i][::-1] + path[i:]
    return path


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../../..")
    records = []
    for pack, sizes in SIZES.items():
        rng = random.Random(7000 + pack)
        for level, (cols, rows, holes) in enumerate(sizes, start=1):
            if (pack, level) == (0, 1):
                path = [(0, 0), (1, 0), (2, 0), (2, 1), (1, 1), (0, 1), (0, 2), (1, 2), (2, 2)]
            else:
                path = hamiltonian(cols, rows, rng)[: cols * rows - holes]
            cells = ",".join(f"{x}_{y}" for x, y in path)
            level_id = 10000 + level if pack == 200 else level + 5 * pack
            records.append([level_id, f"{cols}|{rows}|{cells}"])
    with open(os.path.join(root, "assets/tables/LOCALSTC_ModeFill.json"), "w") as out:
        out.write("[\n" + ",\n".join(json.dumps(r) for r in records) + "\n]\n")


if __name__ == "__main__":
    main()
