#pragma once
// Helpers of the presentation-appearance classes that several of them share.

#include <optional>

#include "zol/Generate/Draw/Color.h"

namespace zol::kx::resource::presentationappearance {

class KxColourOrFactor;

/// The colour one colour-or-factor attribute gives a material: an RGB colour
/// as it is, a factor f as the grey (f, f, f) (it does not scale the surface
/// colour), nothing for an empty RGB reference or NotSet. Values unclamped.
std::optional<zol::generate::draw::Color> getOptionalColor(KxColourOrFactor const& colourOrFactor);

}  // namespace zol::kx::resource::presentationappearance
