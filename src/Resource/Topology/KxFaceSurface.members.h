// Hand-written members of KxFaceSurface, included into the generated class
// body.

/// None: a face on a surface has no indexed polygonal form.
std::optional<zol::generate::draw::PolygonalFaceSetOpenGL::Face> generateIndexedFace(
    std::vector<zol::math::_3d::Point>& points, std::uint32_t& nextIndex, PointIndices& indices) const override;
