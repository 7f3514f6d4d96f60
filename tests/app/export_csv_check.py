"""Reads a CSV export the way a spreadsheet script would: UTF-8 with its byte-order mark, the
standard csv module. Exits non-zero (with the reason) when the file does not hold the columns
the named table must have, does not end with a line break, or holds a cell a spreadsheet would
run as a formula.

usage: export_csv_check.py KIND FILE   (KIND: topsheet, full-budget, stages)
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
}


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
    if kind != "stages":
        total = [row for row in body if row and row[0] == "TOTAL"]
        if len(total) != 1 or not total[0][3].lstrip("-").isdigit():
            fail("TOTAL row %r" % total)
    else:
        for row in body:
            if row[6] not in ("yes", "no") or (row[0] == "DQ") != (row[6] == "yes"):
                fail("stage row %r" % row)
    print(len(body))


main()
