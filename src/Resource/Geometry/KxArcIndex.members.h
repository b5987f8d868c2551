// Hand-written members of KxArcIndex, included into the generated class body.

KxArcIndex() = default;
/// The three indices (start, a point on the arc, end) from a list that holds
/// exactly three; any other list is reported and leaves all three 0.
explicit KxArcIndex(std::vector<std::int64_t> const& indices) {
  if (indices.size() != 3) {
    reports::report(reports::polycurve::arcIndexFromList);
    return;
  }
  value() = {indices[0], indices[1], indices[2]};
}
