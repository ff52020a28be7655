#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compiles the game's catalogues (po/*.po) into one C++ source file.

    pocompile.py [--lean] [--without <context> ...] <output.cpp> <first.po> [<more.po> ...]

The first catalogue is the source language's (Russian). A translation is
its words alone: the blanks a msgid has before and after its words (which
place the text on its line of the window, or cover what a longer text left
there) are the program's, and are put round the translation's words in
place of any it has. Each catalogue's
entries are written sorted by context and msgid, as bytes, so that the core
finds a text by binary search. Fuzzy and untranslated entries are left out:
the core then shows the msgid, the Russian text. A catalogue that cannot be
read stops the build with the file and line. --lean also leaves out every
entry whose msgstr is its msgid (the web build's, where bytes count);
--without leaves out the entries of a context (those the program built never
shows).
"""

import os
import sys


def fail(path, line, why):
    sys.exit(f"{path}:{line}: {why}")


def unquote(path, line, text):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        fail(path, line, "expected a quoted string")
    out = []
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}
    i = 1
    while i < len(text) - 1:
        c = text[i]
        if c == "\\":
            i += 1
            if i >= len(text) - 1 or text[i] not in escapes:
                fail(path, line, "unknown escape in a string")
            out.append(escapes[text[i]])
        elif c == '"':
            fail(path, line, "a quote inside a string must be escaped")
        else:
            out.append(c)
        i += 1
    return "".join(out)


def read_po(path):
    """The entries of a catalogue: (context, msgid, msgstr), header left out."""
    entries = []
    entry = {}
    flags = set()
    field = None
    start = 0

    def finish():
        nonlocal entry, flags, field
        if "msgid" in entry:
            if "msgstr" not in entry:
                fail(path, start, "an entry without msgstr")
            if entry["msgid"] and "fuzzy" not in flags and entry["msgstr"]:
                entries.append((entry.get("msgctxt", ""), entry["msgid"], entry["msgstr"], start))
        entry, flags, field = {}, set(), None

    with open(path, encoding="utf-8") as po:
        for number, raw in enumerate(po, 1):
            line = raw.rstrip("\n")
            stripped = line.strip()
            if not stripped:
                finish()
            elif stripped.startswith("#,"):
                if "msgid" in entry:
                    finish()
                flags.update(f.strip() for f in stripped[2:].split(","))
            elif stripped.startswith("#"):
                if "msgid" in entry and field == "msgstr":
                    finish()
            elif stripped.startswith('"'):
                if field is None:
                    fail(path, number, "a string continues no field")
                entry[field] += unquote(path, number, stripped)
            else:
                keyword, _, rest = stripped.partition(" ")
                if keyword not in ("msgctxt", "msgid", "msgstr"):
                    fail(path, number, f"unknown keyword {keyword}")
                if keyword in entry or (keyword != "msgstr" and "msgstr" in entry):
                    finish()
                if not entry:
                    start = number
                field = keyword
                entry[field] = unquote(path, number, rest)
    finish()
    seen = {}
    for context, msgid, _, line in entries:
        if (context, msgid) in seen:
            fail(path, line, f"the same msgctxt and msgid as line {seen[(context, msgid)]}")
        seen[(context, msgid)] = line
    return entries


def write_if_changed(path, text):
    """Writes a file only when its text changes, so that a touched catalogue
    with the same texts rebuilds nothing."""
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def placed(msgid, msgstr):
    """The translation's words with the msgid's own blanks before and after."""
    words = msgstr.strip(" ")
    before = len(msgid) - len(msgid.lstrip(" "))
    after = len(msgid) - len(msgid.rstrip(" "))
    return " " * before + words + " " * after if words else msgstr


def literal(text):
    out = ['"']
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c in '"\\':
            out.append("\\" + c)
        elif byte < 0x20 or byte == 0x7F or byte >= 0x80:
            out.append(f"\\{byte:03o}")
        else:
            out.append(c)
    out.append('"')
    return "".join(out)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    arguments = []
    lean = False
    without = set()
    given = iter(sys.argv[1:])
    for argument in given:
        if argument == "--lean":
            lean = True
        elif argument == "--without":
            without.add(next(given, ""))
        else:
            arguments.append(argument)
    if len(arguments) < 2:
        sys.exit(__doc__)
    output, sources = arguments[0], arguments[1:]
    lines = [
        "// Made by pocompile.py from the catalogues in po/; do not edit.",
        '#include "catalogue.h"',
        "",
        "namespace texts::detail {",
        "namespace {",
    ]
    catalogues = []
    for index, path in enumerate(sources):
        code = os.path.splitext(os.path.basename(path))[0]
        # With --lean, an entry that only says its msgid again is left out:
        # the lookup gives the msgid where it finds nothing, so the source
        # language's own catalogue costs no bytes.
        entries = [(context, msgid, placed(msgid, msgstr), line)
                   for context, msgid, msgstr, line in read_po(path)]
        entries = sorted((e for e in entries
                          if (not lean or e[2] != e[1]) and e[0] not in without),
                         key=lambda e: (e[0].encode(), e[1].encode()))
        lines.append(f"constexpr Entry entries{index}[] = {{")
        for context, msgid, msgstr, _ in entries:
            lines.append(f"    {{{literal(context)}, {literal(msgid)}, {literal(msgstr)}}},")
        if not entries:
            lines.append('    {"", "", ""},')
        lines.append("};")
        catalogues.append((code, f"entries{index}", len(entries)))
    lines.append("} // namespace")
    lines.append("")
    lines.append("constexpr Catalogue catalogues[] = {")
    for code, name, count in catalogues:
        lines.append(f"    {{{literal(code)}, {name}, {count}}},")
    lines.append("};")
    lines.append(f"constexpr std::size_t catalogueCount = {len(catalogues)};")
    lines.append("")
    lines.append("} // namespace texts::detail")
    write_if_changed(output, "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
