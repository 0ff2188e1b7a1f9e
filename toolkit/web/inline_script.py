#!/usr/bin/env python3
"""Writes the page with its program's script inside it: the script tag `<script src="NAME">` of
PAGE replaced by the script's text. The page then runs the script as soon as its parser reaches
it, without a request of its own or a wait for one.

    inline_script.py PAGE SCRIPT OUT
"""
import os
import re
import sys


def main():
    page_path, script_path, out = sys.argv[1:4]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    tag = '<script src="%s"></script>' % os.path.basename(script_path)
    if page.count(tag) != 1:
        sys.exit("%s: no single %s to put the script in" % (page_path, tag))
    # Inside a script element the parser ends the script at these, whatever the JavaScript means.
    if re.search(r"</script|<!--", script, re.IGNORECASE):
        sys.exit("%s: holds text that would end the page's script early" % script_path)
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write(page.replace(tag, "<script>" + script.rstrip("\n") + "</script>"))
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
