#!/usr/bin/env python3
"""Writes the country table assets/Data/Country.json from Debian's iso-codes data.

Each country gets its English name, its two- and three-letter codes and the name of its flag
picture in the flag folder (the lower-case two-letter code: "de" for Germany). The common name is
preferred where the standard's own name is the formal list form ("Bolivia", not "Bolivia,
Plurinational State of"). Run again after an iso-codes update; the output is sorted by the
three-letter code so that a regenerated table only differs where the data did.

    scripts/gen_country.py [--source iso_3166-1.json] [--output assets/Data/Country.json]
"""
import argparse
import json
import os
import re
import sys

DEFAULT_SOURCE = "/usr/share/iso-codes/json/iso_3166-1.json"
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUTPUT = os.path.join(REPO, "assets", "Data", "Country.json")


def build_rows(entries):
    rows = []
    seen = set()
    for entry in entries:
        alpha2 = entry.get("alpha_2", "")
        alpha3 = entry.get("alpha_3", "")
        name = entry.get("common_name") or entry.get("name", "")
        if not re.fullmatch(r"[A-Z]{2}", alpha2) or not re.fullmatch(r"[A-Z]{3}", alpha3) or not name:
            raise ValueError("unexpected iso-codes entry: %r" % (entry,))
        if alpha3 in seen:
            raise ValueError("three-letter code %s occurs twice" % alpha3)
        seen.add(alpha3)
        rows.append({"cName": name, "cID_2": alpha2, "cID_3": alpha3, "flagName": alpha2.lower()})
    rows.sort(key=lambda row: row["cID_3"])
    return rows


def render(rows):
    # One country per line keeps the table readable and its history easy to follow.
    lines = ["    " + json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows]
    return '{\n  "Infos": [\n' + ",\n".join(lines) + "\n  ]\n}\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--output", default=DEFAULT_OUTPUT)
    args = parser.parse_args()

    with open(args.source, encoding="utf-8") as f:
        entries = json.load(f)["3166-1"]
    rows = build_rows(entries)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(render(rows))
    print("gen_country: %d countries written to %s" % (len(rows), args.output))
    return 0


if __name__ == "__main__":
    sys.exit(main())
