/*
 * Completes the material of the shading base with reflectance data. Each colour-or-factor
 * attribute goes through one shared conversion to an optional colour, and the reflectance method
 * is mapped to the drawing library's own enumeration. The base must run first, since it creates
 * the material that the rest fills in.
 */
#include "Resource/Presentation Appearance/KxSurfaceStyleRendering.h"

#include "Resource/Presentation Appearance/KxColourRgb.h"
#include "Resource/Presentation Appearance/KxPresentationAppearanceSupport.h"

namespace zol::kx::resource::presentationappearance {

namespace {

// The drawing library numbers its reflectance models like the enumeration,
// except that PHYSICAL and PLASTIC trade places; anything else is
// NOTDEFINED.
zol::generate::draw::Material::Reflectance renderingReflectanceOf(KxReflectanceMethodEnum method) {
  using Reflectance = zol::generate::draw::Material::Reflectance;
  switch (method.value()) {
    case KxReflectanceMethodEnum::PHYSICAL: return Reflectance::Physical;
    case KxReflectanceMethodEnum::PLASTIC: return Reflectance::Plastic;
    default: break;
  }
  // Past the two swapped names the numbers agree, so a plain cast is enough; the range test keeps
  // values such as -1 or 11 from becoming an enumerator that does not exist.
  auto const number = static_cast<std::int32_t>(method.value());
  if (number < 0 || number > 10) return Reflectance::NotDefined;
  return static_cast<Reflectance>(number);
}

}  // namespace

std::optional<zol::generate::draw::Color> getOptionalColor(KxColourOrFactor const& colourOrFactor) {
  switch (colourOrFactor.type()) {
    case KxColourOrFactor::Types::ColourRgb:
      // An empty reference falls through to the empty result below instead of being dereferenced.
      if (auto const& rgb = colourOrFactor.ColourRgb()) return rgb->getColor();
      return std::nullopt;
    case KxColourOrFactor::Types::NormalisedRatioMeasure: {
      // A factor of 0.5 gives the grey (0.5, 0.5, 0.5).
      auto const factor = static_cast<float>(colourOrFactor.NormalisedRatioMeasure().value());
      return zol::generate::draw::Color{factor, factor, factor};
    }
    default: return std::nullopt;
  }
}

std::shared_ptr<zol::generate::draw::Material> KxSurfaceStyleRendering::getMaterial() const {
  // The qualified call runs the base version rather than this override, and its result is never
  // null, so it is used unchecked.
  auto material = KxSurfaceStyleShading::getMaterial();
  material->setDiffuseColor(getOptionalColor(m_DiffuseColour));
  material->setTransmissionColor(getOptionalColor(m_TransmissionColour));
  material->setDiffuseTransmissionColor(getOptionalColor(m_DiffuseTransmissionColour));
  material->setReflectionColor(getOptionalColor(m_ReflectionColour));
  material->setSpecularColor(getOptionalColor(m_SpecularColour));
  // Without an exponent the setter is not called, so the material keeps its own default highlight.
  if (m_SpecularHighlight.type() == KxSpecularHighlightSelect::Types::SpecularExponent)
    material->setSpecularHighlight(static_cast<float>(m_SpecularHighlight.SpecularExponent().value()));
  material->setReflectanceMehod(renderingReflectanceOf(m_ReflectanceMethod));
  return material;
}

}  // namespace zol::kx::resource::presentationappearance
