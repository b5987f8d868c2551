// Hand-written members of KxArcIndex, included into the generated class body.

KxArcIndex() = default;
/// The three indices (start, a point on the arc, end) from a list that holds
/// exactly three; any other list is reported and leaves all three 0.
explicit KxArcIndex(std::vector<std::int64_t> const& indices);
