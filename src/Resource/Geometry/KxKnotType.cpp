// KxKnotType::getLocalValue: the enumerator as a text value.

#include "Resource/Geometry/KxKnotType.h"

#include <string>

namespace zol::kx::resource::geometry {

LocalValue KxKnotType::getLocalValue() const { return LocalValue(std::string(nameFromEnum(value()))); }

}  // namespace zol::kx::resource::geometry
