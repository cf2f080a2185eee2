#!/usr/bin/env python3
"""Writes the group-hint table: for every run length 1..9 and every sum that
some set of that many distinct digits adds up to, one line "length sum c1 c2 ..."
listing each such set once, its digits ascending. Lines are grouped by length."""
import itertools
import sys


def table_lines():
    for length in range(1, 10):
        by_sum = {}
        for combo in itertools.combinations(range(1, 10), length):
            by_sum.setdefault(sum(combo), []).append("".join(map(str, combo)))
        for total in sorted(by_sum):
            yield f"{length} {total} " + " ".join(by_sum[total])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/Res/grouphints.txt"
    with open(out, "w", newline="\n") as f:
        for line in table_lines():
            f.write(line + "\n")


if __name__ == "__main__":
    main()
