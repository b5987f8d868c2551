#pragma once
// DrawStatus: what a document hides, shows transparent or as wireframe. A new
// status draws everything as it is; the document owns one and hands it to
// every generation.

#include <cstdint>
#include <optional>

namespace zol::kx {

class KxBase;

namespace resource::representation {
class KxRepresentation;
}

class DrawStatus {
public:
  /// How an object that is drawn is shown.
  enum class ObjectRepresentationState : std::int32_t { Transparent = 0, Wireframe = 1 };

  DrawStatus() = default;

  /// Whether an object is drawn. A status records no hidden objects yet, so
  /// every object is.
  bool shouldDraw(KxBase const&) const { return true; }
  /// Whether a representation is drawn. A status records no hidden contexts
  /// yet, so every representation is.
  bool shouldDraw(resource::representation::KxRepresentation const&) const { return true; }
  /// The display state of an object; none recorded yet.
  std::optional<ObjectRepresentationState> getRepresentationState(KxBase const&) const { return std::nullopt; }
};

}  // namespace zol::kx
