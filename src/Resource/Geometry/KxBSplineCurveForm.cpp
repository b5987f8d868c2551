// KxBSplineCurveForm::getLocalValue: the enumerator as a text value.

#include "Resource/Geometry/KxBSplineCurveForm.h"

#include <string>

namespace zol::kx::resource::geometry {

LocalValue KxBSplineCurveForm::getLocalValue() const { return LocalValue(std::string(nameFromEnum(value()))); }

}  // namespace zol::kx::resource::geometry
