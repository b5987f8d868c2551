// Hand-written members of KxSpatialElement, included into the generated class
// body.

// --- Containment -----------------------------------------------------------------

/// Puts `product` into this spatial element: into the relationship of the
/// first entry of ContainsElements when it still exists, else into a new one
/// made in `data` with a new GlobalId and this element as its structure,
/// which `onCreate` (may be empty) sees before the product is added. A
/// product already listed stays once. Both ends must be owned by shared
/// pointers: they are taken before anything is made, so std::bad_weak_ptr
/// leaves the model as it was.
std::shared_ptr<KxRelContainedInSpatialStructure> containedInSpatialStructureConnect(
    Data& data, core::kernel::KxProduct& product, std::function<void(KxRelContainedInSpatialStructure&)> onCreate);

/// Generation: the products the element references, the products it contains
/// (while the parameters ask for contained elements), then the element itself.
void doGenerate(KxGenerateParams& params) const override;
