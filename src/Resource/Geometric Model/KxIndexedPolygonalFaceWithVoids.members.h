// Hand-written members of KxIndexedPolygonalFaceWithVoids, included into the
// generated class body.

/// Reverses every void's index loop in place.
void reversePointIndexesOfVoids();
