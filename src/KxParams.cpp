/*
 * Builds and copies parameters that each own their discretisation: every constructor and the
 * assignment clone it through copy(), so no two instances share one.
 */
#include "KxParams.h"

#include "KxDrawInterface.h"

namespace zol::kx {

KxParams::KxParams(zol::math::CurveDiscretization const& curveDiscretization)
    : m_curveDiscretization(curveDiscretization.copy()) {}

// Delegates to the first constructor, so the switch keeps its default, false.
KxParams::KxParams(zol::generate::draw::DrawInterfaceBase const& drawInterface)
    : KxParams(drawInterface.curveDiscretization()) {}

KxParams::KxParams(KxDrawParams const& drawParams)
    : skipFaceSetAndBrepClipObjects(drawParams.skipFaceSetAndBrepClipObjects),
      m_curveDiscretization(drawParams->curveDiscretization().copy()) {}

KxParams::KxParams(KxParams const& other, zol::math::CurveDiscretization const& curveDiscretization)
    : skipFaceSetAndBrepClipObjects(other.skipFaceSetAndBrepClipObjects),
      m_curveDiscretization(curveDiscretization.copy()) {}

KxParams::KxParams(KxParams const& other)
    : skipFaceSetAndBrepClipObjects(other.skipFaceSetAndBrepClipObjects),
      m_curveDiscretization(other.m_curveDiscretization->copy()) {}

KxParams& KxParams::operator=(KxParams const& other) {
  if (this != &other) {
    // The clone is made before anything changes: if copy() throws, both members keep their old
    // values. The test above spares self-assignment a needless clone.
    m_curveDiscretization = other.m_curveDiscretization->copy();
    skipFaceSetAndBrepClipObjects = other.skipFaceSetAndBrepClipObjects;
  }
  return *this;
}

KxParams::~KxParams() = default;

}  // namespace zol::kx
