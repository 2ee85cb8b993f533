#!/usr/bin/env python3
"""Writes levels.txt: the balloon game's levels, designed by rule and growing harder.

Run it only to redesign the levels; the data generator reads levels.txt, not this script.
Each level puts the balloon low in the well under a lid of block rows with a few holes open
from above; filling the holes clears the lid, and the balloon rises through the cleared rows,
drifting sideways where it must. Later levels have thicker lids, fewer holes, tough and
fixed blocks, and a higher floor.
"""
import random
import sys

ROWS, COLS = 18, 12
LEVELS = 120


def passable(grid, r, c):
    """The 2x2 balloon with its top-left at (r, c) can reach row 1 when only fixed blocks
    stay (every other block can be cleared away)."""
    seen, todo = set(), [(r, c)]
    while todo:
        r, c = todo.pop()
        if (r, c) in seen:
            continue
        seen.add((r, c))
        if r == 1:
            return True
        def free(rr, cc):
            return 1 <= cc <= COLS and grid[rr - 1][cc - 1] != 'X'
        if free(r - 1, c) and free(r - 1, c + 1):
            todo.append((r - 1, c))
        if c > 1 and free(r, c - 1):
            todo.append((r, c - 1))
        if c < COLS - 1 and free(r, c + 2):
            todo.append((r, c + 1))
    return False


def make_level(n, rng):
    t = (n - 1) / (LEVELS - 1)                   # 0 easy .. 1 hard
    grid = [['.'] * COLS for _ in range(ROWS)]
    br = rng.randint(13, 16) if n > 10 else rng.randint(14, 16)
    bc = rng.randint(1, COLS - 1)
    lid = max(1, min(br - 4, 1 + int(t * 8) + rng.randint(0, 1)))
    holes = max(1, 3 - int(t * 3))
    tough = 0.05 + 0.30 * t
    fixed = 0.0 if n < 25 else 0.02 + 0.06 * t
    floor_density = 0.55 + 0.35 * t

    def block():
        x = rng.random()
        if x < tough * 0.6:
            return 't'
        if x < tough:
            return 'T'
        return str(rng.randint(1, 5))

    for r in range(br - lid, br):                # the lid
        row = [block() for _ in range(COLS)]
        for c in range(COLS):
            if rng.random() < fixed and not (bc - 1 <= c + 1 <= bc + 2):
                row[c] = 'X'
        for c in rng.sample(range(COLS), holes):
            row[c] = '.'
        grid[r - 1] = row
    for r in range(br, ROWS + 1):                # beside and below the balloon
        row = ['.'] * COLS
        for c in range(COLS):
            if rng.random() < floor_density:
                row[c] = 'X' if rng.random() < fixed * 2 else block()
        if all(x != '.' for x in row):
            row[rng.randrange(COLS)] = '.'
        grid[r - 1] = row
    for r in (br, br + 1):
        grid[r - 1][bc - 1] = grid[r - 1][bc] = 'B'
    above = grid[br - 2]
    if above[bc - 1] == '.' and above[bc] == '.':
        above[bc - 1] = block()
    return grid


def valid(grid):
    for r, row in enumerate(grid, 1):
        if all(x == 'X' for x in row) or all(x != '.' for x in row):
            return False
        if r <= 2 and any(x != '.' for x in row[3:7]):
            return False
    cells = [(r, c) for r in range(1, ROWS + 1) for c in range(1, COLS + 1) if grid[r - 1][c - 1] == 'B']
    if len(cells) != 4:
        return False
    r, c = cells[0]
    if set(cells) != {(r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1)} or r < 3:
        return False
    if grid[r - 2][c - 1] == '.' and grid[r - 2][c] == '.':
        return False
    return passable(grid, r, c)


def main():
    rng = random.Random(1995)
    out = ["# The balloon game's levels, LEVEL.KID: 18 rows of 12 cells each, row 1 at the top.",
           "# . empty, 1-5 level blocks (values 9-13), t tough (14), T tougher (15), X fixed (16),",
           "# B the balloon (four cells, 255). Levels 1-99 are the free-play levels, the contest",
           "# starts at level 100. Designed by make_levels.py.", ""]
    for n in range(1, LEVELS + 1):
        while True:
            grid = make_level(n, rng)
            if valid(grid):
                break
        out.append(f"level {n}")
        out.extend(''.join(row) for row in grid)
        out.append("")
    sys.stdout.write('\n'.join(out))


main()
