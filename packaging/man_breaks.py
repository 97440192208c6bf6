#!/usr/bin/env python3
"""Marks where a manual page's Japanese text may break across lines.

groff breaks lines only at spaces, which Japanese text does not have: every
line of it would overflow the terminal. This puts groff's zero-width break
point (\\:) between two Japanese characters in the text, but not before a
closing mark (、。）」) nor after an opening one (（「), and sets the page
left-aligned, as Japanese is set.

    man_breaks.py IN OUT
"""
import re
import sys

WIDE = "\u3000-\u30ff\u3400-\u9fff\uff00-\uffef"
NO_BREAK_BEFORE = "、。，．）」』：！？ー"
NO_BREAK_AFTER = "（「『"
BREAK = re.compile(
    "([%s])(?<![%s])(?=[%s])(?![%s])" % (WIDE, NO_BREAK_AFTER, WIDE, NO_BREAK_BEFORE))
# Requests whose arguments are text set in the page.
TEXT_REQUESTS = (".B ", ".I ", ".BR ", ".RB ", ".BI ", ".IB ", ".IR ", ".RI ")


def main():
    source, target = sys.argv[1:3]
    with open(source, encoding="utf-8") as page:
        lines = page.read().split("\n")
    out = []
    for line in lines:
        text = not line.startswith((".", "'")) or line.startswith(TEXT_REQUESTS)
        out.append(BREAK.sub(r"\1\\:", line) if text else line)
        if line.startswith(".TH "):
            out.append(".ad l")
    with open(target, "w", encoding="utf-8") as page:
        page.write("\n".join(out))


main()
