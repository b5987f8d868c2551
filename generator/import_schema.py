#!/usr/bin/env python3
"""Read the IFC 4.3 EXPRESS schema and write the schema facts the generator uses.

Usage: import_schema.py IFC4X3.exp OUT.json

The output keeps the schema's own order everywhere (entities, attributes,
inverses, enumeration items, select alternatives): generated code depends on
that order, so nothing is ever re-sorted here. The importer refuses any other
schema release and checks the facts it extracted against known counts, so a
changed or misread schema fails loudly instead of producing different classes.
"""
import json
import re
import sys
from collections import Counter

SCHEMA_ID = "IFC4X3_DEV_73740fe4"

SIMPLE_TYPES = {"REAL", "INTEGER", "NUMBER", "STRING", "BOOLEAN", "LOGICAL", "BINARY"}
AGGREGATES = {"LIST", "SET", "ARRAY", "BAG"}
ENTITY_SECTIONS = {"DERIVE", "INVERSE", "UNIQUE", "WHERE", "END_ENTITY"}

# Words, numbers and single characters are all the reader needs; string
# literals stay whole so that a ';' inside one never ends a declaration.
TOKEN = re.compile(r"'(?:[^']|'')*'|\w+|\S")


class SchemaError(Exception):
    pass


def tokenize(text):
    text = re.sub(r"\(\*.*?\*\)", " ", text, flags=re.DOTALL)  # block comments
    text = re.sub(r"--[^\n]*", " ", text)                      # line comments
    return TOKEN.findall(text)


