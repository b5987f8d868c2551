#include "Resource/Presentation Appearance/KxPresentationStyle.h"

namespace zol::kx::resource::presentationappearance {

std::shared_ptr<KxPresentationStyle> KxPresentationStyle::pooledIn(zol::kx::Styles&) { return nullptr; }

}  // namespace zol::kx::resource::presentationappearance
