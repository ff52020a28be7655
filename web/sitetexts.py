#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the site's texts that no game's core looks up, from the catalogues.

    sitetexts.py <start texts.json> <manifest template> <site folder> <ru.po> [<more.po> ...]

- <start texts.json>: what the start page's script needs to speak each
  language, written into the page when it is built (web/inline.cmake):
  {"languages": {"<code>": "<its own name>", ...}, "texts": {"<code>":
  {"<msgid>": "<msgstr>", ...}, ...}}: the entries of the context
  "start page" and the list of languages' name, of each catalogue but the
  first's (whose texts the page holds). Russian comes first.
- manifest.webmanifest from the template for the first catalogue,
  manifest.<code>.webmanifest for each other: @NAME@ and @SHORT_NAME@ are
  the context "app"'s two entries, @LANG@ the code.

A text a catalogue lacks is the Russian one, as in the games.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src",
                                "core", "texts"))
import pocompile  # noqa: E402

APP_NAME = "Камень-Ножницы-Бумага"
APP_SHORT_NAME = "К-Н-Б"
LANGUAGE_NAME = "Русский"
LIST_NAME = ("web page", "Язык")


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    start_texts, template_path, site, *catalogues = sys.argv[1:]
    with open(template_path, encoding="utf-8") as template_file:
        template = template_file.read()
    languages = {}
    texts = {}
    for index, path in enumerate(catalogues):
        code = os.path.splitext(os.path.basename(path))[0]
        table = {(context, msgid): msgstr for context, msgid, msgstr, _ in pocompile.read_po(path)}

        def say(context, msgid, table=table):
            return table.get((context, msgid), msgid)

        languages[code] = say("language", LANGUAGE_NAME)
        if index > 0:
            texts[code] = {msgid: msgstr for (context, msgid), msgstr in sorted(table.items())
                           if context == "start page" or (context, msgid) == LIST_NAME}
        manifest = (template.replace("@NAME@", json.dumps(say("app", APP_NAME), ensure_ascii=False)[1:-1])
                    .replace("@SHORT_NAME@", json.dumps(say("app", APP_SHORT_NAME), ensure_ascii=False)[1:-1])
                    .replace("@LANG@", code))
        name = "manifest.webmanifest" if index == 0 else f"manifest.{code}.webmanifest"
        pocompile.write_if_changed(os.path.join(site, name), manifest)
    pocompile.write_if_changed(start_texts, json.dumps({"languages": languages, "texts": texts}, ensure_ascii=False,
                                  separators=(",", ":")))


if __name__ == "__main__":
    main()
