"""Enumeration, select and defined-type classes."""

from pathlib import Path

from .model import Schema, Entity, SCALAR_CPP, INT, read_rows
from .output import header_prelude, source_prelude, namespace_block, forward_declarations

def hand_written_lines(decl, hand_written_root):
    """The include of the class's hand-written members, when it has a file of
    them; they are declared in the class's public part."""
    if hand_written_root is None:
        return []
    if not (Path(hand_written_root) / decl.module.folder / f"{decl.cls}.members.h").exists():
        return []
    return ["", "  // Members written by hand beside the generated ones.",
            f'#include "{decl.module.folder}/{decl.cls}.members.h"']


def hand_written_includes(decl, hand_written_root):
    """The class's header of hand-written includes, when it has one."""
    if hand_written_root is None:
        return []
    if not (Path(hand_written_root) / decl.module.folder / f"{decl.cls}.includes.h").exists():
        return []
    return [f"{decl.module.folder}/{decl.cls}.includes.h"]


# The value type behind each defined type; aggregates hold their container.
def defined_value_type(schema, decl):
    underlying = decl.underlying
    kind = schema.value_kind({"named": decl.name})
    if kind:
        return SCALAR_CPP[kind]
    element = underlying["of"]
    element_kind = schema.value_kind(element)
    if element_kind:
        if element_kind == INT and underlying["lo"] == underlying["hi"] == 3:
            # Exactly three indices: an index triple, as attributes of that shape hold them.
            return "std::array<std::int64_t, 3>"
        return f"std::vector<{SCALAR_CPP[element_kind]}>"
    target = schema.entities[element["named"]]
    return f"std::vector<std::shared_ptr<{Schema.qualified(target, decl)}>>"


def element_spelled_text_form(schema, decl, value_type):
    """An aggregate of values whose elements are a defined type of their own
    (the index lists) has no text form; its reports name the container of the
    element class, as the host's compiler spells it, and not the container of
    the element's underlying number (which other aggregates share)."""
    underlying = decl.underlying
    if "aggregate" not in underlying or "shared_ptr" in value_type:
        return []
    element = underlying["of"]
    if "named" not in element or element["named"] not in schema.types:
        return []
    target = schema.types[element["named"]]
    full = f"class {target.module.namespace}::{target.cls}"
    if value_type.startswith("std::array"):
        spelling = f"class std::array<{full},{underlying['hi']}>"
    else:
        spelling = f"class std::vector<{full},class std::allocator<{full}> >"
    return ["",
            "  /// No text form: both directions report, naming the value type so.",
            f'  static constexpr char textFormSpelling[] = "{spelling}";',
            "  std::optional<std::string> getAsString() const { return details::noTextFormWritten(textFormSpelling); }",
            "  bool setFromString(std::string const&) { return details::noTextFormRead(textFormSpelling); }"]


