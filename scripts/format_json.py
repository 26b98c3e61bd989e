#!/usr/bin/env python3
"""Lays out the game's scene and template files the one way they are kept in: a value that fits in 110
columns stays on one line (so vectors and small objects read at a glance), a longer one opens up with
one member or element per line. Comment lines at the top of a file are kept.

    scripts/format_json.py FILE...          rewrite the files in place
    scripts/format_json.py --check FILE...  list the files that differ, exit 1 if any
"""
import json
import sys

WIDTH = 110


def one_line(value):
    return json.dumps(value, separators=(", ", ": "), ensure_ascii=False)


def layout(value, indent):
    text = one_line(value)
    if indent + len(text) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return text
    inner = " " * (indent + 2)
    if isinstance(value, list):
        lines = [inner + layout(element, indent + 2) for element in value]
        return "[\n" + ",\n".join(lines) + "\n" + " " * indent + "]"
    lines = [inner + json.dumps(key, ensure_ascii=False) + ": " + layout(member, indent + 2)
             for key, member in value.items()]
    return "{\n" + ",\n".join(lines) + "\n" + " " * indent + "}"


def formatted(text):
    lines = text.splitlines()
    header = []
    while lines and lines[0].lstrip().startswith("//"):
        header.append(lines.pop(0).rstrip())
    body = json.loads("\n".join(lines))
    return "\n".join(header + [layout(body, 0)]) + "\n"


def main(arguments):
    check = arguments[:1] == ["--check"]
    files = arguments[1:] if check else arguments
    differing = []
    for name in files:
        with open(name, encoding="utf-8") as file:
            text = file.read()
        wanted = formatted(text)
        if wanted == text:
            continue
        differing.append(name)
        if not check:
            with open(name, "w", encoding="utf-8") as file:
                file.write(wanted)
    if check and differing:
        print("not in the layout of scripts/format_json.py (run it on them): " + " ".join(differing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
