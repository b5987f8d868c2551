#pragma once
// KxParams: what every geometric query of the model needs besides the object
// itself. It owns the curve discretisation that decides into how many
// segments circles and arcs are cut, and the switch that leaves face sets and
// boundary representations out of implicit clipping. One instance serves one
// thread; a task handed to another thread takes its own copy.

#include <memory>

#include "zol/Core/Math/CurveDiscretization.h"

namespace zol::generate::draw {
class DrawInterfaceBase;
}

namespace zol::kx {

class KxDrawParams;

class KxParams {
public:
  /// A copy of the given discretisation; the switch off.
  explicit KxParams(zol::math::CurveDiscretization const& curveDiscretization);
  /// A copy of the discretisation the drawing interface holds; the switch off.
  explicit KxParams(zol::generate::draw::DrawInterfaceBase const& drawInterface);
  /// A copy of the discretisation of the sink the draw parameters refer to;
  /// the switch taken from them.
  explicit KxParams(KxDrawParams const& drawParams);
  /// The given discretisation with the other parameters' switch.
  KxParams(KxParams const& other, zol::math::CurveDiscretization const& curveDiscretization);
  /// Copies the discretisation through its own copy, so that a derived
  /// discretisation keeps its kind and state. There is no move: parameters
  /// never stand without a discretisation.
  KxParams(KxParams const& other);
  KxParams& operator=(KxParams const& other);
  ~KxParams();

  zol::math::CurveDiscretization const& curveDiscretization() const { return *m_curveDiscretization; }
  zol::math::CurveDiscretization& curveDiscretization() { return *m_curveDiscretization; }

  /// When on, implicit clipping leaves out every clip object that is a
  /// tessellated face set or a manifold boundary representation.
  bool skipFaceSetAndBrepClipObjects = false;

private:
  std::unique_ptr<zol::math::CurveDiscretization> m_curveDiscretization;
};

}  // namespace zol::kx
