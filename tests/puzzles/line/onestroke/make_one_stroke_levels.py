#!/usr/bin/env python3
"""Writes the one-stroke levels of game 600 (difficulties 0 and 1, level ids 1-10, and the daily
challenge, level ids 10001-10010) to
assets/tables/LOCALSTC_line.json: nine records per level, ids 9L-8 (top row, with the answer in
S8) to 9L (bottom row); S1..S7 hold the row's node numbers, "" for no node.

Levels 1 and 2 are the tutorials: a triangle 1.2.3.1, and the dead-end lesson 2.4.5.3.1.2.3.4 whose
first three edges the game lays itself. The others are random walks over neighbouring grid cells
(diagonals included, no two diagonals crossing, no edge twice), moved to the middle of the grid and
spread to every other cell where the figure fits; the walk is the answer and its cells, numbered
in shuffled order, the nodes. Fixed seeds; the model tests replay every answer.
"""
import json
import os
import random
import sys

COLS, ROWS = 7, 9
EDGES = [5, 6, 7, 8, 9, 10, 12, 14]  # levels 3-10
CHALLENGE_EDGES = [8, 9, 10, 10, 11, 12, 12, 13, 14, 15]  # levels 10001-10010

TUTORIALS = {
    1: ({(2, 3): 1, (4, 3): 2, (3, 5): 3}, [1, 2, 3, 1]),
    2: ({(1, 4): 1, (3, 6): 2, (3, 2): 3, (5, 4): 4, (5, 1): 5}, [2, 4, 5, 3, 1, 2, 3, 4]),
}


def walk(edges, rng):
    while True:
        at = (rng.randrange(COLS), rng.randrange(ROWS))
        path, used = [at], set()
        for _ in range(edges):
            options = []
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    nxt = (at[0] + dx, at[1] + dy)
                    if (dx, dy) == (0, 0) or not (0 <= nxt[0] < COLS and 0 <= nxt[1] < ROWS):
                        continue
                    edge = frozenset((at, nxt))
                    if edge in used:
                        continue
                    if dx and dy:
                        crossing = frozenset(((at[0] + dx, at[1]), (at[0], at[1] + dy)))
                        if crossing in used:
                            continue
                    options.append((nxt, edge))
            if not options:
                break
            at, edge = rng.choice(options)
            used.add(edge)
            path.append(at)
        if len(path) == edges + 1:
            return path


def spread(path):
    """Moves a walk to the middle of the grid, with a free cell between neighbouring nodes when the
    doubled figure fits, so the figure stands centred and its dots apart."""
    xs, ys = [x for x, _ in path], [y for _, y in path]
    k = 2 if 2 * (max(xs) - min(xs)) < COLS and 2 * (max(ys) - min(ys)) < ROWS else 1
    dx = (COLS - 1 - k * (max(xs) - min(xs))) // 2
    dy = (ROWS - 1 - k * (max(ys) - min(ys))) // 2
    return [(dx + k * (x - min(xs)), dy + k * (y - min(ys))) for x, y in path]


def random_level(edges, rng):
    path = spread(walk(edges, rng))
    cells = list(dict.fromkeys(path))
    numbers = list(range(1, len(cells) + 1))
    rng.shuffle(numbers)
    nodes = dict(zip(cells, numbers))
    return nodes, [nodes[c] for c in path]


def records(level, nodes, answer):
    out = []
    for m in range(ROWS):
        y = ROWS - 1 - m
        row = [str(nodes[(x, y)]) if (x, y) in nodes else "" for x in range(COLS)]
        s8 = ".".join(str(a) for a in answer) if m == 0 else ""
        out.append([9 * level - 8 + m] + row + [s8, 0])
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../../..")
    rng = random.Random(6000)
    rows = []
    for level in range(1, 11):
        nodes, answer = TUTORIALS[level] if level in TUTORIALS else random_level(EDGES[level - 3], rng)
        rows += records(level, nodes, answer)
    challenge = random.Random(6200)
    for k, edges in enumerate(CHALLENGE_EDGES, start=1):
        nodes, answer = random_level(edges, challenge)
        rows += records(10000 + k, nodes, answer)
    with open(os.path.join(root, "assets/tables/LOCALSTC_line.json"), "w") as out:
        out.write("[\n" + ",\n".join(json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


if __name__ == "__main__":
    main()