class Reader:
    """Walks the token list; each read_* method consumes one construct."""

    def __init__(self, tokens):
        self.tokens = tokens
        self.pos = 0
        self.where = "schema header"  # named in error messages

    def peek(self, ahead=0):
        index = self.pos + ahead
        return self.tokens[index] if index < len(self.tokens) else None

    def next(self):
        if self.pos == len(self.tokens):
            raise SchemaError(f"{self.where}: unexpected end of file")
        self.pos += 1
        return self.tokens[self.pos - 1]

    def expect(self, *wanted):
        token = self.next()
        if token not in wanted:
            raise SchemaError(f"{self.where}: expected {' or '.join(wanted)}, found {token!r}")
        return token

    def accept(self, word):
        if self.peek() == word:
            self.pos += 1
            return True
        return False

    def skip_past(self, word):
        while self.next() != word:
            pass

    def skip_parens(self):
        self.expect("(")
        depth = 1
        while depth:
            token = self.next()
            depth += {"(": 1, ")": -1}.get(token, 0)

    def read_names(self):
        """'(' Name { ',' Name } ')' in file order."""
        self.expect("(")
        names = [self.next()]
        while self.accept(","):
            names.append(self.next())
        self.expect(")")
        return names

    def read_bounds(self):
        """'[' lo ':' hi ']' OF, with None for an open upper bound '?'."""
        self.expect("[")
        lo = int(self.next())
        self.expect(":")
        hi = self.next()
        self.expect("]")
        self.expect("OF")
        return lo, None if hi == "?" else int(hi)

    def read_type(self):
        word = self.next()
        if word in AGGREGATES:
            lo, hi = self.read_bounds()
            unique = self.accept("UNIQUE")
            return {"aggregate": word, "lo": lo, "hi": hi, "unique": unique,
                    "of": self.read_type()}
        if word in SIMPLE_TYPES:
            result = {"simple": word}
            if word in ("STRING", "BINARY") and self.accept("("):
                result["width"] = int(self.next())
                self.expect(")")
                if self.accept("FIXED"):
                    result["fixed"] = True
            return result
        if not re.fullmatch(r"[A-Za-z_]\w*", word):
            raise SchemaError(f"{self.where}: expected a type, found {word!r}")
        return {"named": word}

    def read_entity(self):
        entity = {"name": self.next(), "supertype": None, "abstract": False}
        # Header: [ABSTRACT] [SUPERTYPE [OF (...)]] [SUBTYPE OF (X)] ';'
        while not self.accept(";"):
            word = self.next()
            if word == "ABSTRACT":
                entity["abstract"] = True
            elif word == "SUPERTYPE":
                if self.accept("OF"):
                    self.skip_parens()
            elif word == "SUBTYPE":
                self.expect("OF")
                (entity["supertype"],) = self.read_names()
            else:
                raise SchemaError(f"{self.where}: unexpected {word!r} in header")

        entity["attributes"] = []
        while self.peek() not in ENTITY_SECTIONS:
            name = self.next()
            self.expect(":")
            optional = self.accept("OPTIONAL")
            entity["attributes"].append(
                {"name": name, "type": self.read_type(), "optional": optional})
            self.expect(";")

        redeclared = []
        if self.accept("DERIVE"):
            while self.peek() not in ENTITY_SECTIONS:
                # SELF\IfcX.Attr redeclares an inherited attribute; plain
                # derived attributes are not stored and are skipped.
                if self.peek() == "SELF" and self.peek(1) == "\\":
                    redeclared.append(self.peek(4))
                self.skip_past(";")
        if redeclared:
            entity["redeclared"] = redeclared

        inverses = []
        if self.accept("INVERSE"):
            while self.peek() not in ENTITY_SECTIONS:
                inverse = {"name": self.next()}
                self.expect(":")
                aggregate = lo = hi = None
                if self.peek() in ("SET", "BAG"):
                    aggregate = self.next()
                    lo, hi = self.read_bounds()
                inverse["entity"] = self.next()
                self.expect("FOR")
                inverse["for"] = self.next()
                self.expect(";")
                inverse.update(aggregate=aggregate, lo=lo, hi=hi)
                inverses.append(inverse)
        if inverses:
            entity["inverses"] = inverses

        self.skip_past("END_ENTITY")  # UNIQUE and WHERE rules are not needed
        self.expect(";")
        return entity

    def read_schema(self):
        self.expect("SCHEMA")
        schema = {"schema": self.next(), "entities": [], "enumerations": [],
                  "selects": [], "types": []}
        self.expect(";")
        while not self.accept("END_SCHEMA"):
            word = self.next()
            self.where = f"{word} {self.peek()}"
            if word == "ENTITY":
                schema["entities"].append(self.read_entity())
            elif word == "TYPE":
                name = self.next()
                self.expect("=")
                if self.accept("ENUMERATION"):
                    self.expect("OF")
                    schema["enumerations"].append({"name": name, "items": self.read_names()})
                elif self.accept("SELECT"):
                    schema["selects"].append({"name": name, "items": self.read_names()})
                else:
                    schema["types"].append({"name": name, "type": self.read_type()})
                self.skip_past("END_TYPE")
                self.expect(";")
            elif word in ("FUNCTION", "RULE"):
                self.skip_past("END_" + word)
                self.expect(";")
            else:
                raise SchemaError(f"{self.where}: unexpected {word!r} at top level")
        return schema


