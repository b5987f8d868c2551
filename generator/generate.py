#!/usr/bin/env python3
"""Writes the generated classes of the library from the project's schema
description and side tables.

usage: generate.py [--list] <schema.json> <modules.tsv> <hand-written source root> <output dir>

Writes the generated files into the output dir, rewriting only those whose text
changed. With --list it writes nothing and prints the name of every file it
would write (relative to the output dir), one per line: the build system asks
for the list while configuring and runs the generator as a build step."""

import sys

from kxgen.model import Schema
from kxgen.output import Output
from kxgen.hashing import fnv1a
from kxgen import emit_entities, emit_types, emit_registry


def check_hashes(schema):
    """No name the library uses may share the hash of an entity name, or a
    lookup by name could answer for the wrong class."""
    entity_hashes = {fnv1a(name): name for name in schema.entities}
    others = set()
    for entity in schema.entities.values():
        others.update({entity.name.upper(), entity.cls})
        others.update(a.name for a in entity.attributes + entity.inverses)
    for table in (schema.selects, schema.enumerations, schema.types):
        for name, decl in table.items():
            others.update({name, name.upper(), decl.cls})
    for name in sorted(others - set(schema.entities)):
        if fnv1a(name) in entity_hashes:
            raise SystemExit(f"{name} has the hash of {entity_hashes[fnv1a(name)]}")


def main(schema_path, modules_path, hand_written_root, output_dir, list_only=False):
    schema = Schema(schema_path, modules_path)
    check_hashes(schema)
    out = Output(output_dir, dry_run=list_only)
    for decl in schema.types.values():
        emit_types.emit_defined_type(schema, decl, out, hand_written_root)
    for decl in schema.enumerations.values():
        emit_types.emit_enumeration(decl, out, hand_written_root)
    for decl in schema.selects.values():
        emit_types.emit_select(schema, decl, out, hand_written_root)
    for entity in schema.in_index_order():
        emit_entities.emit_entity(schema, entity, out, hand_written_root)
    emit_registry.emit_modules(schema, out)
    emit_registry.emit_forward(schema, out)
    emit_registry.emit_visitors(schema, out)
    emit_registry.emit_registry(schema, out)
    if list_only:
        for relative in out.written:
            print(relative)


if __name__ == "__main__":
    arguments = sys.argv[1:]
    list_only = bool(arguments) and arguments[0] == "--list"
    if list_only:
        arguments = arguments[1:]
    if len(arguments) != 4:
        sys.exit(__doc__)
    main(*arguments, list_only=list_only)
