// KxGeometricCurveSet: a geometric set of curves.

#include "Resource/Geometric Model/KxGeometricCurveSet.h"

namespace zol::kx::resource::geometricmodel {

zol::generate::draw::Representation KxGeometricCurveSet::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Annotation, Representation::Type::GeometricCurveSet};
}

}  // namespace zol::kx::resource::geometricmodel
