"""Entity classes: storage, typed accessors, construction, identity, visiting."""

from pathlib import Path

from .model import (read_rows, Schema, Entity, ENUM, SELECT, REF, REFLIST, REFPAIR, REFGRID, SELLIST, VALLIST, VALGRID, AGGTYPE,
                    PAIRLIST, TRIPLIST, IDXLIST, REAL3, POINT, PAIR, INV1, TEXT, REAL, INT, BOOL, LOGICAL, BINARY)
from .output import header_prelude, source_prelude, namespace_block, forward_declarations

# Kinds whose optional attributes are wrapped in std::optional; the others
# express "unset" by themselves (empty pointer, NotSet). Every list kind is
# wrapped: an unset optional list is not a present, empty one, and a refused
# text or value must leave it unset.
OPTIONAL_WRAPPED = {TEXT, REAL, INT, BOOL, LOGICAL, BINARY, ENUM, REFLIST, REFGRID, SELLIST, VALLIST, VALGRID, PAIRLIST,
                    TRIPLIST, IDXLIST, AGGTYPE}
INITIAL = {REAL: " = 0.0", INT: " = 0", BOOL: " = false", LOGICAL: " = zol::LogicalValue::False", PAIR: " = {0.0, 0.0}"}


def stored_type(attribute):
    if attribute.kind == REAL3 or (attribute.optional and attribute.kind in OPTIONAL_WRAPPED):
        return f"std::optional<{attribute.cpp}>"
    return attribute.cpp


def inverse_type(schema, entity, inverse):
    relationship = Schema.qualified(inverse.target, entity)
    if inverse.kind == INV1:
        return f"std::weak_ptr<{relationship}>"
    return f"InverseSet<{relationship}>"


def member_declaration(attribute):
    initial = "" if attribute.optional or attribute.kind == REAL3 else INITIAL.get(attribute.kind, "")
    return f"  {stored_type(attribute)} m_{attribute.name}{initial};"


def referenced_entities(entity):
    """Entities named by own attributes and inverses, for forward declarations."""
    found = {}
    for attribute in entity.attributes + entity.inverses:
        if isinstance(attribute.target, Entity) and attribute.kind not in (SELECT, SELLIST):
            found[attribute.target.name] = attribute.target
    return [found[name] for name in sorted(found)]


def included_types(entity):
    found = set()
    for attribute in entity.attributes:
        if attribute.kind in (ENUM, SELECT, SELLIST, AGGTYPE) or (attribute.kind == VALLIST and attribute.target):
            found.add(f"{attribute.target.module.folder}/{attribute.target.cls}.h")
    return sorted(found)


def base_header(entity):
    base = entity.supertype
    return f"{base.module.folder}/{base.cls}.h" if base else "KxBase.h"


def base_class(entity):
    return Schema.qualified(entity.supertype, entity) if entity.supertype else "KxBase"


