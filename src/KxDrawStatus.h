#pragma once
// DrawStatus: what a document hides, shows transparent or as wireframe. A new
// status draws everything as it is; the document owns one and hands it to
// every generation.

namespace zol::kx {

class DrawStatus {
public:
  DrawStatus() = default;
};

}  // namespace zol::kx