def measured_facts(schema):
    """The counts and spot values that the expected table below pins down."""
    entities = schema["entities"]
    by_name = {e["name"]: e for e in entities}
    parents = {e["supertype"] for e in entities}

    def depth(entity):
        parent = by_name.get(entity["supertype"])
        return 0 if parent is None else 1 + depth(parent)

    def members(entity, part):
        return [m["name"] for m in by_name.get(entity, {}).get(part, [])]

    def order_of(items, *names):
        return [i for i in items if i in names]

    inverses = [i for e in entities for i in e.get("inverses", [])]
    single = [i for i in inverses if i["aggregate"] is None or i["hi"] == 1]
    # Split each enumeration into its own values and the trailing
    # USERDEFINED/NOTDEFINED pair (either, both or none of them).
    enum_ends, enum_values = {}, []
    for enum in schema["enumerations"]:
        values = list(enum["items"])
        ending = ()
        for special in ("NOTDEFINED", "USERDEFINED"):
            if values[-1] == special:
                ending = (values.pop(),) + ending
        enum_ends.setdefault(ending, []).append(enum["name"])
        enum_values.append(values)
    type_kinds = Counter(t["type"].get("simple") or ("named" if "named" in t["type"] else "aggregate")
                         for t in schema["types"])
    predefined = [a for e in entities for a in e["attributes"] if a["name"] == "PredefinedType"]
    enum_items = {e["name"]: e["items"] for e in schema["enumerations"]}
    select_items = {s["name"]: s["items"] for s in schema["selects"]}

    known = {x["name"] for part in ("entities", "enumerations", "selects", "types")
             for x in schema[part]}

    def named(t):
        return [t["named"]] if "named" in t else named(t["of"]) if "of" in t else []

    used = ([e["supertype"] for e in entities if e["supertype"]]
            + [n for e in entities for a in e["attributes"] for n in named(a["type"])]
            + [i["entity"] for i in inverses]
            + [n for s in schema["selects"] for n in s["items"]]
            + [n for t in schema["types"] for n in named(t["type"])])

    def in_ascii_order(items, strip=""):
        keys = [i.removeprefix(strip) for i in items]
        return keys == sorted(keys)

    return {
        "schema id": schema["schema"],
        "unknown type names": sorted(set(used) - known),
        "entities": len(entities),
        "roots": sum(e["supertype"] is None for e in entities),
        "leaves": sum(e["name"] not in parents for e in entities),
        "deepest level below a root": max(depth(e) for e in entities),
        "abstract": sum(e["abstract"] for e in entities),
        "concrete": sum(not e["abstract"] for e in entities),
        "inverses": len(inverses),
        "entities with inverses": sum("inverses" in e for e in entities),
        "single inverses": len(single),
        "set inverses": len(inverses) - len(single),
        "enumerations": len(schema["enumerations"]),
        "enumerations ending USERDEFINED, NOTDEFINED": len(enum_ends.get(("USERDEFINED", "NOTDEFINED"), [])),
        "enumerations with USERDEFINED only": enum_ends.get(("USERDEFINED",), []),
        "enumerations with NOTDEFINED only": len(enum_ends.get(("NOTDEFINED",), [])),
        "enumerations with neither": len(enum_ends.get((), [])),
        "enumeration values in ASCII order, specials last": all(
            in_ascii_order(values) and not {"USERDEFINED", "NOTDEFINED"} & set(values)
            for values in enum_values),
        "selects": len(schema["selects"]),
        "select alternatives": sum(len(s["items"]) for s in schema["selects"]),
        "selects in ASCII order without Ifc": all(
            in_ascii_order(items, "Ifc") for items in select_items.values()),
        "other defined types": len(schema["types"]),
        "other defined types by underlying type": type_kinds,
        "redeclarations": {e["name"]: e["redeclared"] for e in entities if "redeclared" in e},
        "entities with PredefinedType": len(predefined),
        "optional PredefinedType": sum(a["optional"] for a in predefined),
        "required PredefinedType": sum(not a["optional"] for a in predefined),
        "IfcRoot attributes": members("IfcRoot", "attributes"),
        "IfcObjectDefinition inverses": members("IfcObjectDefinition", "inverses"),
        "IfcDiscreteAccessoryTypeEnum order": order_of(
            enum_items.get("IfcDiscreteAccessoryTypeEnum", []),
            "POINTMACHINEMOUNTINGDEVICE", "POINT_MACHINE_LOCKING_DEVICE"),
        "IfcDerivedMeasureValue order": order_of(
            select_items.get("IfcDerivedMeasureValue", []),
            "IfcSectionModulusMeasure", "IfcSectionalAreaIntegralMeasure"),
        "IfcSurfaceCurve.AssociatedGeometry": next(
            (a["type"] for a in by_name.get("IfcSurfaceCurve", {}).get("attributes", [])
             if a["name"] == "AssociatedGeometry"), None),
    }


