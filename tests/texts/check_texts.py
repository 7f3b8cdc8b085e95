#!/usr/bin/env python3
"""The program's Ukrainian in one file a writer can read.

1. Every string literal under src/ with Cyrillic in it is the text of a translatable
   call (tr, qsTr, QCoreApplication::translate, QT_TRANSLATE_NOOP), so lupdate finds it;
   the exceptions are data the program reads rather than says (the book names and the
   words of references) and a line marked "// data, not text".
2. The catalogue i18n/lampstride_uk.ts holds exactly what lupdate finds today, so a
   text changed in the code is changed there in the same commit.

Usage: check_texts.py SOURCE_DIR LUPDATE [--update]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

CYRILLIC = re.compile(r"[\u0400-\u04FF]")
TRANSLATING = {"tr", "qsTr", "translate", "QT_TRANSLATE_NOOP", "QT_TR_NOOP", "qsTranslate"}
# What the reader of references matches, not what the program says.
DATA_FILES = {"src/Bible/BookNameForms.cpp", "src/Bible/BibleBook.cpp", "src/Bible/BibleReferenceReader.cpp"}
DATA_MARK = "// data, not text"
CATALOGUE = "i18n/lampstride_uk.ts"


def literals(text):
    """(line, literal, innermost call) for each string literal outside comments."""
    calls = []  # the name before each open parenthesis, innermost last
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                break
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            line += text.count("\n", i, end)
            i = end + 2
            continue
        elif c in "\"'`":
            # A C++ character literal ('a', u'а') is a literal too; read it the same way.
            start, j = i, i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            yield line, text[start : j + 1], calls[-1] if calls else ""
            line += text.count("\n", start, j)
            i = j + 1
            continue
        elif c == "(":
            name = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", text[max(0, i - 80) : i])
            calls.append(name.group(1) if name else "")
        elif c == ")" and calls:
            calls.pop()
        i += 1


def untranslated(source):
    found = []
    for folder, _, files in os.walk(os.path.join(source, "src")):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h", ".qml", ".js")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source)
            if relative in DATA_FILES:
                continue
            text = open(path, encoding="utf-8").read()
            lines = text.split("\n")
            for line, literal, call in literals(text):
                if not CYRILLIC.search(literal) or call in TRANSLATING:
                    continue
                if literal.startswith("'") and name.endswith((".cpp", ".h")):
                    continue  # one character, a letter the code compares
                if DATA_MARK in lines[line - 1]:
                    continue
                found.append(f"{relative}:{line}: {literal[:70]}")
    return found


def catalogue(source, lupdate, target):
    """Writes the catalogue; returns lupdate's warnings (a tr() whose context at run time
    is not the one lupdate files it under, say)."""
    return subprocess.run(
        [lupdate, "-silent", "-locations", "none", "-no-obsolete", "-source-language", "uk_UA",
         "-target-language", "uk_UA", "-extensions", "cpp,h,qml,js", os.path.join(source, "src"), "-ts", target],
        check=True, capture_output=True, text=True).stderr.strip()


def main():
    source, lupdate = sys.argv[1], sys.argv[2]
    kept = os.path.join(source, CATALOGUE)
    if "--update" in sys.argv:
        # Written anew, not merged: the catalogue holds only what the code says now.
        with tempfile.TemporaryDirectory() as scratch:
            fresh = os.path.join(scratch, "lampstride_uk.ts")
            catalogue(source, lupdate, fresh)
            os.makedirs(os.path.dirname(kept), exist_ok=True)
            shutil.copyfile(fresh, kept)
        print(f"{CATALOGUE} written")
        return 0
    status = 0
    outside = untranslated(source)
    if outside:
        print("Ukrainian text outside tr()/qsTr() (lupdate cannot see it):")
        print("\n".join(outside))
        status = 1
    with tempfile.TemporaryDirectory() as scratch:
        fresh = os.path.join(scratch, "lampstride_uk.ts")
        warnings = catalogue(source, lupdate, fresh)
        if warnings:
            print("lupdate cannot file every text under the context it has at run time:")
            print(warnings)
            status = 1
        if not os.path.exists(kept) or open(fresh, encoding="utf-8").read() != open(kept, encoding="utf-8").read():
            diff = subprocess.run(["diff", "-u", kept, fresh], capture_output=True, text=True).stdout
            print(f"{CATALOGUE} is not what the code says; run: cmake --build build --target update_texts")
            print(diff[:6000])
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
