"""Writes, from the project's copy of the IFC schema, the enumeration-typed
attributes that every creatable domain-layer entity (and each further entity
named) declares, with the enumerators the schema gives them, as a C++ table
for the tests.

usage: schema_enumerations.py <schema.json> <modules.tsv> <output.inc> [IfcName ...]
"""
import json
import sys


def domain_entities(modules_path):
    names = set()
    with open(modules_path) as table:
        for line in table:
            if line.startswith('#') or not line.strip():
                continue
            cells = line.rstrip('\n').split('\t')
            if cells[1] == 'entity' and cells[2] == 'Domain':
                names.add(cells[0])
    return names


def main(schema_path, modules_path, output_path, *further):
    schema = json.load(open(schema_path))
    enumerations = {e['name']: e['items'] for e in schema['enumerations']}
    wanted = domain_entities(modules_path) | set(further)
    rows = []
    for entity in schema['entities']:
        if entity['name'] not in wanted or entity['abstract']:
            continue
        for attribute in entity['attributes']:
            named = attribute['type'].get('named')
            if named in enumerations:
                items = ', '.join('"%s"' % item for item in enumerations[named])
                rows.append('{"%s", "%s", {%s}},' % (entity['name'], attribute['name'], items))
    with open(output_path, 'w') as out:
        out.write('// Written by schema_enumerations.py from the schema; do not edit.\n')
        out.write('\n'.join(rows) + '\n')


if __name__ == '__main__':
    main(*sys.argv[1:])
