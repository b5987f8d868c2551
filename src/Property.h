#pragma once
// One attribute of one object, as getLocalProperties lists it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zol/Object/PropertyId.h"

namespace zol::kx {

class KxBase;

struct Property {
  zol::object::PropertyId id;
  std::optional<std::string> text;
  std::uint16_t code = 0;
  std::shared_ptr<KxBase> owner;
  std::vector<std::shared_ptr<Property>> children;
  bool flag = true;
};

/// A new record of the attribute `name` of `owner`; the other fields absent,
/// zero, empty and true.
inline std::shared_ptr<Property> makeProperty(std::string name, std::shared_ptr<KxBase> owner) {
  return std::make_shared<Property>(Property{zol::object::PropertyId(std::move(name)), std::nullopt, 0, std::move(owner), {}, true});
}

}  // namespace zol::kx
