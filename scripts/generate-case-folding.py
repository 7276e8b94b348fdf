#!/usr/bin/env python3
"""Writes engine/CaseFoldingTable.h, the simple case folding of Unicode, from
CaseFolding.txt of the Unicode Character Database.

    scripts/generate-case-folding.py [CaseFolding.txt] > engine/CaseFoldingTable.h

The file defaults to /usr/share/unicode/CaseFolding.txt (Debian package
unicode-data). Only the statuses C and S are taken: each code point folds to
one code point, so a name keeps its length in characters.

Consecutive code points that fold by the same offset make one range, as do
every-other runs (the upper-case/lower-case pairs of Latin Extended, Greek and
Cyrillic), which keeps the table at about two hundred rows.
"""
import re
import sys


def read_mappings(path):
    version = "unknown"
    mappings = {}
    with open(path, encoding="utf-8") as source:
        for line in source:
            found = re.match(r"#\s*CaseFolding-([0-9.]+)\.txt", line)
            if found:
                version = found.group(1)
            fields = [field.strip() for field in line.split("#", 1)[0].split(";")]
            if len(fields) < 3 or fields[1] not in ("C", "S"):
                continue
            mappings[int(fields[0], 16)] = int(fields[2], 16)
    return version, mappings


def make_ranges(mappings):
    """Rows of (first, last, delta, stride); stride 1 takes every code point of
    the row, stride 2 every other one, starting at first."""
    rows = []
    for code, folded in sorted(mappings.items()):
        delta = folded - code
        if rows:
            first, last, row_delta, stride = rows[-1]
            step = code - last
            if row_delta == delta and step in (1, 2) and (stride == step or first == last):
                rows[-1] = (first, code, delta, step)
                continue
        rows.append((code, code, delta, 1))
    return rows


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/CaseFolding.txt"
    version, mappings = read_mappings(path)
    rows = make_ranges(mappings)
    out = sys.stdout
    out.write(f"""// Simple case folding of Unicode {version} (CaseFolding.txt, statuses C and S),
// made by scripts/generate-case-folding.py: run it again rather than edit.
#pragma once

#include <cstdint>

namespace quarry {{

/// Code points first to last (with stride 2: first, first + 2, ... last) fold
/// to themselves plus delta. Sorted by first; the rows do not overlap.
struct CaseFoldRange {{
    char32_t first;
    char32_t last;
    std::int32_t delta;
    std::uint8_t stride;
}};

inline constexpr CaseFoldRange CaseFoldRanges[] = {{
""")
    for first, last, delta, stride in rows:
        out.write(f"    {{0x{first:04X}, 0x{last:04X}, {delta}, {stride}}},\n")
    out.write("};\n\n} // namespace quarry\n")
    sys.stderr.write(f"{len(mappings)} code points in {len(rows)} ranges\n")

if __name__ == "__main__":
    main()
