#!/usr/bin/env python3
"""Fails when the source catalogue is behind the sources: a text marked for
translation that it lacks, or one it still holds that no source has.

Usage: catalogue_current_test.py LUPDATE SOURCE_DIR CATALOGUE
"""
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def texts(catalogue):
    root = ET.parse(catalogue).getroot()
    return {(context.findtext("name"), message.findtext("source"))
            for context in root.iter("context") for message in context.iter("message")}


def main():
    lupdate, sources, catalogue = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        fresh = Path(work) / "corvanel_en.ts"
        subprocess.run([lupdate, "-locations", "none", "-no-obsolete", "-source-language", "en_US",
                        "-silent", sources, "-ts", str(fresh)], check=True)
        wanted, held = texts(fresh), texts(catalogue)
    missing, stale = sorted(wanted - held), sorted(held - wanted)
    for context, text in missing:
        print(f"FAIL: not in the catalogue: {context}: {text!r}")
    for context, text in stale:
        print(f"FAIL: in the catalogue, in no source: {context}: {text!r}")
    if missing or stale:
        print("Bring it up to date: cmake --build BUILD_DIR --target update_translations")
        return 1
    print(f"{len(held)} texts, as the sources have them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
