// KxBooleanOperand: checked access to the operand of a boolean result, its
// geometry, and the operand that holds a given representation item.

#include "Resource/Geometric Model/KxBooleanOperand.h"

#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxCsgPrimitive3D.h"
#include "Resource/Geometric Model/KxHalfSpaceSolid.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxSolidModel.h"
#include "Resource/Geometric Model/KxSweptAreaSolid.h"
#include "Resource/Geometric Model/KxTessellatedFaceSet.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"

namespace zol::kx::resource::geometricmodel {
namespace {

namespace operandTexts = reports::processor;

/// The object of the wanted alternative, reported when another alternative or
/// an empty object is held.
template <typename T, typename Variant>
std::shared_ptr<T const> booleanOperandChecked(Variant const& value, std::size_t index,
                                               operandTexts::OperandAccessorTexts const& accessor) {
  // This test has to come before the std::get_if below, which gives a null pointer for any other
  // alternative and is dereferenced at once. The index and T must therefore name the same
  // alternative of the variant.
  if (value.index() != index) {
    reports::report(accessor.site, accessor.otherAlternative);
    return nullptr;
  }
  auto const& held = *std::get_if<std::shared_ptr<T>>(&value);
  if (!held) reports::report(accessor.site, accessor.emptyObject);
  return held;
}

/// Closed (set and true) polygonal and triangulated face sets only.
bool booleanOperandFaceSetClosed(KxTessellatedFaceSet const& faceSet) {
  // An unset Closed counts as open. The cast after this branch takes whatever is not polygonal as
  // triangulated, so the caller must have ruled out other kinds of face set first.
  if (faceSet.isOfClass<KxPolygonalFaceSet>())
    return static_cast<KxPolygonalFaceSet const&>(faceSet).Closed().value_or(false);
  return static_cast<KxTriangulatedFaceSet const&>(faceSet).Closed().value_or(false);
}

}  // namespace

std::shared_ptr<KxBooleanResult const> KxBooleanOperand::BooleanResultAssert() const {
  // The number is the position of the alternative in m_value, as are 2 to 5 in the accessors
  // below. Reordering the alternatives means changing these numbers with them.
  return booleanOperandChecked<KxBooleanResult>(m_value, 1, operandTexts::booleanResultAssert);
}

std::shared_ptr<KxCsgPrimitive3D const> KxBooleanOperand::CsgPrimitive3DAssert() const {
  return booleanOperandChecked<KxCsgPrimitive3D>(m_value, 2, operandTexts::csgPrimitive3DAssert);
}

std::shared_ptr<KxHalfSpaceSolid const> KxBooleanOperand::HalfSpaceSolidAssert() const {
  return booleanOperandChecked<KxHalfSpaceSolid>(m_value, 3, operandTexts::halfSpaceSolidAssert);
}

std::shared_ptr<KxSolidModel const> KxBooleanOperand::SolidModelAssert() const {
  return booleanOperandChecked<KxSolidModel>(m_value, 4, operandTexts::solidModelAssert);
}

std::shared_ptr<KxSweptAreaSolid const> KxBooleanOperand::SweptAreaSolidAssert() const {
  auto const solid = booleanOperandChecked<KxSolidModel>(m_value, 4, operandTexts::sweptAreaSolidAssert);
  if (solid && solid->isOfClass<KxSweptAreaSolid>()) return std::static_pointer_cast<KxSweptAreaSolid const>(solid);
  // Another alternative was already reported by the checked access, so it gets no second report
  // here. With index 4, a solid of another class gives this one report, while an empty object
  // gives two: the empty object, then this one.
  if (m_value.index() == 4) reports::report(operandTexts::notSweptAreaSolid);
  return nullptr;
}

std::shared_ptr<KxTessellatedFaceSet const> KxBooleanOperand::TessellatedFaceSetAssert() const {
  auto const faceSet = booleanOperandChecked<KxTessellatedFaceSet>(m_value, 5, operandTexts::tessellatedFaceSetAssert);
  // Leaves early for another alternative, which has been reported. An empty object goes on to the
  // next test and is reported there as well.
  if (m_value.index() != 5) return nullptr;
  if (!faceSet || !(faceSet->isOfClass<KxPolygonalFaceSet>() || faceSet->isOfClass<KxTriangulatedFaceSet>())) {
    reports::report(operandTexts::faceSetOfOtherKind);
    return nullptr;
  }
  // Runs only after the class test above, which the casts inside the helper depend on.
  if (!booleanOperandFaceSetClosed(*faceSet)) {
    reports::report(operandTexts::faceSetNotClosed);
    return nullptr;
  }
  return faceSet;
}

std::shared_ptr<resource::geometry::KxGeometricRepresentationItem const>
KxBooleanOperand::asGeometricRepresentationItemAssert() const {
  switch (type()) {
    case Types::BooleanResult: return BooleanResultAssert();
    case Types::CsgPrimitive3D: return CsgPrimitive3DAssert();
    case Types::HalfSpaceSolid: return HalfSpaceSolidAssert();
    case Types::SolidModel: return SolidModelAssert();
    // This accessor also asks for a closed face set of a known kind, so an operand holding an open
    // one gives null here, and with it no box and no kernel shapes, although type() is not NotSet.
    case Types::TessellatedFaceSet: return TessellatedFaceSetAssert();
    case Types::NotSet: break;
  }
  // Reached only by leaving the switch: the other cases return, with their own accessor reporting
  // what it refuses.
  reports::report(operandTexts::operandNotSetAsserted);
  return nullptr;
}

std::shared_ptr<resource::geometry::KxGeometricRepresentationItem> KxBooleanOperand::asGeometricRepresentationItemNonConst() {
  if (type() == Types::NotSet) reports::report(operandTexts::operandNotSetNonConst);
  // The lookup itself is silent, hence the report above for NotSet. An open face set, refused by
  // the const accessor, is handed out here, and an alternative with an empty object gives null
  // without a report.
  return support::booleanOperandItem(*this);
}

std::optional<zol::math::_3d::Extent> KxBooleanOperand::boundingBox(KxParams const& params) const {
  auto const item = asGeometricRepresentationItemAssert();
  if (!item) return std::nullopt;
  return item->boundingBox(params);
}

std::vector<TopoDS_Shape> KxBooleanOperand::ocRepresentation(KxParams const& params) const {
  auto const item = asGeometricRepresentationItemAssert();
  if (!item) return {};
  return item->ocRepresentation(params);
}

KxBooleanOperand KxBooleanOperand::fromRepresentationItem(
    std::shared_ptr<resource::geometry::KxRepresentationItem> const& item) {
  if (!item) return {};
  // Each static cast relies on the class test in front of it. The cast pointer shares ownership
  // with `item`; no copy of the object is made here.
  if (item->isOfClass<KxSolidModel>()) return KxBooleanOperand(std::static_pointer_cast<KxSolidModel>(item));
  if (item->isOfClass<KxHalfSpaceSolid>()) return KxBooleanOperand(std::static_pointer_cast<KxHalfSpaceSolid>(item));
  if (item->isOfClass<KxCsgPrimitive3D>()) return KxBooleanOperand(std::static_pointer_cast<KxCsgPrimitive3D>(item));
  if (item->isOfClass<KxBooleanResult>()) return KxBooleanOperand(std::static_pointer_cast<KxBooleanResult>(item));
  // Neither the kind of face set nor its closedness is tested at this point. An open one still
  // makes a set operand, and is refused only when TessellatedFaceSetAssert is asked for it.
  if (item->isOfClass<KxTessellatedFaceSet>())
    return KxBooleanOperand(std::static_pointer_cast<KxTessellatedFaceSet>(item));
  return {};
}

}  // namespace zol::kx::resource::geometricmodel
