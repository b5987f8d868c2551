// Headers that the hand-written members of KxRepresentationContext need.
namespace zol::kx {
class KxGenerateParams;
}  // namespace zol::kx