def emit_defined_type(schema, decl, out, hand_written_root=None):
    value_type = defined_value_type(schema, decl)
    body = []
    forward = []
    if "shared_ptr" in value_type:
        target = schema.entities[decl.underlying["of"]["named"]]
        forward.append(namespace_block("zol::kx", ["class KxCopySettings;"]))
        forward.append(namespace_block(target.module.namespace, [f"class {target.cls};"]))
    body.append(f"/// {decl.name}: one value of {value_type}.")
    body.append(f"class {decl.cls} : public BaseType<{value_type}> {{")
    body.append("public:")
    body.append("  using BaseType::BaseType;")
    measure = schema.measures.get(decl.name)
    includes = ["BaseType.h"]
    if measure:
        exponents = ", ".join(str(e) for e in measure.exponents)
        body += ["",
                 "  /// The unit in which the value is presented: the number is taken unconverted.",
                 f"  using PresentationUnit = zol::unit::{measure.tag}<{measure.unit}, "
                 f"zol::unit::Quantity<{measure.quantity}, {exponents}>>;",
                 "  /// Throws \"unit not registered\" while the host has not registered the unit.",
                 "  std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentation() const {",
                 "    return presentationOf(value());",
                 "  }",
                 "  static std::unique_ptr<zol::unit::QuantityPresentationBase> presentationOf(double value) {",
                 "    return presentQuantity<PresentationUnit>(value);",
                 "  }"]
        includes.append("MeasurePresentation.h")
    body += element_spelled_text_form(schema, decl, value_type)
    if "shared_ptr" in value_type:
        # A set of references copies as the selects and classes holding it do.
        body += ["",
                 "  /// Copies under copy settings: each object is replaced by the copy the",
                 "  /// settings give for it, in the same order; an empty element stays empty.",
                 f"  {decl.cls}({decl.cls} const& other, KxCopySettings& settings);"]
    body += hand_written_lines(decl, hand_written_root)
    includes += hand_written_includes(decl, hand_written_root)
    body.append("};")
    text = header_prelude(includes, system=["array", "cstdint", "memory", "string", "vector"])
    text += "".join(forward)
    if "shared_ptr" in value_type:
        # The report text of a type without a text form names the element class.
        target = schema.entities[decl.underlying["of"]["named"]]
        full = f"{target.module.namespace}::{target.cls}"
        spelled = (f"class std::vector<class std::shared_ptr<class {full}>,"
                   f"class std::allocator<class std::shared_ptr<class {full}> > >")
        text += namespace_block("zol::kx::details", [
            "template <>",
            f"struct TypeText<{value_type.replace(Schema.qualified(target, decl), full)}> {{",
            f'  static constexpr char const* value = "{spelled}";',
            "};"])
    text += namespace_block(decl.module.namespace, body)
    out.write(f"{decl.module.folder}/{decl.cls}.h", text)
    if "shared_ptr" in value_type:
        target = schema.entities[decl.underlying["of"]["named"]]
        source = source_prelude([f"{decl.module.folder}/{decl.cls}.h", "KxCopySettings.h",
                                 f"{target.module.folder}/{target.cls}.h"])
        source += namespace_block(decl.module.namespace, [
            f"{decl.cls}::{decl.cls}({decl.cls} const& other, KxCopySettings& settings)",
            "    : BaseType(copyReferences(other.value(), settings)) {}"])
        out.write(f"{decl.module.folder}/{decl.cls}.cpp", source)


def emit_enumeration(decl, out, hand_written_root=None):
    items = decl.items
    lines = [
        f"/// {decl.name}: enumerators in the schema's byte order.",
        f"class {decl.cls} {{",
        "public:",
        "  enum Enum : std::int32_t {",
    ]
    lines += [f"    {item}," for item in items]
    lines += [
        "  };",
        f"  KX_LIBRARY_LOCAL static constexpr std::array<char const*, {len(items)}> names = {{",
    ]
    lines += [f'      "{item}",' for item in items]
    lines += [
        "  };",
        "",
        "  /// A new value holds the last enumerator.",
        f"  constexpr {decl.cls}() = default;",
        f"  constexpr {decl.cls}(Enum value) : m_value(value) {{}}",
        "  /// The enumerator named by text; the last enumerator when it names none.",
        f"  explicit {decl.cls}(std::string const& text) {{ setFromString(text); }}",
        "  constexpr operator Enum() const { return m_value; }",
        "  constexpr Enum value() const { return m_value; }",
        "",
        "  static char const* nameFromEnum(Enum value) { return details::enumerationName(names, value); }",
        "  static std::optional<Enum> enumFromName(char const* name) {",
        "    return details::enumerationFromName<Enum>(names, name);",
        "  }",
        "  static std::vector<std::string> enumNames() { return {names.begin(), names.end()}; }",
        f"  static bool setFromString({decl.cls}& value, std::string const& text) {{",
        "    auto const found = enumFromName(text.c_str());",
        "    if (found) value = *found;",
        "    return found.has_value();",
        "  }",
        "  bool setFromString(std::string const& text) { return setFromString(*this, text); }",
        "  /// The enumerator's name as a text value, without an IFC type name.",
        "  template <typename Value = LocalValue>",
        "  Value getLocalValue() const { return details::enumerationLocalValue<Value>(names, m_value); }",
    ]
    lines += hand_written_lines(decl, hand_written_root)
    lines += [
        "",
        "private:",
        f"  Enum m_value = {items[-1]};",
        "};",
    ]
    text = header_prelude(["EnumerationSupport.h"] + hand_written_includes(decl, hand_written_root), system=["array", "cstdint", "optional", "string", "vector"])
    text += namespace_block(decl.module.namespace, lines)
    out.write(f"{decl.module.folder}/{decl.cls}.h", text)


