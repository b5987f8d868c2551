"""Writes, from the project's copy of the IFC schema, a C++ header of tables
that the tests hold the generated classes of some modules against: each
entity of those modules with its module, layer, abstractness and chain of
supertypes; each attribute it declares with the kind of value it holds
(followed through defined types), its optionality, its enumerators, whether
its type has a quantity presentation, and, for references, a class that fits
and one that does not; each inverse attribute; and a visitor that records the
IFC names of the classes it is walked through.

usage: schema_class_tables.py <schema.json> <modules.tsv> <measures.tsv> <output.h> Layer/Module ... [-IfcName ...]
"""
import json
import sys

# Objects of these classes are tried, in order, as the foreign object of a
# reference: the first that fits neither the attribute's class nor any
# alternative of its select is taken.
FOREIGN_CANDIDATES = ['IfcRelSequence', 'IfcCartesianPoint', 'IfcWall', 'IfcMaterial']


def read_modules(path):
    modules = {}
    with open(path) as table:
        for line in table:
            if line.startswith('#') or not line.strip():
                continue
            cells = line.rstrip('\n').split('\t')
            if cells[1] == 'entity':
                modules[cells[0]] = (cells[2], cells[3])
    return modules


def read_measures(path):
    presented, without = set(), set()
    with open(path) as table:
        for line in table:
            if line.startswith('#') or not line.strip():
                continue
            cells = line.rstrip('\n').split('\t')
            if cells[0] == 'attribute':
                without.add(cells[1])
            else:
                presented.add(cells[0])
    return presented, without


class Schema:
    def __init__(self, data):
        self.entities = {e['name']: e for e in data['entities']}
        self.enumerations = {e['name']: e['items'] for e in data['enumerations']}
        self.selects = {s['name']: s['items'] for s in data['selects']}
        self.types = {t['name']: t['type'] for t in data['types']}
        self.order = [e['name'] for e in data['entities']]

    def chain(self, name):
        result = []
        while name:
            result.append(name)
            name = self.entities[name].get('supertype')
        return result

    def is_subtype(self, name, of):
        return of in self.chain(name)

    def concrete_below(self, name):
        """The first creatable entity of the subtree, in schema order."""
        if not self.entities[name]['abstract']:
            return name
        for other in self.order:
            if not self.entities[other]['abstract'] and self.is_subtype(other, name):
                return other
        return None

    def select_entities(self, name):
        """Every entity an entity select can hold, nested selects followed."""
        found = []
        for item in self.selects[name]:
            if item in self.entities:
                found.append(item)
            elif item in self.selects:
                found.extend(self.select_entities(item))
        return found

    def fits(self, candidate, named):
        if named in self.entities:
            return self.is_subtype(candidate, named)
        return any(self.is_subtype(candidate, e) for e in self.select_entities(named))

    def resolve(self, t, presented):
        """(kind, named type, measure presented) of a value type."""
        measure = False
        while True:
            if 'simple' in t:
                kind = {'STRING': 'Text', 'REAL': 'Real', 'NUMBER': 'Real', 'INTEGER': 'Integer',
                        'BOOLEAN': 'Boolean', 'LOGICAL': 'Logical', 'BINARY': 'Binary'}[t['simple']]
                return kind, None, measure
            if 'aggregate' in t:
                inner, named, inner_measure = self.resolve(t['of'], presented)
                return 'ListOf' + inner, named, inner_measure
            named = t['named']
            if named in presented:
                measure = True
            if named in self.entities:
                return 'Entity', named, False
            if named in self.enumerations:
                return 'Enumeration', named, False
            if named in self.selects:
                return ('EntitySelect' if len(self.select_entities(named)) == len(self.selects[named]) else 'Select'), named, False
            t = self.types[named]


def cxx_string(text):
    return '"%s"' % text


