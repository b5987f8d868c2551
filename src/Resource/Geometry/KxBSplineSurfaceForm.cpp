// KxBSplineSurfaceForm::getLocalValue: the enumerator as a text value.

#include "Resource/Geometry/KxBSplineSurfaceForm.h"

#include <string>

namespace zol::kx::resource::geometry {

LocalValue KxBSplineSurfaceForm::getLocalValue() const { return LocalValue(std::string(nameFromEnum(value()))); }

}  // namespace zol::kx::resource::geometry
