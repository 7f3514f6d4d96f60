"""Reads a CSV export the way a spreadsheet script would: UTF-8 with its byte-order mark, the
standard csv module. Exits non-zero (with the reason) when the file does not hold the columns
the named table must have.

usage: export_csv_check.py KIND FILE
       (KIND: topsheet, full-budget, stages, shot-list, one-liner, cast-list)
"""
import csv
import sys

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
}
PAPERWORK = ("shot-list", "one-liner", "cast-list")


def fail(reason):
    print(reason)
    sys.exit(1)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        if not f.read(3) == b"\xef\xbb\xbf":
            fail("no byte-order mark")
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f))
    header = HEADERS[kind]
    if rows[0] != header:
        fail("header %r" % rows[0])
    body = rows[1:]
    if kind == "full-budget":
        # Line items, a blank row, the rollup marker, then the six-column department table.
        marker = body.index(["--- DEPARTMENT ROLLUP ---"])
        if body[marker - 1] != []:
            fail("no blank row before the rollup")
        if body[marker + 1] != HEADERS["topsheet"]:
            fail("rollup header %r" % body[marker + 1])
        for row in body[:marker - 1]:
            if len(row) != len(header) or not row[6].lstrip("-").isdigit():
                fail("line item %r" % row)
        body, header = body[marker + 2:], HEADERS["topsheet"]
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