EXPECTED = {
    "schema id": SCHEMA_ID,
    "unknown type names": [],
    "entities": 876,
    "roots": 61,
    "leaves": 653,
    "deepest level below a root": 8,
    "abstract": 133,
    "concrete": 743,
    "inverses": 165,
    "entities with inverses": 85,
    "single inverses": 46,
    "set inverses": 119,
    "enumerations": 243,
    "enumerations ending USERDEFINED, NOTDEFINED": 193,
    "enumerations with USERDEFINED only": [
        "IfcAddressTypeEnum", "IfcDerivedUnitEnum", "IfcRoleEnum", "IfcUnitEnum"],
    "enumerations with NOTDEFINED only": 17,
    "enumerations with neither": 29,
    "enumeration values in ASCII order, specials last": True,
    "selects": 61,
    "select alternatives": 271,
    "selects in ASCII order without Ifc": True,
    "other defined types": 132,
    "other defined types by underlying type": {
        "REAL": 86, "NUMBER": 1, "STRING": 19, "INTEGER": 9, "BOOLEAN": 2,
        "LOGICAL": 1, "BINARY": 1, "named": 8, "aggregate": 5},
    "redeclarations": {
        "IfcGeometricRepresentationSubContext": [
            "WorldCoordinateSystem", "CoordinateSpaceDimension", "TrueNorth", "Precision"],
        "IfcMirroredProfileDef": ["Operator"],
        "IfcOrientedEdge": ["EdgeStart", "EdgeEnd"],
        "IfcSIUnit": ["Dimensions"]},
    "entities with PredefinedType": 313,
    "optional PredefinedType": 172,
    "required PredefinedType": 141,
    "IfcRoot attributes": ["GlobalId", "OwnerHistory", "Name", "Description"],
    "IfcObjectDefinition inverses": [
        "HasAssignments", "Nests", "IsNestedBy", "HasContext", "IsDecomposedBy",
        "Decomposes", "HasAssociations"],
    "IfcDiscreteAccessoryTypeEnum order": [
        "POINTMACHINEMOUNTINGDEVICE", "POINT_MACHINE_LOCKING_DEVICE"],
    "IfcDerivedMeasureValue order": [
        "IfcSectionModulusMeasure", "IfcSectionalAreaIntegralMeasure"],
    "IfcSurfaceCurve.AssociatedGeometry": {
        "aggregate": "LIST", "lo": 1, "hi": 2, "unique": False, "of": {"named": "IfcPcurve"}},
}


def check(schema):
    """Return one message per expected fact the imported schema does not match."""
    if schema["schema"] != SCHEMA_ID:  # other releases order things differently
        return [f"schema id is {schema['schema']!r}, expected {SCHEMA_ID!r}"]
    facts = measured_facts(schema)
    return [f"{key}: found {facts[key]!r}, expected {value!r}"
            for key, value in EXPECTED.items() if facts[key] != value]


def main(argv):
    if len(argv) != 3:
        print("usage: import_schema.py IFC4X3.exp OUT.json", file=sys.stderr)
        return 2
    source, target = argv[1], argv[2]
    with open(source, encoding="utf-8") as f:
        tokens = tokenize(f.read())
    try:
        schema = Reader(tokens).read_schema()
    except (SchemaError, ValueError) as error:  # ValueError: a bound that is no number
        print(f"{source}: cannot read schema: {error}", file=sys.stderr)
        return 1
    problems = check(schema)
    if problems:
        print(f"{source}: schema facts differ from the expected ones:", file=sys.stderr)
        for problem in problems:
            print(f"  {problem}", file=sys.stderr)
        return 1
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        json.dump(schema, f, indent=1, sort_keys=False)
        f.write("\n")
    print(f"{target}: {len(schema['entities'])} entities, {len(schema['enumerations'])} "
          f"enumerations, {len(schema['selects'])} selects, {len(schema['types'])} types")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
