// Hand-written members of KxIndexedPolyCurve, included into the generated class body.

/// Without Segments one scalar stretch counting the gaps between the points
/// (n - 1); with Segments one stretch per segment: a line of k indices k - 1,
/// an arc its absolute sweep angle (a plane angle). An arc whose indices or
/// points give no arc is reported and the whole result is empty. A segment
/// that holds no index list throws zol::exception.
std::vector<ParametricSegment> parametricSegments() const override;
