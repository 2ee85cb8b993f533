#!/usr/bin/env python3
"""Writes levels.txt: the blast game's 100 levels, designed by rule and growing harder.

Run it only to redesign the levels; the data generator reads levels.txt, not this script.
Each level is a pile of block rows in the bottom of the well, every row with at least one
hole, and one target block somewhere in it. Levels 0-29 are free play, 30-99 the contest.
Later levels have taller piles, the target deeper under them and fewer holes a row. In the
contest levels every hole of the target's row lies under a block, so the rows above it must
be cleared before the target's row can be.
"""
import random
import sys

ROWS, COLS = 20, 10
LEVELS = 100
CONTEST_FIRST = 30


def sealed(grid, target_row):
    """No hole of the target's row can be reached from row 1 through empty cells."""
    seen, todo = set(), [(1, c) for c in range(1, COLS + 1)]
    while todo:
        r, c = todo.pop()
        if (r, c) in seen or not (1 <= r <= ROWS and 1 <= c <= COLS) or grid[r - 1][c - 1] != '.':
            continue
        seen.add((r, c))
        todo += [(r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)]
    return all((target_row, c) not in seen for c in range(1, COLS + 1) if grid[target_row - 1][c - 1] == '.')


def make_level(n, rng):
    t = n / (LEVELS - 1)                      # 0 easy .. 1 hard
    contest = n >= CONTEST_FIRST
    height = min(16, 4 + int(t * 9) + rng.randint(0, 2))
    top = ROWS - height + 1                  # the pile's top row
    most_holes = max(1, 3 - int(t * 2.5))
    depth = min(height - 1, int(t * (height - 1)) + rng.randint(0, 1))
    target_row = top + depth
    while True:
        grid = [['.'] * COLS for _ in range(ROWS)]
        for r in range(top, ROWS + 1):
            holes = set(rng.sample(range(1, COLS + 1), rng.randint(1, most_holes)))
            for c in range(1, COLS + 1):
                grid[r - 1][c - 1] = '.' if c in holes else str(rng.randint(1, 7))
        filled = [c for c in range(1, COLS + 1) if grid[target_row - 1][c - 1] != '.']
        grid[target_row - 1][rng.choice(filled) - 1] = 'T'
        if contest:
            if target_row == top:
                continue
            # close the row above over the target row's holes, keeping one hole of its own
            above = grid[target_row - 2]
            for c in range(1, COLS + 1):
                if grid[target_row - 1][c - 1] == '.':
                    above[c - 1] = str(rng.randint(1, 7))
            if '.' not in above:
                continue
            if not sealed(grid, target_row):
                continue
        return grid


def main():
    rng = random.Random(4)
    out = ["# The blast game's levels, T4B.LLL: 20 rows of 10 cells each, row 1 at the top; the",
           "# file stores each level column by column. . empty, 1-7 a block of that colour, T the",
           "# target block. Levels 0-29 are free play, the contest starts at level 30. Designed by",
           "# make_levels.py.", ""]
    for n in range(LEVELS):
        out.append("level %d" % n)
        out += [''.join(row) for row in make_level(n, rng)]
        out.append("")
    sys.stdout.write('\n'.join(out))


if __name__ == '__main__':
    main()
