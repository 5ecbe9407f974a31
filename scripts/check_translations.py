#!/usr/bin/env python3
"""Fails when a tr() text of the sources is missing or unfinished in a .ts file.

Usage: check_translations.py LUPDATE SOURCE_DIR TS_FILE... -- SOURCE_DIRS...

Each .ts file is copied to a temporary folder and refreshed there with lupdate
exactly as the `lupdate` build target does, so a text added to the sources
without running the target shows up as unfinished. Every message must then be
finished and have a non-empty translation.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def problems_in(path):
    found = []
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name", default="")
        for message in context.iter("message"):
            source = message.findtext("source", default="")
            translation = message.find("translation")
            where = f"{name}: {source!r}"
            if translation is None:
                found.append(f"{where} has no translation")
                continue
            kind = translation.get("type", "")
            if kind:
                found.append(f"{where} is {kind}")
                continue
            forms = translation.findall("numerusform")
            texts = [f.text or "" for f in forms] if forms else [translation.text or ""]
            if any(not t.strip() for t in texts):
                found.append(f"{where} has an empty translation")
    return found


def main(argv):
    if "--" not in argv or len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    lupdate, source_dir, ts_files = argv[1], argv[2], argv[3:split]
    source_dirs = argv[split + 1:]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        copies = []
        for ts in ts_files:
            copy = os.path.join(tmp, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            copies.append(copy)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", *source_dirs, "-ts", *copies],
                       cwd=source_dir, check=True, stdout=subprocess.DEVNULL)
        for copy in copies:
            found = problems_in(copy)
            for line in found:
                print(f"{os.path.basename(copy)}: {line}")
            failures += len(found)
    if failures:
        print(f"{failures} text(s) not translated; run `cmake --build build --target lupdate` and translate them")
        return 1
    print(f"{len(ts_files)} translation files complete")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
