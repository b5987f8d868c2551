"""Writes, from the project's copy of the IFC schema, what the schema alone
decides about every entity, as a C++ table for the tests: whether it is
abstract, its explicit attributes (inherited first) with their optionality,
the attributes that hold plain values (texts, numbers, booleans,
enumerations, defined types and lists of them; not references nor selects),
in that order, and its inverse attributes (inherited first). Each row holds
plain texts (names apart by spaces, an optional attribute marked by a
trailing "?"), so the table is data rather than code to compile.

usage: schema_facts.py <schema.json> <output.inc>
"""
import json
import sys


def main(schema_path, output_path):
    schema = json.load(open(schema_path))
    entities = {e['name']: e for e in schema['entities']}
    enumerations = {e['name'] for e in schema['enumerations']}
    selects = {s['name'] for s in schema['selects']}
    types = {t['name']: t['type'] for t in schema['types']}

    def holds_plain_values(spec):
        if 'simple' in spec:
            return True
        if 'aggregate' in spec:
            return holds_plain_values(spec['of'])
        named = spec['named']
        if named in enumerations:
            return True
        if named in types:
            return holds_plain_values(types[named])
        if named in selects or named in entities:
            return False
        raise SystemExit('unknown type ' + named)

    def chain(entity):
        bases = []
        while entity:
            bases.append(entity)
            entity = entities.get(entity['supertype'])
        return list(reversed(bases))

    def text(names):
        return '"%s"' % ' '.join(names)

    rows = []
    for entity in schema['entities']:
        attributes, listed, inverses = [], [], []
        for declaring in chain(entity):
            for attribute in declaring['attributes']:
                attributes.append(attribute['name'] + ('?' if attribute['optional'] else ''))
                if holds_plain_values(attribute['type']):
                    listed.append(attribute['name'])
            inverses += [inverse['name'] for inverse in declaring.get('inverses', [])]
        rows.append('{"%s", %s, %s, %s, %s},' % (entity['name'], 'true' if entity['abstract'] else 'false',
                                                text(attributes), text(listed), text(inverses)))
    with open(output_path, 'w') as out:
        out.write('// Written by schema_facts.py from the schema; do not edit.\n')
        out.write('\n'.join(rows) + '\n')


if __name__ == '__main__':
    main(*sys.argv[1:])
