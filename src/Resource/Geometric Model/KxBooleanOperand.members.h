// Hand-written members of KxBooleanOperand, included into the generated select
// body: what a boolean result asks of its operands.

bool isSet() const { return type() != Types::NotSet; }
bool isHalfSpaceSolid() const { return type() == Types::HalfSpaceSolid; }

/// The held object of that alternative; null, with a report, when the operand
/// holds another alternative or an empty object. They never throw.
std::shared_ptr<KxBooleanResult const> BooleanResultAssert() const;
std::shared_ptr<KxCsgPrimitive3D const> CsgPrimitive3DAssert() const;
std::shared_ptr<KxHalfSpaceSolid const> HalfSpaceSolidAssert() const;
std::shared_ptr<KxSolidModel const> SolidModelAssert() const;
/// The solid model when it is a swept area solid; null, with a report, otherwise.
std::shared_ptr<KxSweptAreaSolid const> SweptAreaSolidAssert() const;
/// The face set only when it is a closed polygonal or triangulated face set;
/// null, with a report, otherwise.
std::shared_ptr<KxTessellatedFaceSet const> TessellatedFaceSetAssert() const;

/// The held object through its asserting accessor; null, reported, for NotSet.
std::shared_ptr<resource::geometry::KxGeometricRepresentationItem const> asGeometricRepresentationItemAssert() const;
/// The held object without checks beyond the alternative; null, reported, for NotSet.
std::shared_ptr<resource::geometry::KxGeometricRepresentationItem> asGeometricRepresentationItemNonConst();

/// The box and the kernel shapes of the held object; none without one.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const;
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const;

/// The operand that holds the item, by its class: a solid model, a half
/// space, a CSG primitive, a boolean result or a tessellated face set (tested
/// in this order); NotSet for an empty item or any other class.
static KxBooleanOperand fromRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem> const& item);
