#!/usr/bin/env python3
"""Checks messages/po/en.po against the texts the code writes.

Every text the code passes to words(), filled() or filled_text(), and
every text of the tables it looks up so (named below), must have an
English translation that says each of its values ({0}, {1}, ...) exactly
as often as the Chinese does; and the catalogue holds no text the code
no longer writes.
    catalogue_check.py ROOT
"""
import re
import sys
from pathlib import Path

# Source files and the tables in them whose texts are looked up by words().
SOURCES = ["messages/src/messages.cpp", "messages/src/vocabulary_text.cpp", "cli/src/fault_messages.cpp",
           "cli/src/commands.cpp", "cli/src/main.cpp"]
TABLES = {"messages/src/messages.cpp": ["row_texts"], "messages/src/vocabulary_text.cpp": ["role_names"], "cli/src/fault_messages.cpp": ["io_reasons"],
          "messages/include/zelvo/messages/messages.hpp": ["namespace text"]}

LITERAL = r'"(?:[^"\\\n]|\\.)*"'
LITERALS = rf'(?:{LITERAL}\s*)+'


def unescape(literal):
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    return re.sub(r'\\(.)', lambda m: escapes[m.group(1)], literal[1:-1])


def joined(literals):
    return "".join(unescape(m) for m in re.findall(LITERAL, literals))


def without_comments(code):
    out = []
    for line in code.split("\n"):
        # A comment after the code; no text of ours holds "//".
        cut = re.search(rf'^((?:[^"/]|{LITERAL}|/(?!/))*)//', line)
        out.append(cut.group(1) if cut else line)
    return "\n".join(out)


def texts_of(root):
    found = {}
    for name in SOURCES:
        code = without_comments((root / name).read_text(encoding="utf-8"))
        for call in re.finditer(rf'\b(?:words|filled|filled_text)\(\s*\w+\s*,\s*(?:[^;"]*?\?\s*)?({LITERALS})', code):
            found.setdefault(joined(call.group(1)), name)
        # The other branch of a choice between two texts.
        for call in re.finditer(rf'\bwords\(\s*\w+\s*,[^;]*?\?\s*{LITERALS}:\s*({LITERALS})', code):
            found.setdefault(joined(call.group(1)), name)
    for name, tables in TABLES.items():
        code = without_comments((root / name).read_text(encoding="utf-8"))
        for table in tables:
            start = code.index(table)
            body = re.compile(rf'\{{((?:{LITERAL}|[^}}"])*)\}}').search(code, start).group(1)
            for literal in re.findall(LITERALS, body):
                found.setdefault(joined(literal), name)
    return found


def catalogue(path):
    entries = {}
    key = None
    field = None
    for line in path.read_text(encoding="utf-8").split("\n"):
        if line.startswith("msgid "):
            key, field = "", "msgid"
            entries_field = [line[6:]]
            current = {"msgid": entries_field}
            entries.setdefault("__list__", []).append(current)
        elif line.startswith("msgstr "):
            current["msgstr"] = [line[7:]]
            field = "msgstr"
        elif line.startswith('"') and field:
            current[field].append(line)
        else:
            field = None
    out = {}
    for entry in entries.get("__list__", []):
        msgid = "".join(joined(part) for part in entry["msgid"])
        msgstr = "".join(joined(part) for part in entry.get("msgstr", []))
        if msgid:
            out[msgid] = msgstr
    return out


def values(text):
    return sorted(re.findall(r'\{\d\}', text))


def main():
    root = Path(sys.argv[1])
    used = texts_of(root)
    english = catalogue(root / "messages/po/en.po")
    faults = []
    for text, where in used.items():
        if text not in english or not english[text]:
            faults.append(f"{where}: no English for {text!r}")
        elif values(text) != values(english[text]):
            faults.append(f"en.po: {text!r} has values {values(text)}, its English {values(english[text])}")
    for text in english:
        if text not in used:
            faults.append(f"en.po: {text!r} is written nowhere")
    for fault in faults:
        print(fault)
    print(f"{len(used)} texts, {len(english)} in en.po, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
