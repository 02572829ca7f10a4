#!/usr/bin/env python3
"""Writes data/VXCalcTree.XML from the field list in uFNSFields.h.

Usage: gen_calctree.py [output]   (default: ../data/VXCalcTree.XML beside this script)
Fields addressed per child or per pension carry REPEAT="1" and start without blocks;
every other field gets one block with six empty values (M/F x three documents).
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TYPES = {1: "string", 3: "integer", 5: "boolean", 6: "float", 7: "currency"}
GROUPS = {5: "JANEIN", 3: "ZAHLEN", 1: "TEXTE", 6: "BETRAEGE"}

_QUARTERS = [f"{q}Viert{kind}{fb}" for fb in ("KinderFb", "BetreuFb")
             for kind in ("Ganzer", "Halber") for q in (4, 3, 2, 1)]
REPEATED = {"NameKind", "NummerKindsatz", "GarKeinKinderfreibetrag", "GarKeinBetreuungsfreibetrag",
            "HinwBeiOmaAbtrittKindergeld", "ErtragsantRente", "BezugMehrJRente"}
REPEATED |= {"Monate" + q for q in _QUARTERS} | {"Hoehe" + q for q in _QUARTERS}


def read_fields(header):
    with open(header, encoding="ascii") as f:
        return [(m.group(1), int(m.group(2)))
                for m in re.finditer(r"^\s*X\((\w+), (\d+)\)", f.read(), re.M)]


def render(fields):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<CALCTREE>", "  <BERECHNUNG>"]
    for code, group in GROUPS.items():
        out.append(f"    <{group}>")
        for name, c in fields:
            if c != code:
                continue
            rep = ' REPEAT="1"' if name in REPEATED else ""
            out.append(f"      <ELEMENT{rep}>")
            out.append(f"        <ELEMENTNAME>{name}</ELEMENTNAME>")
            out.append(f"        <DISPLAYNAME>{name}</DISPLAYNAME>")
            out.append("        <DLGID>1</DLGID>")
            out.append(f"        <FIELDTYPE>{TYPES[c]}</FIELDTYPE>")
            if not rep:
                out.append('        <VALUEBLOCK IX="0">')
                for dn in range(3):
                    for wh in "MF":
                        out.append(f'          <VALUE WH="{wh}" DN="{dn}" ID="VX"></VALUE>')
                out.append("        </VALUEBLOCK>")
            out.append("      </ELEMENT>")
        out.append(f"    </{group}>")
    out += ["  </BERECHNUNG>", "</CALCTREE>", ""]
    return "\n".join(out)


def main():
    fields = read_fields(os.path.join(HERE, "..", "uFNSFields.h"))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "data", "VXCalcTree.XML")
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(render(fields))


if __name__ == "__main__":
    main()
