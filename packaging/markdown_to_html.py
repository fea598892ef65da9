#!/usr/bin/env python3
"""Renders a Markdown page of the documentation (docs/manual.md) as a standalone HTML
page: tables and code blocks kept, links to the other pages (.md) pointed at their HTML.

    markdown_to_html.py INPUT.md OUTPUT.html TITLE
"""
import html
import re
import sys

import markdown

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
body {{ font-family: sans-serif; max-width: 60em; margin: 2em auto; padding: 0 1em; line-height: 1.45; }}
table {{ border-collapse: collapse; }}
td, th {{ border: 1px solid #aaa; padding: 0.25em 0.5em; vertical-align: top; }}
code, pre {{ background: #f3f3f3; }}
pre {{ padding: 0.5em; overflow-x: auto; }}
img {{ max-width: 100%; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""


def main():
    source, target, title = sys.argv[1:4]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    # Links between the pages: "performance.md" becomes "performance.html".
    text = re.sub(r"]\(([A-Za-z0-9_.-]+)\.md(#[^)]*)?\)", r"](\1.html\2)", text)
    body = markdown.markdown(text, extensions=["tables", "fenced_code"], output_format="html")
    with open(target, "w", encoding="utf-8") as f:
        f.write(PAGE.format(title=html.escape(title), body=body))


if __name__ == "__main__":
    main()
