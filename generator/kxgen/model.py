"""The schema as the generator sees it: entities with their class indices,
modules and attribute kinds, enumerations, selects and defined types."""

import csv
import json
from dataclasses import dataclass, field
from pathlib import Path

# How an attribute is stored; every generated family is written per kind.
TEXT, REAL, INT, BOOL, LOGICAL, BINARY, GUID = "TEXT", "REAL", "INT", "BOOL", "LOGICAL", "BINARY", "GUID"
ENUM, SELECT, REF, REFLIST, REFPAIR, REFGRID, SELLIST = "ENUM", "SELECT", "REF", "REFLIST", "REFPAIR", "REFGRID", "SELLIST"
VALLIST, VALGRID, PAIRLIST, TRIPLIST, IDXLIST, REAL3, POINT, AGGTYPE = (
    "VALLIST", "VALGRID", "PAIRLIST", "TRIPLIST", "IDXLIST", "REAL3", "POINT", "AGGTYPE")
# The storage of the coordinate lists held as math-library points instead of
# pairs or triples of reals (tables/point_list_attributes.tsv).
POINT_LIST_TYPES = {PAIRLIST: "std::vector<zol::math::_2d::Point>", TRIPLIST: "std::vector<zol::math::_3d::Point>"}
PAIR = "PAIR"
INV1, INVSET = "INV1", "INVSET"

SIMPLE_KINDS = {"STRING": TEXT, "REAL": REAL, "NUMBER": REAL, "INTEGER": INT,
                "BOOLEAN": BOOL, "LOGICAL": LOGICAL, "BINARY": BINARY}
SCALAR_CPP = {TEXT: "std::string", REAL: "double", INT: "std::int64_t", BOOL: "bool",
              LOGICAL: "zol::LogicalValue", BINARY: "std::vector<std::uint8_t>", GUID: "zol::Guid"}


def class_name(ifc_name):
    return "Kx" + ifc_name[3:]


@dataclass
class Module:
    layer: str
    name: str

    @property
    def namespace(self):
        return f"zol::kx::{self.layer.lower()}::{self.name.lower().replace(' ', '')}"

    @property
    def folder(self):
        return f"{self.layer}/{self.name}"

    @property
    def with_layer(self):
        return f"{self.layer}.{self.name}"


@dataclass
class Attribute:
    name: str
    kind: str
    optional: bool
    cpp: str                   # the stored C++ type, without the optional wrapper
    target: object = None      # entity, select, enumeration or defined type named
    inverse_for: str = None    # for inverses: the forward attribute
    partners: list = field(default_factory=list)  # for forward attributes: Partner
    presentation: object = None  # the measure type whose unit presents the value
    aggregate: str = None      # SET, LIST, BAG or ARRAY for aggregates of references and selects


@dataclass
class Partner:
    """An inverse attribute that a forward attribute fills: when the object
    holding the forward attribute is a `relationship` and the target a
    `holder`, the target's inverse at `row` of its attribute table names it."""
    relationship: object
    holder: object
    row: int


@dataclass
class Entity:
    name: str
    supertype: object
    abstract: bool
    module: Module
    raw_attributes: list
    raw_inverses: list
    redeclared: list
    subtypes: list = field(default_factory=list)
    first: int = 0
    last: int = 0
    attributes: list = field(default_factory=list)
    inverses: list = field(default_factory=list)

    @property
    def cls(self):
        return class_name(self.name)

    def chain(self):
        """The class and its bases up to the root, nearest first."""
        entity = self
        while entity:
            yield entity
            entity = entity.supertype


@dataclass
class TypeDecl:
    name: str
    module: Module
    items: list = None         # enumerators or select alternatives
    underlying: dict = None    # defined types

    @property
    def cls(self):
        return class_name(self.name)


