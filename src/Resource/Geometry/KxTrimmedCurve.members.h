// Hand-written members of KxTrimmedCurve, included into the generated class body.
//
// A trimmed curve evaluates nothing itself: it picks one select of each
// trimming set by MasterRepresentation and hands them, with its sense, to the
// basis curve's own trimming; the solid-kernel form trims the basis curve's
// kernel curve.

/// One stretch of length 1.
std::vector<ParametricSegment> parametricSegments() const override;

/// Whether BasisCurve, Trim1 and Trim2 are all set; the first that is
/// missing is reported.
bool validateAttributes() const;

/// A trimmed curve is never taken as closed.
bool isClosed(KxParams const& params) const override;
/// The basis curve's answer; true, with a report, without a basis curve.
bool is2d() const override;
/// The basis curve's points from the preferred select of Trim1 to that of
/// Trim2, against its sense when SenseAgreement is false. The trimmed curve
/// itself is neither trimmed nor reversed from outside: refused with a report.
std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                                          std::optional<KxTrimmingSelect> trim2,
                                                          bool reverse) const override;
std::vector<zol::math::_3d::Point> curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                           std::optional<KxTrimmingSelect> trim2, bool reverse) const override;
/// The basis curve's kernel curve between the two trimming parameters, run
/// from Trim1 to Trim2 in the sense SenseAgreement gives (so the piece of a
/// closed basis curve is the one that sense sweeps). An empty trimming set
/// counts as parameter 0; a point is turned into the kernel curve's parameter
/// at it; a parameter of a line counts multiples of its vector, so it is
/// scaled by the vector's Magnitude for the kernel's line, which counts
/// lengths.
std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const override;
/// The planar box of the basis curve, grown to contain the trimmed piece
/// (the box of a line's own stretch need not); none when the attributes are
/// incomplete.
std::optional<zol::math::_2d::Extent> planarBox(KxParams const& params) const override;

private:
/// The select of a trimming set that the evaluation uses: the first holding
/// the alternative MasterRepresentation prefers (a point for CARTESIAN, a
/// parameter otherwise), else the first of the set. The set is not empty.
KxTrimmingSelect preferredTrimmingSelect(std::vector<KxTrimmingSelect> const& trims) const;

public:
