// Hand-written members of KxCurve, included into the generated class body.
//
// A curve is evaluated as 2D or 3D points (arcs cut by the curve
// discretisation of the parameters), as a closed 2D outline, or as a
// solid-kernel curve. Trimming: an absent trim is the curve's natural start or
// end; a parameter value is in the curve's own parametrisation (radians for
// conics, multiples of the direction for lines); a point lies on the curve.
// Reversed, the result runs from trim1 to trim2 against the curve's sense. The
// bodies here report that the class cannot answer and give the neutral result.

/// How a stretch of a curve's parameter is measured: as a plain number, or as
/// a plane angle (in radians).
enum ParameterType { Scalar = 0, PlaneAngle = 1 };

/// One stretch of a curve's parameter range: its length and how it is measured.
using ParametricSegment = std::pair<double, ParameterType>;

/// Whether the curve ends where it starts.
virtual bool isClosed(KxParams const& params) const;
/// Whether the curve lies in the plane z = 0.
virtual bool is2d() const;
/// The curve rewritten as an indexed poly-curve.
virtual std::shared_ptr<KxIndexedPolyCurve> getAsIndexedPolyCurve(KxParams const& params) const;
/// The outline of a closed 2D curve once around, for profiles.
virtual std::optional<std::vector<zol::math::_2d::Point>> closedCurve2dGet(KxParams const& params) const;
/// The curve, or its part from trim1 to trim2, as 2D points.
virtual std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params,
                                                                   std::optional<KxTrimmingSelect> trim1,
                                                                   std::optional<KxTrimmingSelect> trim2,
                                                                   bool reverse) const;
/// The same as 3D points; empty when the curve cannot be evaluated.
virtual std::vector<zol::math::_3d::Point> curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                                    std::optional<KxTrimmingSelect> trim2,
                                                    bool reverse) const;
/// The curve as a solid-kernel curve; empty when it cannot be built. Nested
/// curves are asked of the memoizer, which builds each once per conversion.
virtual std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const;

/// The stretches of the curve's parameter range, in order along the curve.
/// Trim parameters are converted with them.
virtual std::vector<ParametricSegment> parametricSegments() const = 0;

/// The curve's points as a polyline.
void draw(KxDrawParams const& params) const override;
/// Openings cut no curve: the whole curve is such a part, handed to the sink
/// as any item is.
void drawUncutParts(KxDrawParams const& params) const override;
/// The box of the curve's points; none when there are none.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The box of the curve's 2D points; none when it has none.
std::optional<zol::math::_2d::Extent> planarBox(KxParams const& params) const override;
/// One shape: the curve's discretised wire.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// Every curve is drawn as an annotation curve.
zol::generate::draw::Representation representationGet() const override;

/// A closed polygonal wire through the curve's 3D points, a last point equal
/// to the first left out. A null wire, with a report, below two points.
TopoDS_Wire ocDiscretizedCurve(KxParams const& params) const;

/// A parameter of this curve given in the model's units (plane angles in the
/// plane-angle unit whose SI value, in radians, is `planeAngleUnit`) as the
/// curve's own parameter, and back. A curve of one angular stretch just
/// scales; otherwise the stretches are walked in order, each converted on its
/// own; a value beyond the last stretch gives the end of the range.
double convertParameterToSi(double value, double planeAngleUnit) const;
double convertParameterFromSi(double value, double planeAngleUnit) const;
