"""Writing generated files: deterministic, and only when their text changed,
so that an unchanged class is never rebuilt."""

from pathlib import Path

BANNER = "// Generated from the IFC 4.3 schema by the project's code generator. Do not edit.\n"


class Output:
    """Writes below `root`; with `dry_run` it only records the names it would write."""

    def __init__(self, root, dry_run=False):
        self.root = Path(root)
        self.dry_run = dry_run
        self.written = []

    def write(self, relative, text):
        path = self.root / relative
        self.written.append(relative)
        if self.dry_run or (path.exists() and path.read_text() == text):
            return
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def header_prelude(includes, system=()):
    lines = [BANNER, "#pragma once\n"]
    lines += [f"#include <{h}>" for h in system]
    if system:
        lines.append("")
    lines += [f'#include "{h}"' for h in includes]
    return "\n".join(lines) + "\n"


def source_prelude(includes):
    return "\n".join([BANNER] + [f'#include "{h}"' for h in includes]) + "\n"


def namespace_block(namespace, lines):
    body = "\n".join(lines)
    return f"\nnamespace {namespace} {{\n\n{body}\n\n}}  // namespace {namespace}\n"


def forward_declarations(classes):
    """Forward declarations of (namespace, class) pairs, one block per namespace."""
    by_namespace = {}
    for namespace, cls in classes:
        by_namespace.setdefault(namespace, set()).add(f"class {cls};")
    return "".join(namespace_block(ns, sorted(by_namespace[ns])) for ns in sorted(by_namespace))
