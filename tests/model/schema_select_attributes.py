"""Writes, from the project's copy of the IFC schema, every explicit attribute
(inherited ones included) of every concrete entity whose type is a single
select, with its optionality and one value that the select takes: an object
of the first concrete class that fits one of its entity alternatives, or a
number, text or truth value carrying the IFC type name of a value
alternative, whichever alternative comes first (nested selects are followed).

usage: schema_select_attributes.py <schema.json> <output.inc>

Each row: {"IfcEntity", "Attribute", optional, "kind", "what"}, where kind is
entity (what: the class to make), real, integer, text, bool or logical (what:
the IFC type name the value carries).
"""
import json
import sys


def main(schema_path, output_path):
    schema = json.load(open(schema_path))
    entities = {e['name']: e for e in schema['entities']}
    selects = {s['name']: s['items'] for s in schema['selects']}
    types = {t['name']: t['type'] for t in schema['types']}
    subtypes = {}
    for entity in schema['entities']:
        subtypes.setdefault(entity['supertype'], []).append(entity['name'])

    def first_concrete(name):
        if not entities[name]['abstract']:
            return name
        for sub in subtypes.get(name, []):
            found = first_concrete(sub)
            if found:
                return found
        return None

    simple_kinds = {'REAL': 'real', 'NUMBER': 'real', 'INTEGER': 'integer', 'STRING': 'text',
                    'BOOLEAN': 'bool', 'LOGICAL': 'logical'}

    def value_kind(name):
        spec = types[name]
        while 'named' in spec and spec['named'] in types:
            spec = types[spec['named']]
        return simple_kinds.get(spec.get('simple'))

    def candidate(select):
        for item in selects[select]:
            if item in entities:
                found = first_concrete(item)
                if found:
                    return 'entity', found
            elif item in selects:
                found = candidate(item)
                if found:
                    return found
            elif item in types and value_kind(item):
                return value_kind(item), item
        return None

    def chain(entity):
        bases = []
        while entity:
            bases.append(entity)
            entity = entities.get(entity['supertype'])
        return list(reversed(bases))

    rows = []
    for entity in schema['entities']:
        if entity['abstract']:
            continue
        for declaring in chain(entity):
            for attribute in declaring['attributes']:
                named = attribute['type'].get('named')
                if named not in selects:
                    continue
                kind, what = candidate(named)
                rows.append('{"%s", "%s", %s, "%s", "%s"},' % (
                    entity['name'], attribute['name'], 'true' if attribute['optional'] else 'false', kind, what))
    with open(output_path, 'w') as out:
        out.write('// Written by schema_select_attributes.py from the schema; do not edit.\n')
        out.write('\n'.join(rows) + '\n')


if __name__ == '__main__':
    main(*sys.argv[1:])
