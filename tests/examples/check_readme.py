"""Checks that the README shows every example program as it is.

Each example's source is shown in the README in a fenced ```cpp block whose
preceding line is exactly the marker `<!-- examples/<name>/main.cpp -->`.
The block's lines, each ended by a newline, must be the file byte for byte,
and every examples/*/main.cpp must be shown at least once. Prints what is
wrong and exits non-zero; prints one line and exits zero otherwise.

    python3 check_readme.py <README.md> <source root>
"""

import difflib
import pathlib
import re
import sys

MARKER = re.compile(r"^<!-- (examples/[^ ]+) -->$")
OPENING = "```cpp"
CLOSING = "```"


def shown_blocks(readme_lines):
    """The blocks the README shows under a marker: (path, text, line number
    of the marker), or a problem text in place of the text."""
    blocks = []
    for index, line in enumerate(readme_lines):
        match = MARKER.match(line)
        if not match:
            continue
        path = match.group(1)
        if index + 1 >= len(readme_lines) or readme_lines[index + 1] != OPENING:
            blocks.append((path, None, index + 1, f"the line after the marker is not {OPENING}"))
            continue
        body = []
        for inner in readme_lines[index + 2:]:
            if inner == CLOSING:
                break
            body.append(inner)
        else:
            blocks.append((path, None, index + 1, "the block is not closed"))
            continue
        blocks.append((path, "".join(text + "\n" for text in body), index + 1, None))
    return blocks


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    readme = pathlib.Path(sys.argv[1])
    root = pathlib.Path(sys.argv[2])
    # Split on newlines alone, so that a carriage return the README holds
    # shows as a difference instead of being read past.
    readme_lines = readme.read_bytes().decode("utf-8").split("\n")
    examples = sorted(p.relative_to(root).as_posix() for p in root.glob("examples/*/main.cpp"))
    problems = []
    shown = set()
    marked = set()
    for path, text, line, problem in shown_blocks(readme_lines):
        marked.add(path)
        where = f"{readme.name}:{line}: {path}"
        if problem:
            problems.append(f"{where}: {problem}")
            continue
        source = root / path
        if not source.is_file():
            problems.append(f"{where}: no such example file")
            continue
        actual = source.read_bytes().decode("utf-8")
        if text != actual:
            diff = difflib.unified_diff(actual.splitlines(True), text.splitlines(True),
                                        fromfile=path, tofile=f"{readme.name}:{line}")
            problems.append(f"{where}: the block differs from the file\n" + "".join(diff))
            continue
        shown.add(path)
    for path in examples:
        if path not in marked:
            problems.append(f"{readme.name}: {path} is not shown (a ```cpp block after <!-- {path} -->)")
    if not examples:
        problems.append(f"no examples/*/main.cpp under {root}")
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{readme.name} shows {len(examples)} example programs as they are")
    return 0


if __name__ == "__main__":
    sys.exit(main())
