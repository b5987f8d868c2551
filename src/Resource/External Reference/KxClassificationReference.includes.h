// Headers and declarations that the hand-written members of KxClassificationReference need.

namespace zol::kx::resource::externalreference {
class KxClassification;
}  // namespace zol::kx::resource::externalreference
