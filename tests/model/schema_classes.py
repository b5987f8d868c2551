"""Writes, from the project's copy of the IFC schema, a description of every
entity of the named schema modules (and of each further entity named) for the
tests: its chain of bases, whether it is abstract, its own attributes (kind, optionality,
the enumerators of an enumeration, a class that fits no reference of the
attribute) and its inverse attributes; then a visitor that records the class of
every visit along the bases of those entities.

usage: schema_classes.py <schema.json> <modules.tsv> <classes.inc> <visits.inc>
                         <Layer/Module> ... [IfcName ...]
"""
import json
import sys

# Classes a reference is given to see it refused; the first that fits none of
# the attribute's target classes is taken.
FOREIGN_CANDIDATES = ['IfcCartesianPoint', 'IfcProject', 'IfcTelecomAddress']


def read_modules(modules_path):
    modules = {}
    with open(modules_path) as table:
        for line in table:
            if line.startswith('#') or not line.strip():
                continue
            cells = line.rstrip('\n').split('\t')
            modules[cells[0]] = (cells[1], cells[2], cells[3])
    return modules


class Schema:
    def __init__(self, path):
        schema = json.load(open(path))
        self.entities = {e['name']: e for e in schema['entities']}
        self.enumerations = {e['name']: e['items'] for e in schema['enumerations']}
        self.selects = {s['name']: s for s in schema['selects']}
        self.types = {t['name']: t['type'] for t in schema['types']}

    def ancestors(self, name):
        chain = []
        while name:
            chain.append(name)
            name = self.entities[name].get('supertype')
        return chain

    def select_entities(self, name, seen=None):
        seen = seen or set()
        if name in seen:
            return set()
        seen.add(name)
        found = set()
        for item in self.selects[name].get('items', self.selects[name].get('select', [])):
            if item in self.entities:
                found.add(item)
            elif item in self.selects:
                found |= self.select_entities(item, seen)
        return found

    def simple_of(self, named):
        while named in self.types:
            declared = self.types[named]
            if 'simple' in declared:
                return declared['simple']
            if 'named' in declared:
                named = declared['named']
                continue
            return 'AGGREGATE'
        return None

    def kind(self, declared):
        """The attribute kind the tests know, and the classes it refers to."""
        if 'aggregate' in declared:
            inner, targets = self.kind(declared['of'])
            if inner == 'Entity':
                return 'EntityList', targets
            if inner == 'Select' and targets:
                return 'SelectList', targets
            return 'Other', set()
        named = declared.get('named')
        if named in self.entities:
            return 'Entity', {named}
        if named in self.enumerations:
            return 'Enumeration', set()
        if named in self.selects:
            return 'Select', self.select_entities(named)
        simple = self.simple_of(named) if named else declared.get('simple')
        return {'STRING': 'Text', 'REAL': 'Real', 'NUMBER': 'Real', 'INTEGER': 'Integer', 'BOOLEAN': 'Boolean',
                'LOGICAL': 'Logical'}.get(simple, 'Other'), set()

    def foreign(self, targets):
        for candidate in FOREIGN_CANDIDATES:
            if not any(t in self.ancestors(candidate) for t in targets):
                return candidate
        return ''


def main(schema_path, modules_path, classes_path, visits_path, *wanted):
    schema = Schema(schema_path)
    modules = read_modules(modules_path)
    module_names = {w for w in wanted if '/' in w}
    names = {w for w in wanted if '/' not in w}
    chosen = [n for n in sorted(schema.entities)
              if n in names or '%s/%s' % modules[n][1:] in module_names]

    rows = []
    for name in chosen:
        entity = schema.entities[name]
        attributes = []
        for attribute in entity['attributes']:
            kind, targets = schema.kind(attribute['type'])
            items = schema.enumerations.get(attribute['type'].get('named'), [])
            attributes.append('{"%s", Kind::%s, %s, {%s}, "%s"}' % (
                attribute['name'], kind, 'true' if attribute['optional'] else 'false',
                ', '.join('"%s"' % i for i in items), schema.foreign(targets) if targets else ''))
        inverses = ', '.join('"%s"' % i['name'] for i in entity.get('inverses', []))
        module = modules[name][2]
        chain = ', '.join('"%s"' % a for a in schema.ancestors(name))
        rows.append('{"%s", {%s}, %s, "%s", {%s}, {%s}},' % (
            name, chain, 'true' if entity['abstract'] else 'false', module,
            ', '.join(attributes), inverses))
    with open(classes_path, 'w') as out:
        out.write('// Written by schema_classes.py from the schema; do not edit.\n')
        out.write('\n'.join(rows) + '\n')

    visited = sorted({a for n in chosen for a in schema.ancestors(n)})
    with open(visits_path, 'w') as out:
        out.write('// Written by schema_classes.py from the schema; do not edit.\n')
        for name in visited:
            _, layer, module = modules[name]
            space = 'zol::kx::%s::%s' % (layer.lower(), module.lower().replace(' ', ''))
            out.write('bool visit(%s::Kx%s const&) override { return note("%s"); }\n' % (space, name[3:], name))


if __name__ == '__main__':
    main(*sys.argv[1:])