def emit_entity(schema, entity, out, hand_written_root):
    cls = entity.cls
    base = base_class(entity)
    hand_written = Path(hand_written_root) / entity.module.folder / f"{cls}.members.h"

    lines = [f"/// {entity.name} ({entity.module.with_layer}), class index {entity.first}..{entity.last}.",
             f"class {cls} : public {base}{extra_bases(schema, entity)} {{",
             "public:",
             f"  static constexpr std::uint32_t classIndexFirst = {entity.first};",
             f"  static constexpr std::uint32_t classIndexLast = {entity.last};",
             f'  KX_LIBRARY_LOCAL static constexpr char ifcName[] = "{entity.name}";',
             f'  KX_LIBRARY_LOCAL static constexpr char ifcNameUpper[] = "{entity.name.upper()}";',
             "",
             f"  {cls}();",
             f"  ~{cls}() override;",
             "",
             "  char const* classNameUpper() const override;",
             "  char const* className() const override;",
             "  zol::StringHash classNameUpperHash() const override;",
             "  zol::StringHash classNameHash() const override;",
             "  char const* domain() const override;",
             "  char const* domainWithLayer() const override;",
             "  std::uint32_t sortIndexFirst() const override;",
             "  std::uint32_t sortIndexLast() const override;",
             "",
             "  void accept(KxVisitorBaseNonConst& visitor) override;",
             "  void accept(KxVisitorBase& visitor) const override;",
             "  details::ClassAttributes const* classAttributes() const override;"]
    if entity.attributes or entity.inverses:
        lines.append("")
    for attribute in entity.attributes:
        stored = stored_type(attribute)
        lines.append(f"  {stored} const& {attribute.name}() const {{ return m_{attribute.name}; }}")
        if attribute.partners:
            lines += upkeep_declarations(attribute)
        else:
            lines.append(plain_setter(entity, attribute, stored))
    for inverse in entity.inverses:
        stored = inverse_type(schema, entity, inverse)
        lines.append(f"  {stored} const& {inverse.name}() const "
                     f"{{ return details::inverseValue<{stored}>(*this, &{inverse.name}String); }}")
    if entity.attributes or entity.inverses:
        lines.append("")
        lines += [f"  static std::string const& {a.name}String();" for a in entity.attributes + entity.inverses]
    lines += predefined_type_declarations(entity)
    lines += [""] + family_declarations(entity)
    lines += ["", "  /// This class's attributes; the table chains to the base class's.",
              "  KX_LIBRARY_LOCAL static details::ClassAttributes const attributeTable;"]
    lines += representation_kind_declaration(schema, entity, hand_written)
    if hand_written.exists():
        lines += ["", "  // Members written by hand beside the generated ones.",
                  f'#include "{entity.module.folder}/{cls}.members.h"']
    protected = []
    if entity.attributes:
        protected.append(f"  void assign({cls} const& other, KxCopySettings& settings);")
    if not entity.abstract:
        protected += ["  std::shared_ptr<KxBase> doAllocateCopy() const override;",
                      "  void doAssign(KxBase const& other, KxCopySettings& settings) override;"]
    if protected:
        lines += ["", "protected:"] + protected
    members = [member_declaration(a) for a in entity.attributes]
    if entity.attributes or entity.inverses:
        members = ["  KX_LIBRARY_LOCAL static details::AttributeInfo const attributeInfos[];", ""] + members
    if members:
        lines += ["", "private:"] + members
    lines.append("};")

    system = ["cstdint", "memory", "string"]
    if any(a.kind in OPTIONAL_WRAPPED or a.kind == REAL3 for a in entity.attributes):
        system.append("optional")
    if any(a.kind in (REAL3, REFPAIR) for a in entity.attributes):
        system.append("array")
    if any(a.kind in (BINARY, REFGRID, VALGRID) or a.kind.endswith("LIST") for a in entity.attributes):
        system.append("vector")
    includes = [base_header(entity)] + included_types(entity)
    if entity.supertype is None:
        includes.append("KxAttributes.h")
    if any(a.kind == POINT for a in entity.attributes) or entity.inverses:
        includes.append("KxClassSupport.h")
    if any("zol::math::" in a.cpp for a in entity.attributes):
        includes.append("zol/Core/Math/Vector.h")
    second_base = schema.second_bases.get(entity.name)
    if second_base and second_base.header:
        includes.append(second_base.header)
    # Headers that the hand-written members need, included before the class.
    hand_written_includes = Path(hand_written_root) / entity.module.folder / f"{cls}.includes.h"
    if hand_written_includes.exists():
        includes.append(f"{entity.module.folder}/{cls}.includes.h")
    text = header_prelude(includes, system=sorted(set(system)))
    text += forward_declarations((t.module.namespace, t.cls) for t in referenced_entities(entity))
    text += namespace_block(entity.module.namespace, lines)
    out.write(f"{entity.module.folder}/{cls}.h", text)
    emit_entity_source(entity, out)


_change_notices = None


def plain_setter(entity, attribute, stored):
    """The typed setter of an attribute without inverse upkeep; the attributes
    of tables/change_notices.tsv also tell the object (KxBase::attributeChanged)."""
    global _change_notices
    if _change_notices is None:
        _change_notices = {(row[0], row[1]) for row in
                           read_rows(Path(__file__).resolve().parent.parent / "tables" / "change_notices.tsv")}
    a = attribute.name
    notice = f" attributeChanged({a}String());" if (entity.name, a) in _change_notices else ""
    return f"  void set{a}({stored} value) {{ m_{a} = std::move(value);{notice} }}"


