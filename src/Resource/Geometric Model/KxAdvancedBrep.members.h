// Hand-written members of KxAdvancedBrep, included into the generated class
// body: the box, measured once from a tessellation of the kernel shape and
// kept until the brep is moved or its Outer replaced.

/// The box of the tessellated kernel shape, through the current processor;
/// worked out once and then answered from the cache. Only a valid box is
/// kept: without a processor (reported) or without a tessellation the answer
/// is none and the next call tries again. Safe to call from several threads;
/// the brep must be owned by a shared pointer.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Body, AdvancedBrep.
zol::generate::draw::Representation representationGet() const override;
/// Moves Outer and forgets the cached box.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// A new Outer (by setOuter or the generic setters) forgets the cached box.
void attributeChanged(std::string const& attributeName) override;

private:
/// Guards m_cachedBox; neither is an attribute, and a copy starts empty.
mutable std::mutex m_boxMutex;
mutable std::optional<zol::math::_3d::Extent> m_cachedBox;

public:
