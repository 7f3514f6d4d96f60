"""Reads a CSV export the way a spreadsheet script would: UTF-8 with its byte-order mark, the
standard csv module. Exits non-zero (with the reason) when the file does not hold the columns
the named table must have, does not end with a line break, or holds a cell a spreadsheet would
run as a formula.

usage: export_csv_check.py KIND FILE
       (KIND: topsheet, full-budget, stages, shot-list, one-liner, cast-list, day-out-of-days,
              shooting-days)
"""
import csv
import sys

LEVERS = ["Applied lever", "Category", "Quality Impact", "Reduction"]
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")

HEADERS = {
    "topsheet": ["Department", "Traditional", "Hybrid", "Delta", "Producer Estimate",
                 "Producer Actual"],
    "full-budget": ["Department", "Account", "Description", "Qty", "Unit", "Rate", "Total",
                    "Scenario", "Source", "Notes"],
    "stages": ["Fit", "Name", "City", "Region", "Day Rate", "Est Total", "Disqualified",
               "Reasons"],
    "shot-list": ["Scene", "Shot", "Size", "Technique", "Lens", "Movement", "Setup (min)",
                  "Methodology", "Description", "VFX"],
    "one-liner": ["Scene", "INT/EXT", "Day/Night", "Location", "Synopsis", "Length", "Cast",
                  "Methodology"],
    "cast-list": ["Number", "Name", "Tier", "Scenes", "Dialogue Lines", "First Scene"],
    "shooting-days": ["Day", "Date Offset", "Scenes", "Pages", "Cast", "Location"],
}
WORK_CODES = ("SW", "W", "WF", "SWF")
PAPERWORK = ("shot-list", "one-liner", "cast-list")


def is_number(cell):
    try:
        float(cell)
        return True
    except ValueError:
        return False


def fail(reason):
    print(reason)
    sys.exit(1)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        raw = f.read()
    if not raw.startswith(b"\xef\xbb\xbf"):
        fail("no byte-order mark")
    if not raw.endswith(b"\r\n"):
        fail("no line break at the end")
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f))
    for row in rows:
        for cell in row:
            if cell.startswith(FORMULA_STARTS) and not is_number(cell):
                fail("formula cell %r" % cell)
    if kind == "day-out-of-days":
        # A column per shoot day between the cast and the totals.
        days = len(rows[0]) - 4
        HEADERS[kind] = ["Number", "Name"] + ["Day %d" % d for d in range(1, days + 1)] + [
            "Work", "Hold"]
    header = HEADERS[kind]
    if rows[0] != header:
        fail("header %r" % rows[0])
    body = rows[1:]
    if kind == "full-budget":
        # Line items, a blank row, then the roll-up: its own header, the same column count.
        blank = body.index([])
        rollup = body[blank + 1:]
        if rollup[0] != ["Rollup Department"] + HEADERS["topsheet"][1:] + [""] * 4:
            fail("rollup header %r" % rollup[0])
        for row in body[:blank]:
            if len(row) != len(header) or not row[6].lstrip("-").isdigit():
                fail("line item %r" % row)
        body = rollup[1:]
    if kind == "topsheet" and [] in body:
        # The applied levers follow as a table of their own.
        blank = body.index([])
        levers = body[blank + 1:]
        if levers[0] != LEVERS or any(len(row) != len(LEVERS) for row in levers):
            fail("lever table %r" % levers)
        body = body[:blank]
    for row in body:
        if row and len(row) != len(header):
            fail("row %r" % row)
    if kind == "shot-list":
        # The setup minutes of the shots add up to each scene's total, and those to the film's.
        scene_sum, film_sum = 0, 0
        for row in body:
            if row[0]:
                scene_sum += int(row[6])
            elif row[1] == "Film setup total":
                if int(row[6]) != film_sum:
                    fail("film total %r, shots add up to %d" % (row, film_sum))
            else:
                if int(row[6]) != scene_sum:
                    fail("scene total %r, shots add up to %d" % (row, scene_sum))
                film_sum += scene_sum
                scene_sum = 0
    elif kind == "cast-list":
        numbers = [int(row[0]) for row in body]
        if numbers != sorted(set(numbers)) or not all(n > 0 for n in numbers):
            fail("cast numbers %r" % numbers)
    elif kind == "day-out-of-days":
        for row in body:
            codes = row[2:-2]
            if any(c not in WORK_CODES + ("H", "") for c in codes):
                fail("codes %r" % row)
            if int(row[-2]) != sum(c in WORK_CODES for c in codes) or int(row[-1]) != codes.count(
                    "H"):
                fail("totals %r" % row)
    elif kind == "shooting-days":
        offsets = [int(row[1]) for row in body]
        if [int(row[0]) for row in body] != list(range(1, len(body) + 1)):
            fail("day numbers %r" % body)
        if any(b <= a for a, b in zip(offsets, offsets[1:])) or not all(
                row[2] and row[3] and row[5] for row in body):
            fail("days %r" % body)
    elif kind == "one-liner":
        for row in body:
            if not row[0].isdigit():
                fail("scene row %r" % row)
    elif kind != "stages":
        total = [row for row in body if row and row[0] == "TOTAL"]
        if len(total) != 1 or not total[0][3].lstrip("-").isdigit():
            fail("TOTAL row %r" % total)
    else:
        for row in body:
            if row[6] not in ("yes", "no") or (row[0] == "DQ") != (row[6] == "yes"):
                fail("stage row %r" % row)
    print(len(body))


main()