def representation_kind_declaration(schema, entity, hand_written):
    """The constant representationGet of a class listed in the representation
    kinds table, unless its hand-written members answer it themselves."""
    kind = schema.representation_kinds.get(entity.name)
    if kind is None or (hand_written.exists() and "representationGet" in hand_written.read_text()):
        return []
    identifier, kind_type = kind
    r = "zol::generate::draw::Representation"
    return ["", "  /// The kind of shape representation this item belongs in.",
            f"  {r} representationGet() const override {{",
            f"    return {{{r}::Identifier::{identifier}, {r}::Type::{kind_type}}};",
            "  }"]


# --- Relationship setters: the forward attributes that inverses partner ------

def element_type(attribute):
    return attribute.cpp.removeprefix("std::vector<")[:-1]


def upkeep_declarations(attribute):
    """Setters that keep the partnered inverse attributes in step."""
    a = attribute.name
    if attribute.kind in (REF, REFPAIR):
        lines = [f"  void set{a}({attribute.cpp} value);"]
    elif attribute.kind == SELECT:
        lines = [f"  void set{a}({attribute.cpp} const& value);"]
    else:
        element = element_type(attribute)
        add = "insert" if attribute.aggregate == "SET" else "pushBack"
        lines = [f"  void set{a}({attribute.cpp} value);",
                 f"  void {add}{a}({element} element);",
                 # By value: the element may be one of the list's own.
                 f"  void erase{a}({element} element);"]
    if attribute.optional:
        lines.append(f"  void clear{a}();")
    return lines


def upkeep_definitions(entity):
    cls = entity.cls
    lines = []
    for row, attribute in enumerate(entity.attributes):
        if not attribute.partners:
            continue
        a, info = attribute.name, f"attributeInfos[{row}]"
        if attribute.kind in (REF, REFPAIR, SELECT):
            parameter = f"{attribute.cpp} const& value" if attribute.kind == SELECT else f"{attribute.cpp} value"
            store = "value" if attribute.kind == SELECT else "std::move(value)"
            lines += ["", f"void {cls}::set{a}({parameter}) {{",
                      f"  details::changeWithUpkeep(*this, {info}, value, [&] {{ m_{a} = {store}; }});",
                      "}"]
            if attribute.optional:
                lines += [f"void {cls}::clear{a}() {{ details::clearWithUpkeep(*this, {info}, [&] {{ m_{a} = {{}}; }}); }}"]
            continue
        element = element_type(attribute)
        add = "insert" if attribute.aggregate == "SET" else "pushBack"
        lines += ["", f"void {cls}::set{a}({attribute.cpp} value) {{",
                  f"  details::changeWithUpkeep(*this, {info}, value, [&] {{ m_{a} = std::move(value); }});",
                  "}",
                  f"void {cls}::{add}{a}({element} element) {{",
                  f"  details::{add}WithUpkeep(*this, {info}, m_{a}, std::move(element));",
                  "}",
                  f"void {cls}::erase{a}({element} element) {{",
                  f"  details::eraseWithUpkeep(*this, {info}, m_{a}, element);",
                  "}"]
        if attribute.optional:
            lines += [f"void {cls}::clear{a}() {{ details::clearWithUpkeep(*this, {info}, [&] {{ m_{a}.reset(); }}); }}"]
    return lines


# --- Predefined types ----------------------------------------------------------

OBJECT_DEFINITION = "IfcObjectDefinition"


def is_object_definition(entity):
    return any(e.name == OBJECT_DEFINITION for e in entity.chain())


def own_predefined_type(entity):
    if entity.name == OBJECT_DEFINITION or not is_object_definition(entity):
        return None
    return next((a for a in entity.attributes if a.name == "PredefinedType" and a.kind == ENUM), None)


def predefined_type_declarations(entity):
    if entity.name == OBJECT_DEFINITION:
        return ["", "  /// The name of the object's predefined type; empty when it has none.",
                "  virtual char const* predefinedTypeName() const;"]
    if own_predefined_type(entity):
        return ["", "  char const* predefinedTypeName() const override;"]
    return []


