"""The class registry: module texts, visitors, forward declarations and the
table behind the factory and the name lookups."""

from .model import Schema
from .emit_entities import module_constant
from .output import header_prelude, source_prelude, namespace_block
from .hashing import fnv1a


def emit_modules(schema, out):
    modules = {}
    for decl in schema.entities.values():
        modules[module_constant(decl)] = decl.module
    lines = ["// One static text per module and layer-qualified module; every class of a",
             "// module returns the same two pointers."]
    for constant in sorted(modules):
        module = modules[constant]
        lines.append(f'KX_LIBRARY_LOCAL inline constexpr char {constant}[] = "{module.name}";')
        lines.append(f'KX_LIBRARY_LOCAL inline constexpr char {constant}WithLayer[] = "{module.with_layer}";')
    out.write("KxModules.h", header_prelude(["KxLibraryLocal.h"]) + namespace_block("zol::kx::modules", lines))


def emit_forward(schema, out):
    text = header_prelude([])
    by_namespace = {}
    for entity in schema.in_index_order():
        by_namespace.setdefault(entity.module.namespace, []).append(f"class {entity.cls};")
    for namespace in sorted(by_namespace):
        text += namespace_block(namespace, sorted(by_namespace[namespace]))
    out.write("KxForward.h", text)


def emit_visitors(schema, out):
    entities = schema.in_index_order()

    def interface(name, const):
        ref = " const&" if const else "&"
        lines = [f"class {name} {{", "public:", f"  virtual ~{name}();", "",
                 f"  /// The end of every walk; its result is not used.",
                 f"  virtual void visit(KxBase{ref} object);",
                 "  /// One visit per entity class: true walks on to the base class."]
        lines += [f"  virtual bool visit({e.module.namespace.removeprefix('zol::kx::')}::{e.cls}{ref} object);"
                  for e in entities]
        lines.append("};")
        return lines

    body = ["class KxBase;", ""] + interface("KxVisitorBase", True) + [""] + interface("KxVisitorBaseNonConst", False)
    out.write("KxVisitor.h", header_prelude(["KxForward.h"]) + namespace_block("zol::kx", body))

    source = []
    for name, ref in (("KxVisitorBase", " const&"), ("KxVisitorBaseNonConst", "&")):
        source += [f"{name}::~{name}() = default;", f"void {name}::visit(KxBase{ref}) {{}}"]
        source += [f"bool {name}::visit({e.module.namespace.removeprefix('zol::kx::')}::{e.cls}{ref}) {{ return true; }}"
                   for e in entities]
        source.append("")
    out.write("KxVisitor.cpp", source_prelude(["KxVisitor.h"]) + namespace_block("zol::kx", source))


def emit_registry(schema, out):
    """One row per entity class, sorted by the hash of its IFC name, so that a
    lookup by name is a bisection over constants."""
    entities = sorted(schema.entities.values(), key=lambda e: fnv1a(e.name))
    hashes = [fnv1a(e.name) for e in entities]
    if len(set(hashes)) != len(hashes):
        raise SystemExit("two entity names share a hash")
    includes = ["KxRegistry.h", "KxModules.h"] + [f"{e.module.folder}/{e.cls}.h" for e in schema.in_index_order()]
    rows = []
    for e in entities:
        q = f"{e.module.namespace}::{e.cls}"
        create = "nullptr" if e.abstract else f"&create<{q}>"
        type_of = "nullptr" if e.abstract else f"&typeOf<{q}>"
        module = module_constant(e)
        rows.append(f'    {{0x{fnv1a(e.name):08X}u, {q}::ifcName, {len(e.name)}, {e.first}, {e.last}, '
                    f'modules::{module}, modules::{module}WithLayer, {create}, {type_of}, &{q}::attributeTable}},')
    lines = ["namespace {",
             "template <typename T> std::shared_ptr<KxBase> create() { return details::makeShared<T>(); }",
             "template <typename T> std::type_index typeOf() { return typeid(T); }",
             "}  // namespace",
             "",
             f"std::array<RegistryRow, {len(rows)}> const& registryRows() {{",
             f"  static constexpr std::array<RegistryRow, {len(rows)}> rows{{{{"] + rows + [
             "  }};",
             "  return rows;",
             "}"]
    out.write("KxRegistry.cpp", source_prelude(includes) + "\n#include <typeindex>\n"
              + namespace_block("zol::kx::details", lines))
    header = ["/// One entity class of the registry.",
              "struct RegistryRow {",
              "  std::uint32_t hash;                      // FNV-1a of the IFC name",
              "  char const* name;                        // the class's static IFC name",
              "  std::uint32_t length;",
              "  std::uint32_t first;                     // class index",
              "  std::uint32_t last;                      // last class index of the subtree",
              "  char const* domain;                      // the schema module",
              "  char const* domainWithLayer;",
              "  std::shared_ptr<KxBase> (*create)();     // null for abstract classes",
              "  std::type_index (*type)();               // null for abstract classes",
              "  ClassAttributes const* attributes;       // the class's attribute table",
              "};",
              "",
              f"inline constexpr std::size_t entityClassCount = {len(rows)};",
              f"inline constexpr std::size_t creatableClassCount = {sum(not e.abstract for e in entities)};",
              "",
              "/// All entity classes, sorted by hash.",
              f"std::array<RegistryRow, {len(rows)}> const& registryRows();"]
    out.write("KxRegistry.h", header_prelude(["KxAttributes.h"], system=["array", "cstdint", "memory", "typeindex"])
              + namespace_block("zol::kx::details", header))
