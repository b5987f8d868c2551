#pragma once
// DrawStatus: what a document hides, shows transparent or as wireframe. A new
// status draws everything as it is; the document owns one and hands it to
// every generation.

namespace zol::kx {

namespace resource::representation {
class KxRepresentation;
}

class DrawStatus {
public:
  DrawStatus() = default;

  /// Whether a representation is drawn. A status records no hidden contexts
  /// yet, so every representation is.
  bool shouldDraw(resource::representation::KxRepresentation const&) const { return true; }
};

}  // namespace zol::kx
