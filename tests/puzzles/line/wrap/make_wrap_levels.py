#!/usr/bin/env python3
"""Writes the wrap-around colour-link levels of game 100 (difficulties 9 and 10) to
assets/tables/LOCALSTC_ModeConnectWrap.json.

Each level is a random Hamiltonian path over the board and its wrap pairs (a serpentine shuffled by
backbite moves that may use the pairs), cut into paths of three or more cells; a level is kept only
when some path steps through a wrap pair. The output is fixed by the seeds; the model tests replay
every stored solution to a win.

Record: [level id, board size, path count, level string "N|0|S|P"]. Level ids: the level plus five
per lower difficulty (difficulties 0-8 hold 45 levels), so 46-55.
"""
import json
import os
import random
import sys

SIZES = {9: [5, 5, 6, 6, 6], 10: [7, 7, 7, 8, 8]}
PAIRS = {9: [1, 2, 2, 2, 3], 10: [2, 3, 3, 4, 4]}

# Row 2 wraps; its path leaves the board on the left and comes back on the right.
TUTORIAL = (
    [(0, 2)],
    [
        [(0, 0), (1, 0), (2, 0), (3, 0), (4, 0)],
        [(0, 1), (1, 1), (2, 1), (3, 1), (4, 1)],
        [(1, 2), (0, 2), (4, 2), (3, 2), (2, 2)],
        [(0, 3), (1, 3), (2, 3), (3, 3), (4, 3)],
        [(0, 4), (1, 4), (2, 4), (3, 4), (4, 4)],
    ],
)


def partner(n, c):
    x, y = c
    return (n - 1, y) if x == 0 else (x, n - 1)


def links(n, listed):
    extra = {}
    for c in listed:
        p = partner(n, c)
        extra.setdefault(c, []).append(p)
        extra.setdefault(p, []).append(c)
    return extra


def neighbours(n, extra, c):
    x, y = c
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if 0 <= x + dx < n and 0 <= y + dy < n:
            yield (x + dx, y + dy)
    yield from extra.get(c, [])


def is_wrap(n, a, b):
    return abs(a[0] - b[0]) == n - 1 or abs(a[1] - b[1]) == n - 1


def hamiltonian(n, extra, rng):
    path = []
    for y in range(n):
        row = [(x, y) for x in range(n)]
        path += row if y % 2 == 0 else row[::-1]
    for _ in range(n * n * 40):
        if rng.random() < 0.5:
            path.reverse()
        options = [v for v in neighbours(n, extra, path[0]) if v != path[1]]
        v = rng.choice(options)
        i = path.index(v)
        path = path[:i][::-1] + path[i:]
    return path


def cut(path, count, rng):
    lengths = [3] * count
    for _ in range(len(path) - 3 * count):
        lengths[rng.randrange(count)] += 1
    pieces, at = [], 0
    for length in lengths:
        pieces.append(path[at:at + length])
        at += length
    return pieces


def wrap_level(n, pairs, rng):
    while True:
        edge = [(0, y) for y in range(n)] + [(x, 0) for x in range(1, n)]
        listed = sorted(rng.sample(edge, pairs))
        extra = links(n, listed)
        paths = cut(hamiltonian(n, extra, rng), min(14, n + rng.randrange(0, 2)), rng)
        if any(is_wrap(n, p[i - 1], p[i]) for p in paths for i in range(1, len(p))) and all(
            guides_fit(n, p) for p in paths
        ):
            rng.shuffle(paths)
            return listed, paths


def guides_fit(n, path):
    """The tutorial's first part of a split path must not end beside the far dot: the release would
    complete the path and the part would no longer match."""
    for i in range(1, len(path)):
        if is_wrap(n, path[i - 1], path[i]):
            if i == len(path) - 1:
                return True
            (x, y), (dx, dy) = path[i], path[-1]
            return abs(x - dx) + abs(y - dy) != 1
    return True


def points(cells):
    return ",".join(f"{x}_{y}" for x, y in cells)


def level_string(n, listed, paths):
    s = "+".join(f"{x}_{y}" for x, y in listed) or "null"
    return f"{n}|0|{s}|" + "+".join(points(p) for p in paths)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../../..")
    records = []
    for pack, sizes in SIZES.items():
        rng = random.Random(4000 + pack)
        for level, n in enumerate(sizes, start=1):
            if (pack, level) == (9, 1):
                listed, paths = TUTORIAL
            else:
                listed, paths = wrap_level(n, PAIRS[pack][level - 1], rng)
            records.append([level + 5 * pack, n, len(paths), level_string(n, listed, paths)])
    with open(os.path.join(root, "assets/tables/LOCALSTC_ModeConnectWrap.json"), "w") as out:
        out.write("[\n" + ",\n".join(json.dumps(r) for r in records) + "\n]\n")


if __name__ == "__main__":
    main()