class Schema:
    def __init__(self, schema_path, modules_path):
        data = json.loads(Path(schema_path).read_text())
        self.schema_id = data["schema"]
        modules = read_modules(modules_path)
        tables = Path(modules_path).parent
        # Per-class departures from the uniform rules, one table each.
        self.point_attributes = {(row[0], row[1]) for row in read_rows(tables / "point_attributes.tsv")}
        self.pair_attributes = {(row[0], row[1]) for row in read_rows(tables / "pair_attributes.tsv")}
        self.point_list_attributes = {(row[0], row[1]) for row in read_rows(tables / "point_list_attributes.tsv")}
        self.second_bases = {row[0]: SecondBase(row[1], row[2] if len(row) > 2 else None)
                             for row in read_rows(tables / "second_bases.tsv")}
        self.representation_kinds = {row[0]: (row[1], row[2])
                                     for row in read_rows(tables / "representation_kinds.tsv")}

        def module_of(name):
            if name not in modules:
                raise SystemExit(f"no module for {name} in {modules_path}")
            return modules[name]

        self.enumerations = {e["name"]: TypeDecl(e["name"], module_of(e["name"]), items=e["items"])
                             for e in data["enumerations"]}
        self.selects = {s["name"]: TypeDecl(s["name"], module_of(s["name"]), items=s["items"])
                        for s in data["selects"]}
        self.types = {t["name"]: TypeDecl(t["name"], module_of(t["name"]), underlying=t["type"])
                      for t in data["types"]}
        self.entities = {}
        for e in data["entities"]:
            self.entities[e["name"]] = Entity(e["name"], e["supertype"], e["abstract"], module_of(e["name"]),
                                              e["attributes"], e.get("inverses", []), e.get("redeclared", []))
        for entity in self.entities.values():
            if entity.supertype:
                entity.supertype = self.entities[entity.supertype]
                entity.supertype.subtypes.append(entity)
        self._number_classes()
        for entity in self.entities.values():
            entity.attributes = [self._attribute(entity, a) for a in entity.raw_attributes]
            entity.inverses = [self._inverse(i) for i in entity.raw_inverses]
        self._link_partners()
        self._link_presentations(Path(modules_path).with_name("measures.tsv"))

    def _link_presentations(self, measures_path):
        """A real attribute whose type is, or is declared as, a measure with a
        unit is presented in that unit, unless the table says it is not."""
        self.measures, no_presentation = read_measures(measures_path)
        for entity in self.entities.values():
            for attribute in entity.attributes:
                if attribute.kind != REAL or f"{entity.name}.{attribute.name}" in no_presentation:
                    continue
                decl = attribute.target
                while decl is not None and decl.name not in self.measures:
                    underlying = getattr(decl, "underlying", None) or {}
                    decl = self.types.get(underlying.get("named"))
                attribute.presentation = decl

    def _link_partners(self):
        """Each inverse partners the forward attribute it names, in the class
        of the relationship's chain that declares it."""
        for holder in self.in_index_order():
            for position, inverse in enumerate(holder.inverses):
                relationship = inverse.target
                forward = next(a for e in relationship.chain() for a in e.attributes if a.name == inverse.inverse_for)
                forward.partners.append(Partner(relationship, holder, len(holder.attributes) + position))

    # Class indices: a pre-order walk of the inheritance forest, roots and
    # subtypes in byte order of their IFC names (Python compares code points,
    # which for ASCII names is byte order with a proper prefix first).
    def _number_classes(self):
        counter = 0

        def walk(entity):
            nonlocal counter
            counter += 1
            entity.first = counter
            for sub in sorted(entity.subtypes, key=lambda e: e.name):
                walk(sub)
            entity.last = counter

        for root in sorted(self.roots(), key=lambda e: e.name):
            walk(root)

    def roots(self):
        return [e for e in self.entities.values() if e.supertype is None]

    def in_index_order(self):
        return sorted(self.entities.values(), key=lambda e: e.first)

    def named(self, name):
        for table in (self.entities, self.selects, self.enumerations, self.types):
            if name in table:
                return table[name]
        raise SystemExit(f"unknown type {name}")

    # --- attribute kinds -------------------------------------------------------

    def value_kind(self, type_expr):
        """Kind of a scalar value type (simple or defined), or None."""
        if "simple" in type_expr:
            return SIMPLE_KINDS[type_expr["simple"]]
        if "named" in type_expr:
            name = type_expr["named"]
            if name == "IfcGloballyUniqueId":
                return GUID
            if name in self.types:
                underlying = self.types[name].underlying
                return None if "aggregate" in underlying else self.value_kind(underlying)
        return None

    def _attribute(self, entity, raw):
        name, optional, t = raw["name"], raw["optional"], raw["type"]
        if (entity.name, name) in self.point_attributes:
            return Attribute(name, POINT, optional, "details::FixedPoint")
        if (entity.name, name) in self.pair_attributes:
            return Attribute(name, PAIR, optional, "details::CoordinatePair")
        kind = self.value_kind(t)
        if kind:
            return Attribute(name, kind, optional, SCALAR_CPP[kind], self._named_or_none(t))
        if "named" in t:
            target = self.named(t["named"])
            if isinstance(target, Entity):
                return Attribute(name, REF, optional, f"std::shared_ptr<{self.qualified(target, entity)}>", target)
            if target.name in self.selects:
                return Attribute(name, SELECT, optional, self.qualified(target, entity), target)
            if target.name in self.enumerations:
                return Attribute(name, ENUM, optional, self.qualified(target, entity), target)
            return Attribute(name, AGGTYPE, optional, self.qualified(target, entity), target)
        attribute = self._aggregate(entity, name, optional, t)
        if (entity.name, name) in self.point_list_attributes:
            if attribute.kind not in POINT_LIST_TYPES:
                raise SystemExit(f"{entity.name}.{name} is no list of coordinate pairs or triples")
            attribute.cpp = POINT_LIST_TYPES[attribute.kind]
        return attribute

    def _aggregate(self, entity, name, optional, t):
        element = t["of"]
        if "aggregate" in element:
            inner = element["of"]
            inner_kind = self.value_kind(inner)
            if inner_kind is None and "named" in inner and inner["named"] in self.entities:
                target = self.entities[inner["named"]]
                cpp = f"std::vector<std::vector<std::shared_ptr<{self.qualified(target, entity)}>>>"
                return Attribute(name, REFGRID, optional, cpp, target)
            fixed = element["lo"] == element["hi"]
            if inner_kind == INT and fixed and element["lo"] == 3:
                return Attribute(name, IDXLIST, optional, "std::vector<details::IndexTriple>")
            if inner_kind == REAL and fixed and element["lo"] == 2:
                return Attribute(name, PAIRLIST, optional, "std::vector<details::CoordinatePair>")
            if inner_kind == REAL and fixed and element["lo"] == 3:
                return Attribute(name, TRIPLIST, optional, "std::vector<details::CoordinateTriple>")
            if inner_kind in (REAL, INT):
                return Attribute(name, VALGRID, optional, f"std::vector<std::vector<{SCALAR_CPP[inner_kind]}>>")
            raise SystemExit(f"unsupported nested aggregate {entity.name}.{name}")
        element_kind = self.value_kind(element)
        if element_kind:
            if element_kind == REAL and t["lo"] == 3 and t["hi"] == 3:
                return Attribute(name, REAL3, True, "std::array<double, 3>")
            return Attribute(name, VALLIST, optional, f"std::vector<{SCALAR_CPP[element_kind]}>")
        target = self.named(element["named"])
        if isinstance(target, Entity):
            pointer = f"std::shared_ptr<{self.qualified(target, entity)}>"
            if t["lo"] == 2 and t["hi"] == 2:
                return Attribute(name, REFPAIR, False, f"std::array<{pointer}, 2>", target)
            return Attribute(name, REFLIST, optional, f"std::vector<{pointer}>", target, aggregate=t["aggregate"])
        if target.name in self.selects:
            return Attribute(name, SELLIST, optional, f"std::vector<{self.qualified(target, entity)}>", target,
                             aggregate=t["aggregate"])
        if target.name in self.types:  # aggregates of aggregate defined types
            return Attribute(name, VALLIST, optional, f"std::vector<{self.qualified(target, entity)}>", target)
        raise SystemExit(f"unsupported aggregate {entity.name}.{name}")

    def _named_or_none(self, t):
        return self.named(t["named"]) if "named" in t else None

    def _inverse(self, raw):
        relationship = self.entities[raw["entity"]]
        single = raw["aggregate"] is None or raw["hi"] == 1
        kind = INV1 if single else INVSET
        return Attribute(raw["name"], kind, True, "", relationship, inverse_for=raw["for"])

    # --- C++ names -------------------------------------------------------------

    @staticmethod
    def qualified(decl, context):
        """The class name of decl as written inside the namespace of context."""
        if decl.module.namespace == context.module.namespace:
            return decl.cls
        return decl.module.namespace.removeprefix("zol::kx::") + "::" + decl.cls


@dataclass
class Measure:
    tag: str          # SiUnit or Unit
    unit: int
    quantity: int
    exponents: list


@dataclass
class SecondBase:
    cls: str
    header: str = None


def read_rows(path):
    """The rows of a tab-separated side table, comment and blank lines left out."""
    with open(path, newline="") as f:
        return [row for row in csv.reader((line for line in f if line.strip() and not line.startswith("#")),
                                          delimiter="\t")]


def read_measures(path):
    """Measure rows by IFC type, and the attributes marked as having no presentation."""
    measures, none = {}, set()
    for row in read_rows(path):
        if row[0] == "attribute":
            none.add(row[1])
        else:
            measures[row[0]] = Measure(row[1], int(row[2]), int(row[3]), [int(x) for x in row[4].split()])
    return measures, none


def read_modules(path):
    return {row[0]: Module(row[2], row[3]) for row in read_rows(path)}
