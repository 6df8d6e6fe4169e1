#!/usr/bin/env python3
"""Writes the hexagon-board colour-link levels of game 100 (difficulties 11 and 12, level ids 56-65)
as editor files assets/Game_ConnectHexagon/level1.csb to level10.csb (file number = level id - 55).

A level file is an editor node tree (docs/editor_files.md) whose root children carry only tags:
tag = (x + 1) * 100000 + (y + 1) * 10000 + (colour + 1) * 100 + order, order counting the cells of
a path from 0. Each level is a random Hamiltonian path over the hexagon cells (a column serpentine
shuffled by backbite moves) cut into paths of three or more cells. The children are written in a
shuffled order: the game sorts them by key. Fixed seeds; the model tests replay every solution.
"""
import json
import os
import random
import sys

SIZES = {11: [4, 5, 5, 5, 6], 12: [6, 6, 7, 7, 7]}

# Four bent columns: each path climbs or falls a column and steps into the next.
TUTORIAL = (
    4,
    [
        [(0, 0), (0, 1), (0, 2), (0, 3), (1, 3)],
        [(1, 2), (1, 1), (1, 0), (2, 0)],
        [(2, 1), (2, 2), (2, 3), (3, 3)],
        [(3, 2), (3, 1), (3, 0)],
    ],
)


def is_cell(n, c):
    x, y = c
    return 0 <= x < n and 0 <= y < n and not (n % 2 == 1 and x % 2 == 1 and y == n - 1)


def neighbours(n, c):
    x, y = c
    s = 1 if x % 2 == 1 else -1
    for v in ((x - 1, y), (x, y + 1), (x, y - 1), (x + 1, y), (x + 1, y + s), (x - 1, y + s)):
        if is_cell(n, v):
            yield v


def hamiltonian(n, rng):
    path = []
    for x in range(n):
        column = [(x, y) for y in range(n) if is_cell(n, (x, y))]
        path += column if x % 2 == 0 else column[::-1]
    for _ in range(n * n * 40):
        if rng.random() < 0.5:
            path.reverse()
        options = [v for v in neighbours(n, path[0]) if v != path[1]]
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


def tags(paths):
    out = []
    for colour, path in enumerate(paths):
        for order, (x, y) in enumerate(path):
            out.append((x + 1) * 100000 + (y + 1) * 10000 + (colour + 1) * 100 + order)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../../..")
    out_dir = os.path.join(root, "assets/Game_ConnectHexagon")
    os.makedirs(out_dir, exist_ok=True)
    number = 0
    for pack, sizes in SIZES.items():
        rng = random.Random(5000 + pack)
        for level, n in enumerate(sizes, start=1):
            number += 1
            if (pack, level) == (11, 1):
                n, paths = TUTORIAL
            else:
                paths = cut(hamiltonian(n, rng), min(14, n + rng.randrange(0, 2)), rng)
                rng.shuffle(paths)
            children = tags(paths)
            rng.shuffle(children)
            tree = {"version": 1, "root": {"name": "level", "children": [{"tag": t} for t in children]}}
            with open(os.path.join(out_dir, f"level{number}.csb"), "w") as f:
                f.write(json.dumps(tree) + "\n")


if __name__ == "__main__":
    main()
