#pragma once
// KxDrawInterface: the library's drawing sink. Everything the model draws goes
// into one; it is the platform's drawing interface and nothing more for now, so
// that a sink of the library can be told from a bare host interface.

#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Generate/Draw/DrawInterfaceBase.h"

namespace zol::kx {

class KxDrawInterface : public zol::generate::draw::DrawInterfaceBase {
public:
  explicit KxDrawInterface(zol::math::CurveDiscretization const& curveDiscretization)
      : DrawInterfaceBase(curveDiscretization) {}
  ~KxDrawInterface() override = default;
};

}  // namespace zol::kx