def predefined_type_definition(entity):
    cls = entity.cls
    if entity.name == OBJECT_DEFINITION:
        return ["", f'char const* {cls}::predefinedTypeName() const {{ return ""; }}']
    attribute = own_predefined_type(entity)
    if not attribute:
        return []
    enumeration = Schema.qualified(attribute.target, entity)
    if attribute.optional:
        body = f'return m_PredefinedType ? {enumeration}::nameFromEnum(*m_PredefinedType) : "";'
    else:
        body = f"return {enumeration}::nameFromEnum(m_PredefinedType);"
    return ["", f"char const* {cls}::predefinedTypeName() const {{ {body} }}"]


def root_of(entity):
    return list(entity.chain())[-1]


# Every override a class writes is one call of the shared family over the
# class's attribute table. Each row: the result, the name with its parameters,
# whether it is const, how it is declared ("plain", "quartet": virtual in a
# root class and overridden below it, "override") and the call.
def family_overrides(entity):
    cls = entity.cls
    root = Schema.qualified(root_of(entity), entity)
    rows = [("bool", f"operator<({cls} const& other)", True, "plain", "lessThan(*this, other, attributeTable)"),
            ("bool", f"isLessThanSkipAttributesImpl({cls} const& other, SkipPredicate skip)", True, "plain",
             "lessThanSkipAttributes(*this, other, attributeTable, skip)"),
            ("bool", f"isLessThan({root} const& other)", True, "quartet", "isLessThan(*this, other, attributeTable)"),
            ("bool", f"areEqual({root} const& other)", True, "quartet", "areEqual(*this, other, attributeTable)"),
            ("bool", f"isLessThanSkipAttributes({root} const& other, SkipPredicate skip)", True, "quartet",
             "isLessThanSkipAttributes(*this, other, attributeTable, skip)"),
            ("bool", f"areEqualSkipAttributes({root} const& other, SkipPredicate skip)", True, "quartet",
             "areEqualSkipAttributes(*this, other, attributeTable, skip)")]
    groups = []
    if entity.attributes or entity.inverses:
        groups.append([
            ("bool", "setAttributeFromString(std::string const& attributeName, std::string const& text)", False,
             "override", "setAttributeFromString(*this, attributeTable, attributeName, text)"),
            ("std::optional<std::string>", "getAttributeAsString(std::string const& attributeName)", True, "override",
             "getAttributeAsString(*this, attributeTable, attributeName)"),
            ("void", "forEachEntity(EntityCallback const& fn, bool withInverse)", True, "override",
             "forEachEntity(*this, attributeTable, fn, withInverse)"),
            ("LocalValue", "getLocalValue(zol::object::PropertyId const& id)", True, "override",
             "getLocalValue(*this, attributeTable, id)"),
            ("bool", "setLocalValue(LocalValue value, zol::object::PropertyId const& id)", False, "override",
             "setLocalValue(*this, attributeTable, std::move(value), id)"),
            ("bool", "isOptional(zol::object::PropertyId const& id)", True, "override", "isOptional(attributeTable, id)"),
            ("std::string", "getPropertyName(zol::object::PropertyId const& id)", True, "override",
             "getPropertyName(attributeTable, id)"),
            ("std::string", "getPropertyDescription(zol::object::PropertyId const& id)", True, "override",
             "getPropertyDescription(attributeTable, id)"),
            ("std::vector<std::shared_ptr<Property>>", "getLocalProperties()", True, "override",
             "getLocalProperties(*this, attributeTable)")])
    if has_presentations(entity):
        # The model is not read: measures are held in SI units.
        groups.append([
            ("std::optional<double>", "getAttributeAsSiUnit(Data const&, std::string const& attributeName)", True,
             "override", "getAttributeAsSiUnit(*this, attributeTable, attributeName)"),
            ("bool", "hasQuantityPresentationLocal(zol::object::PropertyId const& id)", True, "override",
             "hasQuantityPresentationLocal(attributeTable, id)"),
            ("std::unique_ptr<zol::unit::QuantityPresentationBase>",
             "createQuantityPresentationLocal(zol::object::PropertyId const& id)", True, "override",
             "createQuantityPresentationLocal(*this, attributeTable, id)")])
    if has_partners(entity):
        groups.append([("void", "updateInverseAttributes()", False, "override", "updateInverseAttributes(*this, attributeTable)")])
    if entity.inverses:
        groups.append([("void", "clearInverseAttributes()", False, "override", "clearInverseAttributes(*this, attributeTable)")])
    if has_own_enumerations(entity):
        groups.append([
            ("bool", "hasEnumeratedValues(zol::object::PropertyId const& id)", True, "override",
             "hasEnumeratedValues(attributeTable, id)"),
            ("std::vector<std::string>", "getEnumeratedValues(zol::object::PropertyId const& id)", True, "override",
             "getEnumeratedValues(attributeTable, id)")])
    return rows, [row for group in groups for row in group]


def family_declarations(entity):
    """Comparisons for every class; the generic families where the class has attributes of its own."""
    is_root = entity.supertype is None

    def declaration(row):
        result, signature, const, how, _ = row
        prefix = "virtual " if how == "quartet" and is_root else ""
        suffix = (" const" if const else "") + (" override" if how == "override" or (how == "quartet" and not is_root) else "")
        return f"  {prefix}{result} {signature}{suffix};"

    comparisons, families = family_overrides(entity)
    lines = [declaration(row) for row in comparisons]
    if families:
        lines += [""] + [declaration(row) for row in families]
    return lines


def has_presentations(entity):
    return any(a.presentation for a in entity.attributes)


def has_partners(entity):
    return any(a.partners for a in entity.attributes)


def has_own_enumerations(entity):
    return any(a.kind == ENUM for a in entity.attributes)


def family_definitions(entity):
    cls = entity.cls

    def definition(row):
        result, signature, const, _, call = row
        statement = f"details::{call};" if result == "void" else f"return details::{call};"
        return [f"{result} {cls}::{signature}{' const' if const else ''} {{", f"  {statement}", "}"]

    comparisons, families = family_overrides(entity)
    lines = [line for row in comparisons for line in definition(row)]
    if families:
        lines += [""] + [line for row in families for line in definition(row)]
    if entity.attributes:
        lines += ["",
                  f"void {cls}::assign({cls} const& other, KxCopySettings& settings) {{",
                  "  details::assign(*this, other, attributeTable, settings);",
                  "}"]
    return lines


def table_definition(entity):
    """The attribute table: one row per own attribute, explicit then inverse."""
    cls = entity.cls
    base = f"&{base_class(entity)}::attributeTable" if entity.supertype else "nullptr"
    lines = []
    partnered = [a for a in entity.attributes if a.partners]
    if partnered:
        lines += ["// The inverse attributes that the forward attributes fill.", "namespace {"]
        for a in partnered:
            lines.append(f"constexpr details::Partner {cls}{a.name}Partners[] = {{")
            for p in a.partners:
                r, h = p.relationship, p.holder
                holder = Schema.qualified(h, entity)
                lines.append(f"    {{{r.first}, {r.last}, {h.first}, {h.last}, &{holder}::attributeTable, {p.row}}},"
                             f"  // {r.cls} -> {h.cls}.{h.inverses[p.row - len(h.attributes)].name}")
            lines.append("};")
        lines += ["}  // namespace", ""]
    if entity.attributes or entity.inverses:
        lines.append(f"details::AttributeInfo const {cls}::attributeInfos[] = {{")
        for a in entity.attributes:
            optional = "true" if a.optional else "false"
            extra = ""
            if a.partners or a.presentation:
                extra = f", {cls}{a.name}Partners" if a.partners else ", {}"
            if a.presentation:
                extra += f", &{Schema.qualified(a.presentation, entity)}::presentationOf"
            lines.append(f"    details::attribute<&{cls}::m_{a.name}, &{a.name}String>({optional}{extra}),")
        for i in entity.inverses:
            lines.append(f"    details::inverse<{inverse_type(None, entity, i)}, &{i.name}String>(),")
        lines.append("};")
        rows = f"{cls}::attributeInfos"
    else:
        rows = "{}"
    lines.append(f"constinit details::ClassAttributes const {cls}::attributeTable{{ifcName, {base}, {rows}}};")
    return lines


