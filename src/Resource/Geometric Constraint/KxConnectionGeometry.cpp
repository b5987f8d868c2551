/*
 * Supplies the default drawing step for connection geometry, which leaves the run untouched.
 */
#include "Resource/Geometric Constraint/KxConnectionGeometry.h"

#include "KxGenerateParam.h"

namespace zol::kx::resource::geometricconstraint {

void KxConnectionGeometry::generate(KxGenerateParams&) const {}

}  // namespace zol::kx::resource::geometricconstraint