def selects_keeping_inline_values_on_move():
    """The selects of tables/select_moves.tsv."""
    return {row[0] for row in read_rows(Path(__file__).resolve().parent.parent / "tables" / "select_moves.tsv")}


def selects_keeping_alternative_on_move_assignment():
    """The selects of tables/select_move_assignments.tsv."""
    return {row[0] for row in read_rows(Path(__file__).resolve().parent.parent / "tables" / "select_move_assignments.tsv")}


def move_assignment_keeping_alternative(cls):
    """A move assignment whose source keeps its alternative, emptied."""
    return ["  /// The source keeps its alternative, with that alternative's empty value.",
            f"  {cls}& operator=({cls}&& other) noexcept {{",
            "    if (this != &other) {",
            "      m_value = std::move(other.m_value);",
            "      details::selectSetDefault(other.m_value, other.m_value.index());",
            "    }",
            "    return *this;",
            "  }"]


def emit_select(schema, decl, out, hand_written_root=None):
    alternatives = [schema.named(item) for item in decl.items]
    names = [a.name[3:] for a in alternatives]

    def storage(alt):
        if isinstance(alt, Entity):
            return f"std::shared_ptr<{Schema.qualified(alt, decl)}>"
        return Schema.qualified(alt, decl)

    stored = [storage(a) for a in alternatives]
    includes, forward = ["SelectSupport.h"], []
    for alt in alternatives:
        if isinstance(alt, Entity):
            forward.append((alt.module.namespace, alt.cls))
        else:
            includes.append(f"{alt.module.folder}/{alt.cls}.h")
    has_entity = any(isinstance(a, Entity) for a in alternatives)

    lines = [f"/// {decl.name}: one of {len(alternatives)} alternatives, or none.",
             f"class {decl.cls} {{",
             "public:",
             "  enum class Types : std::int32_t {"]
    lines += [f"    {n}," for n in names]
    lines += ["    NotSet,", "  };",
              f"  KX_LIBRARY_LOCAL static constexpr std::array<char const*, {len(names) + 1}> names = {{"]
    lines += [f'      "{n}",' for n in names]
    lines += ['      "NotSet",', "  };", ""]
    lines += [f"  {decl.cls}() = default;",
              "  /// The alternative with its default value (empty pointer, 0, empty text, NotSet).",
              f"  explicit {decl.cls}(Types type) {{ set(type); }}"]
    for n, s in zip(names, stored):
        if s.startswith("std::shared_ptr"):
            lines.append(f"  {decl.cls}({s} value) : m_value(std::in_place_index<{names.index(n) + 1}>, std::move(value)) {{}}")
        else:
            lines.append(f"  {decl.cls}({s} const& value) : m_value(std::in_place_index<{names.index(n) + 1}>, value) {{}}")
            lines.append(f"  {decl.cls}({s}&& value) : m_value(std::in_place_index<{names.index(n) + 1}>, std::move(value)) {{}}")
    if decl.name in selects_keeping_inline_values_on_move():
        lines += [f"  {decl.cls}({decl.cls} const&) = default;",
                  "  /// A value held in the select itself stays in the source; a list or text",
                  "  /// is taken over and the source left NotSet.",
                  f"  {decl.cls}({decl.cls}&& other) noexcept : m_value(std::move(other.m_value)) {{",
                  "    details::selectAfterMove(other.m_value);",
                  "  }",
                  f"  {decl.cls}& operator=({decl.cls} const&) = default;"]
        if decl.name in selects_keeping_alternative_on_move_assignment():
            lines += ["  /// The source keeps its alternative: a value held in the select itself",
                      "  /// stays, a reference, list or text is taken over and left empty.",
                      f"  {decl.cls}& operator=({decl.cls}&& other) noexcept {{",
                      "    if (this != &other) m_value = std::move(other.m_value);",
                      "    return *this;",
                      "  }"]
        else:
            lines += ["  /// As the move constructor.",
                      f"  {decl.cls}& operator=({decl.cls}&& other) noexcept {{",
                      "    if (this != &other) {",
                      "      m_value = std::move(other.m_value);",
                      "      details::selectAfterMove(other.m_value);",
                      "    }",
                      "    return *this;",
                      "  }"]
    else:
        lines += [f"  {decl.cls}({decl.cls} const&) = default;",
                  "  /// The source is left NotSet.",
                  f"  {decl.cls}({decl.cls}&& other) noexcept : m_value(std::exchange(other.m_value, {{}})) {{}}",
                  f"  {decl.cls}& operator=({decl.cls} const&) = default;"]
        if decl.name in selects_keeping_alternative_on_move_assignment():
            lines += move_assignment_keeping_alternative(decl.cls)
        else:
            lines += ["  /// The source is left NotSet.",
                      f"  {decl.cls}& operator=({decl.cls}&& other) noexcept {{",
                      "    if (this != &other) m_value = std::exchange(other.m_value, {});",
                      "    return *this;",
                      "  }",]
    lines += [
              "",
              "  Types type() const { return details::selectType<Types>(m_value); }",
              "  /// Takes alternative type with its default value, also when it is already held.",
              "  void set(Types type) { details::selectSetDefault(m_value, static_cast<std::size_t>(type) + 1); }"]
    if has_entity:
        lines += ["  /// The referenced object of an entity alternative; null otherwise.",
                  "  KxBase* getEntity() const;",
                  "  /// The objects the select holds (its object, or each object of a set it",
                  "  /// holds, in stored order), reported to fn under the attribute id.",
                  "  void forEachTarget(EntityCallback const& fn, zol::object::PropertyId const& id) const;",
                  "  /// Lets go of the objects picks chooses: a chosen object leaves the",
                  "  /// select NotSet, a set held loses them and stays a set. True when",
                  "  /// anything changed.",
                  "  bool dropObjects(ObjectPicker const& picks);"]
    lines.append("")
    for i, (n, s) in enumerate(zip(names, stored)):
        lines.append(f"  {s} const& {n}() const {{ return details::selectGet<{i + 1}>(m_value); }}")
        lines.append(f"  {s}& {n}() {{ return details::selectGet<{i + 1}>(m_value); }}")
    lines += ["",
              "  static char const* nameFromEnum(Types type) { return names[static_cast<std::size_t>(type)]; }",
              "  static std::optional<Types> enumFromName(char const* name);",
              "",
              "  std::optional<std::string> getAsString(bool withTypeName) const {",
              "    return details::selectValueAsString(m_value, names, withTypeName);",
              "  }",
              "  bool setFromString(std::string const& text) { return details::selectSetFromString(*this, text); }",
              "  bool setTypeFromString(std::string const& name);",
              "  bool setValueOnTypeFromString(std::string const& text) {",
              "    return details::selectValueFromString(m_value, text);",
              "  }",
              "",
              "  /// The held value as an attribute value; NotSet reads as unset.",
              "  LocalValue getLocalValue() const;",
              "  /// Takes an attribute value; false leaves the select as it was.",
              "  bool setLocalValue(LocalValue value);",
              "",
              "  /// Copies under copy settings: a held object is replaced by its copy.",
              f"  {decl.cls}({decl.cls} const& other, KxCopySettings& settings);",
              f"  void assign({decl.cls} const& other, KxCopySettings& settings);",
              f"  {decl.cls} duplicate({decl.cls} const& other, KxCopySettings& settings) const;",
              "",
              "  /// Alternatives in tag order, NotSet last; then the held values.",
              f"  bool operator<({decl.cls} const& other) const;",
              "  /// Negative, zero or positive as this select orders before, with or after other.",
              f"  int compare({decl.cls} const& other) const;"]
    lines += hand_written_lines(decl, hand_written_root)
    lines += ["",
              "private:",
              "  static std::map<std::string, Types> getNamesLookup();",
              "",
              "  std::variant<std::monostate,"]
    lines += [f"               {s}{',' if i + 1 < len(stored) else '>'}" for i, s in enumerate(stored)]
    lines[-1] += " m_value;"
    lines.append("};")
    text = header_prelude(["KxBase.h"] + includes + hand_written_includes(decl, hand_written_root),
                          system=["array", "cstdint", "map", "memory", "optional", "string", "utility", "variant"])
    text += forward_declarations(forward)
    text += namespace_block(decl.module.namespace, lines)
    out.write(f"{decl.module.folder}/{decl.cls}.h", text)

    # Source: the name map, the walk of setTypeFromString and getEntity.
    source = [f"std::map<std::string, {decl.cls}::Types> {decl.cls}::getNamesLookup() {{",
              "  return details::selectNamesLookup<Types>(names);",
              "}",
              "",
              f"std::optional<{decl.cls}::Types> {decl.cls}::enumFromName(char const* name) {{",
              "  static std::map<std::string, Types> const lookup = getNamesLookup();",
              "  return details::selectFindName(lookup, name);",
              "}",
              "",
              "// Nested selects offer their own names in turn; this select's own names are",
              "// tried once, at the place of its first alternative that is no select.",
              f"bool {decl.cls}::setTypeFromString(std::string const& name) {{"]
    own_done = False
    for i, alt in enumerate(alternatives):
        if alt.name in schema.selects:
            source += [f"  if (auto const nested = {stored[i]}::enumFromName(name.c_str())) {{",
                       f"    {stored[i]} value;",
                       "    value.set(*nested);",
                       f"    m_value.emplace<{i + 1}>(std::move(value));",
                       "    return true;",
                       "  }"]
        elif not own_done:
            own_done = True
            source += ["  if (auto const own = enumFromName(name.c_str())) {",
                       "    set(*own);",
                       "    return true;",
                       "  }"]
    source += ["  return false;", "}"]
    if has_entity:
        source += ["", f"KxBase* {decl.cls}::getEntity() const {{ return details::selectEntity(m_value); }}",
                   f"void {decl.cls}::forEachTarget(EntityCallback const& fn, zol::object::PropertyId const& id) const {{",
                   "  details::selectTargets(m_value, fn, id);",
                   "}",
                   f"bool {decl.cls}::dropObjects(ObjectPicker const& picks) {{ return details::selectDrop(m_value, picks); }}"]
    c = decl.cls
    source += ["",
               f"LocalValue {c}::getLocalValue() const {{ return details::selectGetLocalValue(m_value, names); }}",
               f"bool {c}::setLocalValue(LocalValue value) {{",
               f"  return details::selectSetLocalValue<{c}>(m_value, std::move(value));",
               "}",
               "",
               f"{c}::{c}({c} const& other, KxCopySettings& settings)",
               "    : m_value(details::selectCopy(other.m_value, settings)) {}",
               f"void {c}::assign({c} const& other, KxCopySettings& settings) {{",
               "  if (this != &other) m_value = details::selectCopy(other.m_value, settings);",
               "}",
               f"{c} {c}::duplicate({c} const& other, KxCopySettings& settings) const {{ return {c}(other, settings); }}",
               "",
               f"bool {c}::operator<({c} const& other) const {{ return compare(other) < 0; }}",
               f"int {c}::compare({c} const& other) const {{ return details::selectCompare(m_value, other.m_value); }}"]
    entity_includes = [f"{a.module.folder}/{a.cls}.h" for a in alternatives if isinstance(a, Entity)]
    text = source_prelude([f"{decl.module.folder}/{decl.cls}.h", "SelectOperations.h"] + entity_includes)
    text += namespace_block(decl.module.namespace, source)
    out.write(f"{decl.module.folder}/{decl.cls}.cpp", text)