def main(schema_path, modules_path, measures_path, output_path, *selection):
    schema = Schema(json.load(open(schema_path)))
    modules = read_modules(modules_path)
    presented, without = read_measures(measures_path)
    wanted_modules = {s for s in selection if not s.startswith('-')}
    left_out = {s[1:] for s in selection if s.startswith('-')}
    classes = [name for name in schema.order
               if name in modules and '/'.join(modules[name]) in wanted_modules and name not in left_out]

    class_rows, attribute_rows, inverse_rows = [], [], []
    visited = set()
    for name in classes:
        entity = schema.entities[name]
        layer, module = modules[name]
        chain = schema.chain(name)
        visited.update(chain)
        class_rows.append('{%s, %s, %s, %s, {%s}},' % (
            cxx_string(name), cxx_string(layer), cxx_string(module), 'true' if entity['abstract'] else 'false',
            ', '.join(cxx_string(c) for c in chain)))
        on = schema.concrete_below(name)
        if on is None:
            continue
        for attribute in entity['attributes']:
            kind, named, measure = schema.resolve(attribute['type'], presented)
            if '%s.%s' % (name, attribute['name']) in without:
                measure = False
            items = schema.enumerations.get(named, []) if kind in ('Enumeration', 'ListOfEnumeration') else []
            fit = foreign = ''
            if kind in ('Entity', 'EntitySelect', 'ListOfEntity', 'ListOfEntitySelect'):
                targets = [named] if named in schema.entities else schema.select_entities(named)
                fit = next((schema.concrete_below(t) for t in targets if schema.concrete_below(t)), '')
                foreign = next(c for c in FOREIGN_CANDIDATES if not schema.fits(c, named))
            attribute_rows.append('{%s, %s, %s, Kind::%s, %s, %s, {%s}, %s, %s},' % (
                cxx_string(name), cxx_string(on), cxx_string(attribute['name']), kind,
                'true' if attribute['optional'] else 'false', 'true' if measure else 'false',
                ', '.join(cxx_string(i) for i in items), cxx_string(fit), cxx_string(foreign)))
        for inverse in entity.get('inverses', []):
            single = inverse['aggregate'] is None or inverse['hi'] == 1
            inverse_rows.append('{%s, %s, %s, %s},' % (cxx_string(name), cxx_string(on), cxx_string(inverse['name']),
                                                      'true' if single else 'false'))

    def namespace_of(name):
        layer, module = modules[name]
        return 'zol::kx::%s::%s::Kx%s' % (layer.lower(), module.lower().replace(' ', ''), name[3:])

    overrides = '\n'.join('  bool visit(%s const&) override { return note("%s"); }' % (namespace_of(n), n)
                          for n in schema.order if n in visited)

    with open(output_path, 'w') as out:
        out.write('''// Written by schema_class_tables.py from the schema; do not edit.
#pragma once

#include <string>
#include <vector>

#include "KxVisitor.h"

namespace schematables {

/// The kind of value an attribute holds, its type followed through defined types.
enum class Kind { Text, Real, Integer, Boolean, Logical, Binary, Enumeration, Entity, EntitySelect, Select,
                  ListOfText, ListOfReal, ListOfInteger, ListOfBoolean, ListOfLogical, ListOfBinary, ListOfEnumeration,
                  ListOfEntity, ListOfEntitySelect, ListOfSelect, ListOfListOfReal, ListOfListOfInteger,
                  ListOfListOfEntity, ListOfListOfText, ListOfListOfSelect };

struct SchemaClass {
  char const* ifcName;
  char const* layer;
  char const* module;
  bool abstract;
  std::vector<std::string> chain;  // the class, then its supertypes
};

struct SchemaAttribute {
  char const* declaredBy;
  char const* testedOn;  // the class itself, or its first creatable subtype
  char const* name;
  Kind kind;
  bool optional;
  bool measure;  // its type has a quantity presentation
  std::vector<std::string> enumerators;
  char const* fit;      // a creatable class a reference takes ("" for other kinds)
  char const* foreign;  // a class a reference refuses ("" for other kinds)
};

struct SchemaInverse {
  char const* declaredBy;
  char const* testedOn;
  char const* name;
  bool single;
};

inline std::vector<SchemaClass> const& schemaClasses() {
  static std::vector<SchemaClass> const rows = {
%s
  };
  return rows;
}

inline std::vector<SchemaAttribute> const& schemaAttributes() {
  static std::vector<SchemaAttribute> const rows = {
%s
  };
  return rows;
}

inline std::vector<SchemaInverse> const& schemaInverses() {
  static std::vector<SchemaInverse> const rows = {
%s
  };
  return rows;
}

/// Records the IFC names of the classes a walk visits, KxBase last.
struct ChainRecorder : zol::kx::KxVisitorBase {
  std::vector<std::string> seen;
  bool note(char const* name) {
    seen.emplace_back(name);
    return true;
  }
  void visit(zol::kx::KxBase const&) override { seen.emplace_back("KxBase"); }
%s
};

}  // namespace schematables
''' % ('\n'.join('    ' + r for r in class_rows), '\n'.join('    ' + r for r in attribute_rows),
       '\n'.join('    ' + r for r in inverse_rows), overrides))


if __name__ == '__main__':
    main(*sys.argv[1:])
