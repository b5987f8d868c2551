// Hand-written members of KxRepresentationItem, included into the generated
// class body. The virtual operations every geometric item answers; an item
// class overrides those it can evaluate, and the bodies here report that the
// class cannot and give the neutral result.

/// A copied item brings along the styled item that styles it.
void copyCompanions(KxBase const& copy, KxCopySettings& settings) const override;

/// Sends the item to the drawing sink of the parameters.
virtual void draw(KxDrawParams const& params) const;
/// Hands the parts of the item that openings do not cut to the sink of the
/// parameters, each drawn as without openings, after openings have cut the
/// rest of it: the curves, points, text and geometric sets beside the solids
/// of a mapped item, say. The base has no such parts and draws nothing.
virtual void drawUncutParts(KxDrawParams const& params) const;
/// Changes the item in place by a matrix. Points and directions that other
/// objects share are replaced, never moved under their other owners, and every
/// object reached is moved once.
virtual void transform(zol::math::_3d::Matrix const& matrix);
/// The item's axis-aligned box in its own coordinates; none when nothing can
/// be measured.
virtual std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const;
/// How the item is drawn: identifier and type of representation. The base
/// answers both unknown.
virtual zol::generate::draw::Representation representationGet() const;
/// The item as solid-kernel shapes in its own coordinates.
virtual std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const;
/// Whether the item is a face set or a manifold boundary representation: the
/// clip objects and cut tools that the parameters may leave out. The base
/// answers false.
virtual bool isFaceSetOrBrep() const;
/// The item as a box in its own coordinates when it is one that the kernel can
/// build directly (cheaper in a boolean than a general solid); none otherwise,
/// and for anything ocRepresentation would report.
virtual std::optional<geometrykernel::KernelBox> kernelBox(KxParams const& params) const;
/// The item's shapes as an operand of a boolean cut: the kernel's box when the
/// item states one (`box` set to it), else ocShapesToCut.
std::vector<TopoDS_Shape> ocShapesForCut(KxParams const& params, std::optional<geometrykernel::KernelBox>& box) const;
/// The kernel shapes a cut works on, in the item's own coordinates: those of
/// ocRepresentation, less the parts that a cut leaves whole to drawUncutParts
/// and that have no kernel shape to give (the points, text and geometric sets
/// beside the solids of a mapped item), which are not asked for one. The base
/// gives ocRepresentation.
virtual std::vector<TopoDS_Shape> ocShapesToCut(KxParams const& params) const;
/// ocShapesToCut in the parts that drawing under openings may draw apart: a
/// part every cut of which the kernel refuses or fails is drawn as without
/// openings (drawBesideCut) rather than its uncut shapes meshed. The base is
/// one part, the item itself.
virtual std::vector<std::vector<TopoDS_Shape>> ocPartsToCut(KxParams const& params) const;
/// The item's parts as an operand of a cut: one part of the kernel's box when
/// the item states one (`box` set to it), as ocShapesForCut, else ocPartsToCut.
std::vector<std::vector<TopoDS_Shape>> ocPartsForCut(KxParams const& params,
                                                     std::optional<geometrykernel::KernelBox>& box) const;
/// Draws what goes beside the face sets of the item's cut: the parts of
/// ocPartsToCut numbered in `partsDrawnWhole` as without openings, through
/// the sink of the parameters, and drawUncutParts of the rest. The base is
/// one part: drawn whole when named, else its uncut parts.
virtual void drawBesideCut(KxDrawParams const& params, std::vector<std::size_t> const& partsDrawnWhole) const;
/// What the item's own values are refused for before they reach the solid
/// kernel (a report text); empty when nothing. The base refuses nothing.
virtual std::string_view geometryRefusal() const;
/// Whether `root` and every object it refers to are fit for the solid kernel:
/// every number finite and at most 1e9 in magnitude, and no item or profile
/// reached refusing its own values. The first failure is reported from `site`.
static bool geometryInputIsSane(KxBase const& root, reports::ReportSite const& site);
/// Calls `callback` once for each style of the styled item that styles this
/// item, in list order; never when no styled item does.
virtual void forEachPresentationStyle(
    std::function<void(resource::presentationappearance::KxPresentationStyle const&)> const& callback) const;

/// The faces of the item's solid-kernel shapes, moved by `matrix`, each as the
/// loop of its outer boundary in its own plane; worked out by the current
/// complex-geometry processor. Empty, with a report, when none is set. The item
/// must be owned by a shared pointer (else std::bad_weak_ptr).
std::vector<zol::math::_3d::Polygon> getSurfaces(KxParams const& params, zol::math::_3d::Matrix const& matrix) const;
/// The smallest distance between this item's shapes moved by `matrix` and the
/// other item's shapes moved by `otherMatrix`, through the current processor;
/// none when either item has no shapes, or, with a report, when no processor
/// is set. Both items must be owned by shared pointers.
std::optional<double> getDistanceToOtherItem(KxParams const& params, zol::math::_3d::Matrix const& matrix,
                                             KxRepresentationItem const& other,
                                             zol::math::_3d::Matrix const& otherMatrix) const;

protected:
/// Hands the item itself to the sink of the parameters as drawing without
/// openings does, so that it takes its own style there; an item that no
/// pointer owns draws itself.
void drawWholeThroughSink(KxDrawParams const& params) const;

public:
