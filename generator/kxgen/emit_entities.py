"""Entity classes: storage, typed accessors, construction, identity, visiting."""

from pathlib import Path

from .model import (Schema, Entity, ENUM, SELECT, REFLIST, REFPAIR, REFGRID, SELLIST, VALLIST, VALGRID, AGGTYPE,
                    REAL3, POINT, INV1, TEXT, REAL, INT, BOOL, LOGICAL, BINARY)
from .output import header_prelude, source_prelude, namespace_block, forward_declarations

# Kinds whose optional attributes are wrapped in std::optional; the others
# express "unset" by themselves (empty pointer, NotSet, empty container).
OPTIONAL_WRAPPED = {TEXT, REAL, INT, BOOL, LOGICAL, BINARY, ENUM, REFLIST, SELLIST, VALLIST, AGGTYPE}
INITIAL = {REAL: " = 0.0", INT: " = 0", BOOL: " = false", LOGICAL: " = zol::LogicalValue::False"}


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
             f"class {cls} : public {base}{extra_bases(entity)} {{",
             "public:",
             f"  static constexpr std::uint32_t classIndexFirst = {entity.first};",
             f"  static constexpr std::uint32_t classIndexLast = {entity.last};",
             f'  static constexpr char ifcName[] = "{entity.name}";',
             f'  static constexpr char ifcNameUpper[] = "{entity.name.upper()}";',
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
             "  void accept(KxVisitorBase& visitor) const override;"]
    if entity.attributes or entity.inverses:
        lines.append("")
    for attribute in entity.attributes:
        stored = stored_type(attribute)
        lines.append(f"  {stored} const& {attribute.name}() const {{ return m_{attribute.name}; }}")
        lines.append(f"  void set{attribute.name}({stored} value) {{ m_{attribute.name} = std::move(value); }}")
    for inverse in entity.inverses:
        lines.append(f"  {inverse_type(schema, entity, inverse)} const& {inverse.name}() const "
                     f"{{ return m_{inverse.name}; }}")
    if entity.attributes or entity.inverses:
        lines.append("")
        lines += [f"  static std::string const& {a.name}String();" for a in entity.attributes + entity.inverses]
    if hand_written.exists():
        lines += ["", "  // Members written by hand beside the generated ones.",
                  f'#include "{entity.module.folder}/{cls}.members.h"']
    if not entity.abstract:
        lines += ["", "protected:", "  std::shared_ptr<KxBase> doAllocateCopy() const override;"]
    members = [member_declaration(a) for a in entity.attributes]
    members += [f"  {inverse_type(schema, entity, i)} m_{i.name};" for i in entity.inverses]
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
    if any(a.kind == POINT for a in entity.attributes) or entity.inverses:
        includes.append("KxClassSupport.h")
    if entity.name == "IfcRoot":
        includes.append("zol/Core/Id/Guid.h")
    text = header_prelude(includes, system=sorted(set(system)))
    text += forward_declarations((t.module.namespace, t.cls) for t in referenced_entities(entity))
    text += namespace_block(entity.module.namespace, lines)
    out.write(f"{entity.module.folder}/{cls}.h", text)
    emit_entity_source(entity, out)


def extra_bases(entity):
    # KxRoot is also the GlobalId interface of the host.
    return ", public zol::GuidInterface" if entity.name == "IfcRoot" else ""


def emit_entity_source(entity, out):
    cls = entity.cls
    base = base_class(entity)
    module = module_constant(entity)
    lines = [f"{cls}::{cls}() = default;",
             f"{cls}::~{cls}() = default;",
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
             "}"]
    if not entity.abstract:
        lines += ["", f"std::shared_ptr<KxBase> {cls}::doAllocateCopy() const {{ return std::make_shared<{cls}>(); }}"]
    statics = entity.attributes + entity.inverses
    if statics:
        lines.append("")
    for attribute in statics:
        lines += [f"std::string const& {cls}::{attribute.name}String() {{",
                  f'  static std::string const name("{attribute.name}");',
                  "  return name;",
                  "}"]
    text = source_prelude([f"{entity.module.folder}/{cls}.h", "KxModules.h", "KxVisitor.h"])
    text += namespace_block(entity.module.namespace, lines)
    out.write(f"{entity.module.folder}/{cls}.cpp", text)


def module_constant(decl):
    return (decl.module.layer + decl.module.name).replace(" ", "")
