#include "KxFactory.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "FrameworkReportTexts.h"
#include "KxRegistry.h"
#include "zol/Core/Assert/Assert.h"

namespace zol::kx {

namespace {

// The row of the entity class with this name. The hash finds the row; the
// text is then compared too, so that a text whose hash collides with a class
// name never answers for that class.
details::RegistryRow const* findRow(zol::StringHash const& name) {
  auto const& rows = details::registryRows();
  auto const found = std::lower_bound(rows.begin(), rows.end(), name.hash,
                                      [](details::RegistryRow const& row, std::uint32_t hash) { return row.hash < hash; });
  if (found == rows.end() || found->hash != name.hash) return nullptr;
  if (name.length != found->length || std::memcmp(name.text, found->name, found->length) != 0) return nullptr;
  return &*found;
}

void reportIllegalName(reports::ReportSite const& site, std::string_view prefix, zol::StringHash const& name) {
  if (!zol::assert::Assert::isEnabled()) return;
  std::string message(prefix);
  message.append(name.text, name.length);
  message += reports::factory::illegalNameEnd;
  reports::report(site, message);
}

}  // namespace

std::shared_ptr<KxBase> Factory::objectFromIfcName(zol::StringHash const& name) {
  auto const* row = findRow(name);
  if (row && row->create) return row->create();
  reportIllegalName(reports::factory::objectFromIfcName, reports::factory::illegalOrAbstractName, name);
  return {};
}

std::optional<std::pair<unsigned, unsigned>> Factory::boundFromIfcName(zol::StringHash const& name) {
  if (auto const* row = findRow(name)) return std::pair<unsigned, unsigned>(row->first, row->last);
  reportIllegalName(reports::factory::boundFromIfcName, reports::factory::illegalName, name);
  return std::nullopt;
}

std::optional<std::type_index> Factory::typeInfoFromIfcName(zol::StringHash const& name) {
  auto const* row = findRow(name);
  if (row && row->type) return row->type();
  reportIllegalName(reports::factory::typeInfoFromIfcName, reports::factory::illegalOrAbstractName, name);
  return std::nullopt;
}

std::map<std::type_index, zol::StringHash> const& Factory::getKxClasses() {
  static std::map<std::type_index, zol::StringHash> const classes = [] {
    std::map<std::type_index, zol::StringHash> table;
    for (auto const& row : details::registryRows()) {
      if (row.type) table.emplace(row.type(), zol::StringHash(std::string_view(row.name, row.length)));
    }
    return table;
  }();
  return classes;
}

details::ClassAttributes const* details::attributeTableOf(KxBase const& object) {
  auto const* row = findRow(object.classNameHash());
  return row ? row->attributes : nullptr;
}

}  // namespace zol::kx
