#!/usr/bin/env python3
"""Collects every text the application looks up (qm::L("...") and
QM_TR_NOOP("...")) into the translation tables under resources/translations,
keeping the translations already there. Run it after adding texts, then fill
in the new entries (Qt Linguist opens the .ts files)."""
import html
import pathlib
import re
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
# A call with one literal, or several adjacent literals that the compiler
# joins into one.
PATTERN = re.compile(r'\b(?:L|QM_TR_NOOP)\(((?:\s*"(?:[^"\\]|\\.)*")+)\s*\)')
PART = re.compile(r'"((?:[^"\\]|\\.)*)"')


def collect():
    texts = set()
    for path in (ROOT / "src").rglob("*.cpp"):
        for m in PATTERN.finditer(path.read_text(encoding="utf-8")):
            literal = "".join(PART.findall(m.group(1)))
            texts.add(bytes(literal, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8"))
    return sorted(texts)


def update(ts_path, language, texts):
    known = {}
    if ts_path.exists():
        for msg in ET.parse(ts_path).getroot().iter("message"):
            known[msg.findtext("source")] = msg.findtext("translation") or ""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{language}">', "<context>", "    <name>Quillmark</name>"]
    for text in texts:
        translation = known.get(text, "")
        state = "" if translation else ' type="unfinished"'
        lines += ["    <message>", f"        <source>{html.escape(text, quote=False)}</source>",
                  f"        <translation{state}>{html.escape(translation, quote=False)}</translation>",
                  "    </message>"]
    lines += ["</context>", "</TS>", ""]
    ts_path.write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    texts = collect()
    for ts in sorted((ROOT / "resources" / "translations").glob("quillmark_*.ts")):
        update(ts, ts.stem.split("_", 1)[1], texts)
        print(f"{ts.relative_to(ROOT)}: {len(texts)} texts")
