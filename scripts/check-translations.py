#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a translation of the calculator is unfinished or out of date.

For every language of po/LINGUAS it checks the program's Qt Linguist catalogue
src/gui/i18n/calculator_<lang>.ts and the desktop entry's and metainfo's
gettext catalogue po/<lang>.po. Both are first brought up to date with the
sources in a scratch directory, as a translator's update would (lupdate over
src/gui, its subfolders and the engine's spoken words; xgettext over
po/POTFILES and msgmerge), so that a text added to the sources shows up as
unfinished and a text removed from them as obsolete. Then
every message must have a finished, non-empty translation, and none may be
obsolete, vanished or fuzzy. A catalogue without its language in LINGUAS, or a
language without both catalogues, is a finding too.

    check-translations.py SOURCE_DIR LUPDATE XGETTEXT MSGMERGE MSGFMT

Prints each finding and exits 1 when there is any, 0 otherwise.
"""

import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def languages(source_dir):
    """The languages of po/LINGUAS, in order."""
    lines = (source_dir / "po" / "LINGUAS").read_text(encoding="utf-8").splitlines()
    return [word for line in lines if not line.startswith("#") for word in line.split()]


def check_ts(path, language):
    """Findings in one .ts file that lupdate has just brought up to date."""
    findings = []
    root = ElementTree.parse(path).getroot()
    if root.get("language") != language:
        findings.append(f"{path.name}: language is {root.get('language')!r}, not {language!r}")
    for context in root.iter("context"):
        context_name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            where = f"{path.name}: {context_name}: {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind:
                findings.append(f"{where} is {kind}")
            elif not "".join(translation.itertext()).strip():
                findings.append(f"{where} has an empty translation")
    return findings


def check_po(path, merged, msgfmt):
    """Findings in one .po file, merged with the sources' current template."""
    findings = []
    for name, text in ((path.name, path.read_text(encoding="utf-8")),
                       (f"{path.name} (merged with the sources)",
                        merged.read_text(encoding="utf-8"))):
        entries = text.split("\n\n")
        for entry in entries:
            lines = entry.strip().splitlines()
            msgid = next((line for line in lines if line.startswith("msgid ")), "")
            if any(line.startswith("#~") for line in lines):
                findings.append(f"{name}: obsolete entry {entry.strip()!r}")
            elif any(line.startswith("#,") and "fuzzy" in line for line in lines):
                if msgid != 'msgid ""':
                    findings.append(f"{name}: fuzzy {msgid}")
            elif msgid and msgid != 'msgid ""' and lines[-1] == 'msgstr ""':
                findings.append(f"{name}: untranslated {msgid}")
    result = subprocess.run([msgfmt, "--check", "-o", "/dev/null", str(path)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        findings.append(f"{path.name}: msgfmt --check: {result.stderr.strip()}")
    return findings


def main(source_dir, lupdate, xgettext, msgmerge, msgfmt):
    """Checks every catalogue; returns the exit status."""
    source_dir = pathlib.Path(source_dir)
    langs = languages(source_dir)
    ts_dir = source_dir / "src" / "gui" / "i18n"
    po_dir = source_dir / "po"
    findings = []
    for stray in sorted(ts_dir.glob("calculator_*.ts")):
        if stray.stem.removeprefix("calculator_") not in langs:
            findings.append(f"{stray.name}: its language is not in po/LINGUAS")
    for stray in sorted(po_dir.glob("*.po")):
        if stray.stem not in langs:
            findings.append(f"{stray.name}: its language is not in po/LINGUAS")

    # The window's sources, its platform folder included, and the engine's spoken words,
    # of display texts and of the history's calculations.
    gui_sources = sorted(str(p) for p in (source_dir / "src" / "gui").rglob("*")
                         if p.suffix in (".cpp", ".h"))
    gui_sources.append(str(source_dir / "src" / "engine" / "spoken_text.h"))
    gui_sources.append(str(source_dir / "src" / "engine" / "history.h"))
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        template = scratch / "calculator.pot"
        subprocess.run([xgettext, "--no-location", "--from-code=UTF-8", "-o", str(template),
                        "--files-from=po/POTFILES"], cwd=source_dir, check=True)
        for lang in langs:
            ts = ts_dir / f"calculator_{lang}.ts"
            po = po_dir / f"{lang}.po"
            for missing in (p for p in (ts, po) if not p.exists()):
                findings.append(f"{missing.name}: missing for the language {lang} of po/LINGUAS")
            if ts.exists():
                updated = scratch / ts.name
                updated.write_bytes(ts.read_bytes())
                # The same options as the build's update_translations (src/gui/CMakeLists.txt).
                subprocess.run([lupdate, "-silent", "-locations", "none", "-no-ui-lines",
                                "-tr-function-alias", "QT_TRANSLATE_NOOP+=spoken_word",
                                "-I", str(source_dir / "src"), *gui_sources, "-ts", str(updated)],
                               check=True, stdout=subprocess.DEVNULL)
                findings += check_ts(updated, lang)
            if po.exists():
                merged = scratch / po.name
                subprocess.run([msgmerge, "--quiet", "--no-fuzzy-matching", "--no-location",
                                "-o", str(merged), str(po), str(template)], check=True)
                findings += check_po(po, merged, msgfmt)
    for finding in findings:
        print(f"FAIL: {finding}")
    if findings:
        print(f"{len(findings)} translation finding(s); see README.md, \"Translations\"")
        return 1
    print(f"every catalogue of {', '.join(langs)} is complete and up to date")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
