// Hand-written members of KxBooleanResult, included into the generated class
// body: the result as solid-kernel shapes, its box, its drawing through the
// complex-geometry processor, and moving its operands.

/// DIFFERENCE, INTERSECTION or UNION of the operands' shapes; the operands
/// are built with at most 20 segments per full circle. Throws
/// std::runtime_error for an operator outside the three.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// A difference has the first operand's box, an intersection the overlap of
/// both boxes and a union the box around both; none when a box is missing or
/// the boxes do not overlap.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Tessellates the result through the current processor and draws the face
/// sets; a difference every cut of which the kernel refused or failed draws
/// the item it cuts as that item draws itself (a face set's faces as given)
/// instead. The result must be owned by a shared pointer.
void draw(KxDrawParams const& params) const override;
/// The shapes the drawing tessellates: ocRepresentation, or none for a
/// difference every cut of which the kernel refused or failed (reported),
/// which is drawn as the item it cuts.
std::optional<std::vector<TopoDS_Shape>> ocShapesToDraw(KxParams const& params) const;
/// Moves both operands' items (copies of those that others share).
void transform(zol::math::_3d::Matrix const& matrix) override;
/// Body, CSG.
zol::generate::draw::Representation representationGet() const override;
/// The first operand's styles, then the result's own.
void forEachPresentationStyle(
    std::function<void(resource::presentationappearance::KxPresentationStyle const&)> const& callback) const override;

/// The finite solid that stands for a plain half space when cutting an item
/// with the box `box`: the part of the half space over the box, with a margin
/// of 1000 point tolerances. Null when the half space is not on a plane with
/// Position, when the box does not hold finite coordinates, or when the kernel
/// fails (reported).
static TopoDS_Shape limitedHalfSpaceSolid(zol::math::_3d::Extent const& box, KxHalfSpaceSolid const& halfSpace);
/// The clipping shapes of a half space for the item of `firstOperand`: its
/// finite form for the diagonal of that item's box; none without a box.
static std::vector<TopoDS_Shape> halfSpaceClippingShapes(KxHalfSpaceSolid const& halfSpace,
                                                         KxBooleanOperand const& firstOperand, KxParams const& params);

private:
/// `everyCutLeftWhole`, when given, is set when the kernel refused or failed
/// every cut it was asked for, which leaves the shapes the base's.
std::vector<TopoDS_Shape> ocRepresentationOfDifference(KxParams const& params,
                                                       bool* everyCutLeftWhole = nullptr) const;
std::vector<TopoDS_Shape> ocRepresentationOfIntersection(KxParams const& params) const;
std::vector<TopoDS_Shape> ocRepresentationOfUnion(KxParams const& params) const;
std::optional<zol::math::_3d::Extent> boundingBoxOfDifference(KxParams const& params) const;
std::optional<zol::math::_3d::Extent> boundingBoxOfIntersection(KxParams const& params) const;
std::optional<zol::math::_3d::Extent> boundingBoxOfUnion(KxParams const& params) const;

public:
