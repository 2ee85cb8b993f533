#!/usr/bin/env python3
"""Writes levels.txt, the numbers game's 99 levels with a solution each.

Every level is built from groups of level tiles in the bottom rows, each with one empty column
that a falling tile completes into a true relation:
  a.b     solved by <, > or # (the relations the bag holds most of)
  a.b=c   solved by + or -; "=" is given as a level tile, the bag has only four
  a.b<c   solved by -, and a.b>c solved by + (the relation alone is not true)
Groups stand side by side with an empty column between them, and up to three alike are stacked
in the same columns, so that each removal lets the next one drop into the bottom row. Levels
1-50 grow from one group to many; levels 51-99, the contest's, stay alike. The tests play every
solution with the game's own rules.
"""
import random

rng = random.Random(2026)


def pair_group():
    while True:
        a, b = rng.randint(0, 9), rng.randint(0, 9)
        rel = rng.choice("<>#")
        if (rel == "<" and a < b) or (rel == ">" and a > b) or (rel == "#" and a != b):
            return f"{a}.{b}", rel


def sum_group():
    while True:
        a, b = rng.randint(0, 9), rng.randint(0, 9)
        op = rng.choice("+-")
        c = a + b if op == "+" else a - b
        if 0 <= c <= 9 and c != b:
            return f"{a}.{b}={c}", op


def compare_group():
    while True:
        a, b, c = rng.randint(0, 9), rng.randint(0, 9), rng.randint(0, 9)
        if rng.random() < 0.5:
            if b >= c and a - b < c:
                return f"{a}.{b}<{c}", "-"
        elif b <= c and a + b > c:
            return f"{a}.{b}>{c}", "+"


def level(kinds, depth):
    """kinds: the group makers of the bottom row, left to right; depth: stack height per group."""
    rows = {15: ["."] * 15, 14: ["."] * 15, 13: ["."] * 15}
    drops = []
    column = 1 + rng.randint(0, 1)
    placed = []
    for kind, d in zip(kinds, depth):
        text, _ = kind()
        if column + len(text) - 1 > 15:
            break
        placed.append((kind, d, column, len(text)))
        column += len(text) + 1
    for kind, d, start, width in placed:
        layer = []
        for k in range(d):
            while True:
                text, tile = kind()
                if len(text) == width:
                    break
            row = 15 - k
            for i, ch in enumerate(text):
                rows[row][start - 1 + i] = ch
            layer.append(f"{tile}@{start + 1}")
        drops.extend(layer)
    return rows, drops


def spec(n):
    if n <= 50:
        groups = 1 + (n - 1) // 8
        kinds = []
        for i in range(groups):
            r = rng.random()
            if n >= 6 and r < 0.25:
                kinds.append(sum_group)
            elif n >= 16 and r < 0.4:
                kinds.append(compare_group)
            else:
                kinds.append(pair_group)
        deepest = 1 if n < 12 else (2 if n < 30 else 3)
        depth = [rng.randint(1, deepest) for _ in kinds]
        return kinds, depth
    kinds = [rng.choice([pair_group, pair_group, sum_group, compare_group]) for _ in range(4)]
    depth = [rng.randint(1, 2) for _ in kinds]
    return kinds, depth


out = ["# The numbers game's levels, LEVEL.NUM record by record (written by make_levels.py).",
       "# 'level N', then rows 'rNN' of 15 cells ('.' empty, a symbol its level tile), then the",
       "# solution: falling tiles dropped into columns, in turn ('<@2' drops a '<' into column 2).",
       ""]
for n in range(1, 100):
    kinds, depth = spec(n)
    rows, drops = level(kinds, depth)
    out.append(f"level {n}")
    for r in (13, 14, 15):
        text = "".join(rows[r])
        if text != "." * 15:
            out.append(f"r{r} {text}")
    out.append("drops " + " ".join(drops))
    out.append("")
open("levels.txt", "w").write("\n".join(out))