def extra_bases(schema, entity):
    base = schema.second_bases.get(entity.name)
    return f", public {base.cls}" if base else ""


def emit_entity_source(entity, out):
    cls = entity.cls
    base = base_class(entity)
    module = module_constant(entity)
    if owns_references(entity):
        # The references go to the model-wide release queue before the members
        # are destroyed, so that dropping the head of a long chain of objects
        # does not recurse once per link.
        destructor = f"{cls}::~{cls}() {{ details::releaseReferences(*this, attributeTable); }}"
    else:
        destructor = f"{cls}::~{cls}() = default;"
    lines = [f"{cls}::{cls}() = default;",
             destructor,
             "",
             f"char const* {cls}::classNameUpper() const {{ return ifcNameUpper; }}",
             f"char const* {cls}::className() const {{ return ifcName; }}",
             f"zol::StringHash {cls}::classNameUpperHash() const {{",
             "  static constexpr zol::StringHash hash(ifcNameUpper);",
             "  return hash;",
             "}",
             f"zol::StringHash {cls}::classNameHash() const {{",
             "  static constexpr zol::StringHash hash(ifcName);",
             "  return hash;",
             "}",
             f"char const* {cls}::domain() const {{ return modules::{module}; }}",
             f"char const* {cls}::domainWithLayer() const {{ return modules::{module}WithLayer; }}",
             f"std::uint32_t {cls}::sortIndexFirst() const {{ return classIndexFirst; }}",
             f"std::uint32_t {cls}::sortIndexLast() const {{ return classIndexLast; }}",
             "",
             f"void {cls}::accept(KxVisitorBaseNonConst& visitor) {{",
             f"  if (visitor.visit(*this)) {base}::accept(visitor);",
             "}",
             f"void {cls}::accept(KxVisitorBase& visitor) const {{",
             f"  if (visitor.visit(*this)) {base}::accept(visitor);",
             "}",
             f"details::ClassAttributes const* {cls}::classAttributes() const {{ return &attributeTable; }}"]
    if not entity.abstract:
        lines += ["", f"std::shared_ptr<KxBase> {cls}::doAllocateCopy() const {{ return details::makeShared<{cls}>(); }}",
                  f"void {cls}::doAssign(KxBase const& other, KxCopySettings& settings) {{",
                  "  details::assign(*this, other, attributeTable, settings);",
                  "}"]
    lines += [""] + family_definitions(entity)
    lines += upkeep_definitions(entity)
    lines += predefined_type_definition(entity)
    statics = entity.attributes + entity.inverses
    if statics:
        lines.append("")
    for attribute in statics:
        lines += [f"std::string const& {cls}::{attribute.name}String() {{",
                  f'  static std::string const name("{attribute.name}");',
                  "  return name;",
                  "}"]
    lines += [""] + table_definition(entity)
    holders = {p.holder.name: p.holder for a in entity.attributes for p in a.partners}
    measures = {a.presentation.name: a.presentation for a in entity.attributes if a.presentation}
    referenced = sorted({f"{t.module.folder}/{t.cls}.h"
                         for t in referenced_entities(entity) + list(holders.values()) + list(measures.values())})
    framework = ["KxAttributeOps.h", "KxModules.h", "KxVisitor.h"] + (["KxUpkeep.h"] if has_partners(entity) else [])
    text = source_prelude([f"{entity.module.folder}/{cls}.h"] + framework + referenced)
    text += namespace_block(entity.module.namespace, lines)
    out.write(f"{entity.module.folder}/{cls}.cpp", text)


REFERENCE_KINDS = {REF, REFLIST, REFPAIR, REFGRID, SELECT, SELLIST}


def owns_references(entity):
    """True when the class's own attributes can hold objects."""
    return any(a.kind in REFERENCE_KINDS for a in entity.attributes)


def module_constant(decl):
    return (decl.module.layer + decl.module.name).replace(" ", "")
