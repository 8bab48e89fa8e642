#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""@brief Builds assets/inter-font.ttf, a TrueType (glyf) subset of Debian's Inter.

Debian's fonts-inter ships OpenType/CFF files only, while the calculator wants
a TrueType file. This script subsets Inter-Regular.otf to Latin, punctuation
and the symbols the window can show, converts its cubic CFF outlines to
quadratic glyf outlines, checks that every glyph the window needs is present
and drawn, and writes the OFL text from the Debian package beside the font.

The output is byte-for-byte the same on every run: the head table keeps the
source's timestamps and nothing else depends on the clock.

It needs fontTools, which Debian's python3-fonttools provides for
/usr/bin/python3 (a pyenv or virtualenv python3 usually lacks it):

    /usr/bin/python3 scripts/make-font.py
    /usr/bin/python3 scripts/make-font.py --verify assets/inter-font.ttf
"""

import argparse
import pathlib
import sys
import unicodedata

try:
    from fontTools import subset
    from fontTools.pens.boundsPen import ControlBoundsPen
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import TTFont, newTable
except ImportError:
    sys.exit("make-font.py: fontTools is missing; run it with /usr/bin/python3 "
             "after 'apt-get install python3-fonttools'")

REPO = pathlib.Path(__file__).resolve().parent.parent
SOURCE_FONT = pathlib.Path("/usr/share/fonts/opentype/inter/Inter-Regular.otf")
SOURCE_COPYRIGHT = pathlib.Path("/usr/share/doc/fonts-inter/copyright")
OUTPUT_FONT = REPO / "assets" / "inter-font.ttf"
OUTPUT_LICENCE = REPO / "assets" / "LICENSE-inter-font.txt"
FAMILY = "Inter"

# Largest distance, in font units (2816 per em), between a cubic curve and
# the quadratic splines that replace it: well under a pixel at any size the
# window uses.
MAX_ERR = 1.0

# Every character the window, its display texts and its help dialog can show.
# A font that lacks one of them is rejected.
REQUIRED = (
    "0123456789.-e^!?&:(),=+*/ "
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "\u00d7\u00f7\u221a\u232b\u221e\u2192"
    "\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079"
)

# What the subset keeps beyond REQUIRED, where Inter has it: Basic Latin,
# Latin-1, Latin Extended-A, general punctuation, super- and subscripts, the
# euro sign, arrows and a few mathematical and key symbols.
KEEP_RANGES = (
    (0x0020, 0x007E), (0x00A0, 0x017F), (0x2010, 0x2027), (0x2030, 0x203A),
    (0x2070, 0x209F), (0x20AC, 0x20AC), (0x2190, 0x2199), (0x21B5, 0x21B5),
    (0x2212, 0x2212), (0x2215, 0x2215), (0x2219, 0x221E), (0x2248, 0x2248),
    (0x2260, 0x2260), (0x2264, 0x2265), (0x2326, 0x2326), (0x232B, 0x232B),
    (0x23CE, 0x23CE), (0x03C0, 0x03C0), (0xFFFD, 0xFFFD),
)

# Name records kept: family, style, version, copyright, trademark, designer,
# URLs and the licence notice the OFL asks a modified font to carry.
NAME_IDS = list(range(0, 15))


def describe(code_point):
    """@brief Names one code point for an error message, e.g. "U+221A SQUARE ROOT"."""
    return f"U+{code_point:04X} {unicodedata.name(chr(code_point), '?')}"


def missing_glyphs(font):
    """@brief Lists the required characters the font cannot show.

    @return one description per character that is absent from the cmap or, for
            anything but the space, mapped to a glyph without outlines.
    """
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    missing = []
    for char in REQUIRED:
        name = cmap.get(ord(char))
        if name is None:
            missing.append(describe(ord(char)) + " (not in cmap)")
            continue
        if char == " ":
            continue
        pen = ControlBoundsPen(glyphs)
        glyphs[name].draw(pen)
        if pen.bounds is None:
            missing.append(describe(ord(char)) + " (empty outline)")
    return missing


def subset_font(font):
    """@brief Cuts the font down to KEEP_RANGES and REQUIRED, in place."""
    options = subset.Options()
    options.name_IDs = NAME_IDS
    options.glyph_names = True
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    unicodes = {ord(char) for char in REQUIRED}
    for first, last in KEEP_RANGES:
        unicodes.update(range(first, last + 1))
    subsetter.populate(unicodes=sorted(unicodes))
    subsetter.subset(font)


def cff_to_glyf(font):
    """@brief Replaces the CFF table by quadratic glyf/loca tables, in place.

    @note CFF draws outer contours counter-clockwise and TrueType clockwise,
          so every contour is reversed while it is converted.
    """
    order = font.getGlyphOrder()
    source_glyphs = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        tt_pen = TTGlyphPen(source_glyphs)
        source_glyphs[name].draw(Cu2QuPen(tt_pen, MAX_ERR, reverse_direction=True))
        glyf.glyphs[name] = tt_pen.glyph()
    font["loca"] = newTable("loca")
    font["glyf"] = glyf
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    glyf.compile(font)

    # TrueType left side bearings must equal each glyph's xMin.
    hmtx = font["hmtx"]
    for name, glyph in glyf.glyphs.items():
        glyph.recalcBounds(glyf)
        advance, _ = hmtx[name]
        hmtx[name] = (advance, getattr(glyph, "xMin", 0))

    # Version 1.0 maxp; the point and contour maxima are recalculated on save.
    maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.numGlyphs = len(order)
    maxp.maxZones = 1
    for field in ("maxPoints", "maxContours", "maxCompositePoints",
                  "maxCompositeContours", "maxTwilightPoints", "maxStorage",
                  "maxFunctionDefs", "maxInstructionDefs", "maxStackElements",
                  "maxSizeOfInstructions", "maxComponentDepth"):
        setattr(maxp, field, 0)
    maxp.maxComponentElements = max(
        len(getattr(glyph, "components", ())) for glyph in glyf.glyphs.values())
    font["maxp"] = maxp

    # Format 2 keeps the glyph names, which CFF held before.
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order

    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


def verify(path):
    """@brief Checks a built file: TrueType outlines, family name, glyph coverage.

    @return a list of problems, empty when the file is fit for the window.
    """
    font = TTFont(path)
    problems = []
    if font.sfntVersion != "\x00\x01\x00\x00":
        problems.append(f"sfnt version is {font.sfntVersion!r}, not TrueType")
    if "glyf" not in font or "CFF " in font:
        problems.append("outlines are not in a glyf table")
    family = font["name"].getDebugName(1)
    if family != FAMILY:
        problems.append(f"family is {family!r}, not {FAMILY!r}")
    problems.extend("missing glyph " + m for m in missing_glyphs(font))
    return problems


def unfold_dep5(text):
    """@brief Turns one folded DEP-5 licence body into plain text lines."""
    lines = []
    for line in text.splitlines():
        body = line[1:] if line.startswith(" ") else line
        lines.append("" if body == "." else body)
    return "\n".join(lines).rstrip() + "\n"


def write_licence(copyright_file, output):
    """@brief Copies the OFL-1.1 text and copyright line of the Debian package.

    @note The Debian copyright file is machine-readable (DEP-5): the licence
          text is the indented block after "License: OFL-1.1", with " ." for
          blank lines.
    """
    text = copyright_file.read_text(encoding="utf-8")
    notice = next(line.split(":", 1)[1].strip()
                  for line in text.splitlines() if line.startswith("Copyright:"))
    start = text.index("License: OFL-1.1\n") + len("License: OFL-1.1\n")
    end = text.index("\nLicense:", start)
    output.write_text(
        "SPDX-License-Identifier: OFL-1.1\n\n"
        f"Inter font, Copyright {notice}\n\n"
        "This Font Software is licensed under the SIL Open Font License,\n"
        "Version 1.1, as follows (text from Debian's fonts-inter package,\n"
        "/usr/share/doc/fonts-inter/copyright).\n\n"
        "SIL OPEN FONT LICENSE Version 1.1\n\n"
        + unfold_dep5(text[start:end]),
        encoding="utf-8")


def main():
    """@brief Builds, checks and writes the font and its licence file."""
    parser = argparse.ArgumentParser(
        description="Build assets/inter-font.ttf from Debian's Inter-Regular.otf.")
    parser.add_argument("--source", type=pathlib.Path, default=SOURCE_FONT)
    parser.add_argument("--output", type=pathlib.Path, default=OUTPUT_FONT)
    parser.add_argument("--verify", type=pathlib.Path, metavar="TTF",
                        help="only check an existing file and exit")
    args = parser.parse_args()

    if args.verify:
        problems = verify(args.verify)
        for problem in problems:
            print(f"{args.verify}: {problem}", file=sys.stderr)
        sys.exit(1 if problems else 0)

    font = TTFont(args.source, recalcTimestamp=False)
    if "CFF " not in font:
        sys.exit(f"{args.source} has no CFF outlines to convert")
    missing = missing_glyphs(font)
    if missing:
        sys.exit(f"{args.source} lacks glyphs the window shows:\n  "
                 + "\n  ".join(missing))
    subset_font(font)
    cff_to_glyf(font)
    font.save(args.output, reorderTables=True)

    problems = verify(args.output)
    if problems:
        sys.exit(f"{args.output} is unfit:\n  " + "\n  ".join(problems))
    write_licence(SOURCE_COPYRIGHT, OUTPUT_LICENCE)
    glyph_count = len(TTFont(args.output).getGlyphOrder())
    print(f"wrote {args.output} ({args.output.stat().st_size} bytes, "
          f"{glyph_count} glyphs) and {OUTPUT_LICENCE.name}")


if __name__ == "__main__":
    main()
