#!/ usr / bin / env python3
""
    "Writes the sample level files of the hexagon-pieces and tangram games.

    Each level is a connected board cut into connected pieces at random,
    with a fixed seed per level, so running it again gives the same files.Coordinates are half board units,
    centred on the board node.Hexagons : rows 65 apart, 75 between neighbours in a row,
    odd rows shifted by half of that;
a few later levels hold pre-filled cells. Tangram: squares 90 apart, each split along one diagonal
into two right triangles (rotation 0 and 180 along one diagonal, 90 and 270 along the other) or
cut to one of them at the silhouette's edge; all triangles of a square stand at its centre.

    tests/puzzles/slide/tray/make_tray_levels.py   # from the source root
"""
import json
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parents[4]


def connected(units, neighbours):
    units = set(units)
    if not units:
        return True
    start = next(iter(units))
    seen = {start}
    todo = [start]
    while todo:
        u = todo.pop()
        for v in neighbours(u):
            if v in units and v not in seen:
                seen.add(v)
                todo.append(v)
    return len(seen) == len(units)


def grow(rng, start, size, allowed, neighbours):
    """A random connected set of `size` units of `allowed` holding `start`, or None."""
    piece = [start]
    chosen = {start}
    while len(piece) < size:
        frontier = sorted({v for u in piece for v in neighbours(u) if v in allowed and v not in chosen})
        if not frontier:
            return None
#Prefer units with more chosen neighbours, so the pieces stay compact.
        weights = [1 + 3 * sum(1 for w in neighbours(v) if w in chosen) for v in frontier]
        v = rng.choices(frontier, weights)[0]
        piece.append(v)
        chosen.add(v)
    return piece


def partition(rng, units, sizes, neighbours):
    """Cuts the connected `units` into connected pieces of the given sizes; None when it fails."""
    for _ in range(400):
        rest = set(units)
        pieces = []
        for size in sizes[:-1]:
            starts = sorted(rest, key=lambda u: sum(1 for v in neighbours(u) if v in rest))
            piece = None
            for start in starts[:6]:
                candidate = grow(rng, start, size, rest, neighbours)
                if candidate and connected(rest - set(candidate), neighbours):
                    piece = candidate
                    break
            if piece is None:
                break
            pieces.append(piece)
            rest -= set(piece)
        else:
            if len(rest) == sizes[-1]:
                pieces.append(sorted(rest))
                return pieces
    return None


def split(rng, total, n, low, high):
    while True:
        sizes = [rng.randint(low, high) for _ in range(n - 1)]
        last = total - sum(sizes)
        if low <= last <= high:
            return sizes + [last]

#Hexagons-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -

def hex_neighbours(u):
    r, c = u
    odd = r % 2
    out = [(r, c - 1), (r, c + 1)]
    for dr in (-1, 1):
        out += [(r + dr, c - 1 + odd), (r + dr, c + odd)]
    return out


def hex_xy(u):
    r, c = u
    return 75.0 * c + (37.5 if r % 2 else 0.0), 65.0 * r


def hex_level(seed, cells, pieces, fixed):
    rng = random.Random(seed)
    rows, cols = 6, 7
    grid = {(r, c) for r in range(rows) for c in range(cols)}
    while True:
        board = grow(rng, (rows // 2, cols // 2), cells + fixed, grid, hex_neighbours)
        if not board:
            continue
        board = set(board)
        held = sorted(rng.sample(sorted(board), fixed)) if fixed else []
        playable = board - set(held)
        if not connected(playable, hex_neighbours):
            continue
        low, high = (2, 4) if pieces >= 8 else (2, 6)
        cut = partition(rng, sorted(playable), split(rng, cells, pieces, low, high), hex_neighbours)
        if cut:
            break
    xs = [hex_xy(u)[0] for u in board]
    ys = [hex_xy(u)[1] for u in board]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    blocks, nodes = [], []
    for p, piece in enumerate(cut, start=1):
        pts = [hex_xy(u) for u in sorted(piece)]
        for k, (x, y) in enumerate(pts):
            blocks.append({"qz_tag": 100 * p + k, "qz_x": x - cx, "qz_y": y - cy})
        ax = sum(x for x, _ in pts) / len(pts) - cx
        ay = sum(y for _, y in pts) / len(pts) - cy
        nodes.append({"qz_tag": p, "qz_x": round(ax, 3), "qz_y": round(ay, 3)})
    for k, u in enumerate(held):
        x, y = hex_xy(u)
        blocks.append({"qz_tag": 20000 + k, "qz_x": x - cx, "qz_y": y - cy})
    rng.shuffle(blocks)
    return {"qz_blockArray": blocks, "qz_nodeArray": nodes}

#Tangram triangles-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --

#A triangle is(i, j, rotation) in square(i, j); the square edges its legs lie on.
EDGES = {0: "LB", 90: "LT", 180: "RT", 270: "RB"}
PAIR = {0: 180, 180: 0, 90: 270, 270: 90}
STEP = {"L": (-1, 0), "R": (1, 0), "B": (0, -1), "T": (0, 1)}
FACING = {"L": "R", "R": "L", "B": "T", "T": "B"}


def tri_neighbours(u):
    i, j, rot = u
    out = [(i, j, PAIR[rot])]
    for edge in EDGES[rot]:
        di, dj = STEP[edge]
        for other, edges in EDGES.items():
            if FACING[edge] in edges:
                out.append((i + di, j + dj, other))
    return out


def tangram_level(seed, squares, pieces, cuts):
    rng = random.Random(seed)
    grid = {(i, j) for i in range(6) for j in range(5)}
    square_neighbours = lambda s: [(s[0] + 1, s[1]), (s[0] - 1, s[1]), (s[0], s[1] + 1), (s[0], s[1] - 1)]
    while True:
        shape = grow(rng, (2, 2), squares, grid, square_neighbours)
        if not shape:
            continue
        units = set()
        for i, j in shape:
            first = rng.choice((0, 90))
            units |= {
    (i, j, first), (i, j, PAIR[first])}
#Cut a few triangles off the outline, for slanted edges.
        for _ in range(cuts):
            edge_units = [u for u in sorted(units)
                          if any((u[0] + STEP[e][0], u[1] + STEP[e][1]) not in shape for e in EDGES[u[2]])
                          and (u[0], u[1], PAIR[u[2]]) in units]
            if not edge_units:
                break
            u = rng.choice(edge_units)
            if connected(units - {u}, tri_neighbours):
                units.discard(u)
        total = len(units)
        high = max(3, min(6, total // pieces + 2))
        low = 2
        if total < low * pieces or total > high * pieces:
            continue
        cut = partition(rng, sorted(units), split(rng, total, pieces, low, high), tri_neighbours)
        if cut:
            break
    xs = [90.0 * u[0] for u in units]
    ys = [90.0 * u[1] for u in units]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    codes = [(127, 127, 127), (255, 0, 0), (128, 0, 128), (0, 0, 255), (173, 216, 230), (0, 128, 0),
             (255, 255, 0), (255, 165, 0), (165, 42, 42), (139, 105, 20)]
    blocks, nodes = [], []
    for p, piece in enumerate(cut, start=1):
        r, g, b = codes[p - 1]
        pts = []
        for i, j, rot in sorted(piece):
            x, y = 90.0 * i - cx, 90.0 * j - cy
            pts.append((x, y))
            blocks.append({"qz_x": x, "qz_y": y, "qz_rotation": rot, "qz_r": r, "qz_g": g, "qz_b": b})
        ax = sum(x for x, _ in pts) / len(pts)
        ay = sum(y for _, y in pts) / len(pts)
        nodes.append({"qz_tag": 100000 * p + rng.randrange(100000), "qz_x": round(ax, 3), "qz_y": round(ay, 3)})
    rng.shuffle(blocks)
    rng.shuffle(nodes)
    return {"qz_blockArray": blocks, "qz_nodeArray": nodes}


def write(path, levels):
    text = json.dumps({"qz_level": levels}, indent=1, ensure_ascii=False)
    (ROOT / "assets" / path).write_text(text + "\n", encoding="utf-8")


def main():
#(cells, pieces, fixed cells) : level ids 1 to 10(the two difficulties) and the challenges.
    hex_main = [(6, 2, 0), (8, 3, 0), (10, 3, 0), (12, 4, 1), (14, 4, 1),
                (15, 5, 1), (17, 5, 2), (19, 6, 1), (21, 7, 2), (24, 8, 2)]
    hex_challenge = [(12, 4, 0), (14, 5, 1), (16, 5, 1), (18, 6, 2), (20, 6, 1),
                     (21, 7, 2), (23, 8, 1), (25, 8, 2), (26, 9, 2), (28, 10, 2)]
    hex_more = [(16, 5, 1), (20, 6, 2), (24, 7, 2)]
    write("Game_Hexagon/qz_hexagon_Level_100.txt", [hex_level(100 + k, *v) for k, v in enumerate(hex_main)])
    write("Game_Hexagon/qz_hexagon_Level_Challenge.txt",
          [hex_level(10000 + k, *v) for k, v in enumerate(hex_challenge)])
    for f, base in (("200", 200), ("300", 300), ("400", 400)):
        write(f"Game_Hexagon/qz_hexagon_Level_{f}.txt", [hex_level(base + 50 + k, *v) for k, v in enumerate(hex_more)])

#(squares, pieces, triangles cut off the outline).
    tan_main = [(2, 2, 0), (3, 3, 1), (4, 3, 2), (5, 4, 2), (6, 4, 2),
                (7, 5, 3), (8, 5, 3), (9, 6, 3), (10, 7, 4), (12, 8, 4)]
    tan_challenge = [(5, 4, 2), (6, 4, 2), (7, 5, 2), (8, 5, 3), (9, 6, 3),
                     (10, 6, 4), (11, 7, 4), (12, 8, 4), (13, 9, 4), (14, 10, 4)]
    write("Game_Tangram/qqbqz_Level_1.txt", [tangram_level(400 + k, *v) for k, v in enumerate(tan_main)])
    write("Game_Tangram/qqbqz_Level_Challenge.txt",
          [tangram_level(40000 + k, *v) for k, v in enumerate(tan_challenge)])


if __name__ == "__main__":
    main()
