#!/usr/bin/env python3
"""Writes the sample colour-link levels of game 100 to assets/tables/.

Each level is a random Hamiltonian path of the board (a serpentine shuffled by backbite moves) cut
into paths of three or more cells; on bridge boards two paths are then joined across a cell that a
third path passes straight, at right angles, which makes that cell a bridge. The output is fixed by
the seeds below; the model tests replay every stored solution to a win.

Record: [level id, board size, path count, level string]. Level ids: the level plus five per lower
difficulty; daily challenge 10000 + level.
"""
import json
import os
import random
import sys

LEVELS_PER_PACK = 5
CLASSIC_SIZES = {
    0: [5, 5, 5, 5, 5],
    1: [5, 5, 6, 6, 6],
    2: [6, 6, 6, 7, 7],
    3: [7, 7, 7, 7, 8],
    4: [8, 8, 8, 8, 8],
    5: [8, 8, 9, 9, 9],
    6: [9, 9, 9, 9, 10],
}
DAILY_SIZES = [6, 6, 7, 7, 8, 8, 9, 9, 9, 10]
BRIDGE_SIZES = {7: [5, 7, 7, 7, 7], 8: [8, 8, 9, 9, 9]}
BRIDGE_COUNTS = {7: [1, 1, 1, 2, 2], 8: [2, 2, 2, 3, 3]}

# Tutorials: straight rows first, then two bent paths.
CLASSIC_TUTORIAL = [
    [(0, 0), (1, 0), (2, 0), (3, 0), (4, 0)],
    [(0, 1), (1, 1), (2, 1), (3, 1), (4, 1)],
    [(0, 2), (1, 2), (2, 2), (3, 2), (4, 2)],
    [(0, 3), (0, 4), (1, 4), (2, 4)],
    [(1, 3), (2, 3), (3, 3), (4, 3), (4, 4), (3, 4)],
]
# One bridge in the middle: a row and a column cross it; the corners hold small loops.
BRIDGE_TUTORIAL = (
    [(2, 2)],
    [
        [(0, 2), (1, 2), (2, 2), (3, 2), (4, 2)],
        [(2, 0), (2, 1), (2, 2), (2, 3), (2, 4)],
        [(0, 0), (1, 0), (1, 1), (0, 1)],
        [(3, 0), (4, 0), (4, 1), (3, 1)],
        [(0, 3), (1, 3), (1, 4), (0, 4)],
        [(3, 3), (4, 3), (4, 4), (3, 4)],
    ],
)


def neighbours(n, c):
    x, y = c
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if 0 <= x + dx < n and 0 <= y + dy < n:
            yield (x + dx, y + dy)


def hamiltonian(n, rng):
    path = []
    for y in range(n):
        row = [(x, y) for x in range(n)]
        path += row if y % 2 == 0 else row[::-1]
    for _ in range(n * n * 40):
        if rng.random() < 0.5:
            path.reverse()
        head = path[0]
        options = [v for v in neighbours(n, head) if v != path[1]]
        v = rng.choice(options)
        i = path.index(v)
        path = path[:i][::-1] + path[i:]
    return path


def cut(path, count, rng):
    """Cuts the path into count pieces of at least three cells."""
    total = len(path)
    lengths = [3] * count
    for _ in range(total - 3 * count):
        lengths[rng.randrange(count)] += 1
    pieces, at = [], 0
    for length in lengths:
        pieces.append(path[at:at + length])
        at += length
    return pieces


def add_bridge(n, paths, bridges, rng):
    """Joins two paths across a cell that a third passes straight; False when no cell fits."""
    owner = {}
    for k, p in enumerate(paths):
        for i, c in enumerate(p):
            if c not in bridges:
                owner[c] = (k, i)
    spots = []
    for (x, y), (k, i) in owner.items():
        if not (0 < x < n - 1 and 0 < y < n - 1) or i == 0 or i == len(paths[k]) - 1:
            continue
        if any(abs(x - bx) + abs(y - by) <= 2 for bx, by in bridges):
            continue
        a, b = paths[k][i - 1], paths[k][i + 1]
        if a[0] == b[0]:
            across = [(x - 1, y), (x + 1, y)]
        elif a[1] == b[1]:
            across = [(x, y - 1), (x, y + 1)]
        else:
            continue
        ends = []
        for c in across:
            if c not in owner:
                break
            q, j = owner[c]
            if q == k or j not in (0, len(paths[q]) - 1):
                break
            ends.append((q, j))
        if len(ends) == 2 and ends[0][0] != ends[1][0]:
            spots.append(((x, y), ends))
    if not spots:
        return False
    cell, ((q, qi), (r, ri)) = rng.choice(spots)
    first = paths[q] if qi == len(paths[q]) - 1 else paths[q][::-1]
    second = paths[r] if ri == 0 else paths[r][::-1]
    joined = first + [cell] + second
    paths[:] = [p for k, p in enumerate(paths) if k not in (q, r)] + [joined]
    bridges.append(cell)
    return True


def classic_level(n, rng):
    count = min(14, n + rng.randrange(0, 3))
    return cut(hamiltonian(n, rng), count, rng)


def bridge_level(n, bridges_wanted, rng):
    while True:
        count = min(14 + bridges_wanted, n + 2 + bridges_wanted)
        paths = cut(hamiltonian(n, rng), count, rng)
        bridges = []
        while len(bridges) < bridges_wanted and add_bridge(n, paths, bridges, rng):
            pass
        if len(bridges) == bridges_wanted and len(paths) <= 14:
            rng.shuffle(paths)
            return bridges, paths


def points(cells):
    return ",".join(f"{x}_{y}" for x, y in cells)


def classic_string(n, paths):
    return f"{n}|0|" + "+".join(points(p) for p in paths)


def bridge_string(n, bridges, paths):
    return f"{n}|0|" + "+".join(f"{x}_{y}" for x, y in bridges) + "|" + "+".join(points(p) for p in paths)


def level_id(difficulty, level):
    return level + LEVELS_PER_PACK * difficulty


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../../..")
    classic, bridge = [], []
    for pack, sizes in CLASSIC_SIZES.items():
        rng = random.Random(1000 + pack)
        for level, n in enumerate(sizes, start=1):
            paths = CLASSIC_TUTORIAL if (pack, level) == (0, 1) else classic_level(n, rng)
            classic.append([level_id(pack, level), n, len(paths), classic_string(n, paths)])
    rng = random.Random(2000)
    for level, n in enumerate(DAILY_SIZES, start=1):
        paths = classic_level(n, rng)
        classic.append([10000 + level, n, len(paths), classic_string(n, paths)])
    for pack, sizes in BRIDGE_SIZES.items():
        rng = random.Random(3000 + pack)
        for level, n in enumerate(sizes, start=1):
            if (pack, level) == (7, 1):
                bridges, paths = BRIDGE_TUTORIAL
            else:
                bridges, paths = bridge_level(n, BRIDGE_COUNTS[pack][level - 1], rng)
            bridge.append([level_id(pack, level), n, len(paths), bridge_string(n, bridges, paths)])
    for name, records in (("LOCALSTC_ModeConnect", classic), ("LOCALSTC_ModeConnectBridge", bridge)):
        with open(os.path.join(root, "assets/tables", name + ".json"), "w") as out:
            out.write("[\n" + ",\n".join(json.dumps(r) for r in records) + "\n]\n")


if __name__ == "__main__":
    main()
