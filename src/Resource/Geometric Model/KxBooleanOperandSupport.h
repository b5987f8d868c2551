#pragma once
// What the solids built from other items share: the item a boolean operand
// holds, the empty extent that unions start from, and moving an item that
// other objects may share.

#include <limits>
#include <memory>

#include "KxBase.h"
#include "Resource/Geometric Model/KxBooleanOperand.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxCsgPrimitive3D.h"
#include "Resource/Geometric Model/KxHalfSpaceSolid.h"
#include "Resource/Geometric Model/KxSolidModel.h"
#include "Resource/Geometric Model/KxTessellatedFaceSet.h"
#include "Resource/Geometry/KxGeometricRepresentationItem.h"
#include "zol/Core/Math/3D/Bounding3D.h"

namespace zol::kx::resource::geometricmodel::support {

/// The object an operand holds, as a geometric item; empty for NotSet and for
/// an alternative without an object. Silent: the operand's own
/// asGeometricRepresentationItemNonConst answers this and reports NotSet.
inline std::shared_ptr<geometry::KxGeometricRepresentationItem> booleanOperandItem(KxBooleanOperand const& operand) {
  using Types = KxBooleanOperand::Types;
  switch (operand.type()) {
    case Types::BooleanResult: return operand.BooleanResult();
    case Types::CsgPrimitive3D: return operand.CsgPrimitive3D();
    case Types::HalfSpaceSolid: return operand.HalfSpaceSolid();
    case Types::SolidModel: return operand.SolidModel();
    case Types::TessellatedFaceSet: return operand.TessellatedFaceSet();
    case Types::NotSet: break;
  }
  return nullptr;
}

/// The extent that holds nothing: a union with it gives the other box.
inline zol::math::_3d::Extent emptyExtent() {
  double const most = std::numeric_limits<double>::max();
  return zol::math::_3d::Extent({most, most, most}, {-most, -most, -most});
}

/// The object to move in place of `held`: the object itself when `held` is
/// its only owner, else a deep copy, so that the other owners keep theirs
/// where it was. The caller moves the result and stores it back.
template <typename T>
std::shared_ptr<T> ownMovableCopy(std::shared_ptr<T> const& held) {
  if (!held || held.use_count() <= 1) return held;
  return std::dynamic_pointer_cast<T>(held->deepCopy());
}

}  // namespace zol::kx::resource::geometricmodel::support
