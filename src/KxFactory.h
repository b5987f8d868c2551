#pragma once
// Creation of model objects and lookups of entity classes by IFC name.

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>

#include "KxBase.h"
#include "zol/Core/StringHash.h"

namespace zol::kx {

class Factory {
public:
  /// A new object of the concrete entity class with this IFC name ("IfcWall"),
  /// in no model and in its initial state; empty, after a report, for any other
  /// name (abstract classes, upper-case forms, names of no entity).
  static std::shared_ptr<KxBase> objectFromIfcName(zol::StringHash const& name);
  /// The class-index range (first, last) of any entity class.
  static std::optional<std::pair<unsigned, unsigned>> boundFromIfcName(zol::StringHash const& name);
  /// The type identity of a concrete entity class.
  static std::optional<std::type_index> typeInfoFromIfcName(zol::StringHash const& name);
  /// Every concrete entity class's type identity with its IFC name.
  static std::map<std::type_index, zol::StringHash> const& getKxClasses();
};

}  // namespace zol::kx
