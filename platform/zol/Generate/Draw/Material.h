#pragma once
// Surface appearance handed to a drawing interface (shared, usually const).
//
// Choices made here: getter names; the surface colour starts as the grey
// (0.6, 0.6, 0.6), every optional property starts empty and the reflectance
// method as NotDefined; an empty optional given to a setter clears the
// property. The reflectance numbers are fixed, the names are ours.
//
// A material owns its diffuse textures (and their images), so it can be
// moved but not copied.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "zol/Generate/Draw/Color.h"
#include "zol/Generate/Draw/Texture.h"

namespace zol::generate::draw {

class Material {
public:
  enum Reflectance : std::int32_t {
    Blinn = 0,
    Flat = 1,
    Glass = 2,
    Matt = 3,
    Metal = 4,
    Mirror = 5,
    Phong = 6,
    Plastic = 7,
    Physical = 8,
    Strauss = 9,
    NotDefined = 10
  };

  void setSurfaceColor(Color const& color) { m_surfaceColor = color; }
  Color getSurfaceColor() const { return m_surfaceColor; }

  void setOpacity(std::optional<float> opacity) { m_opacity = opacity; }
  std::optional<float> getOpacity() const { return m_opacity; }

  void setDiffuseColor(std::optional<Color> const& color) { m_diffuseColor = color; }
  std::optional<Color> getDiffuseColor() const { return m_diffuseColor; }
  void setTransmissionColor(std::optional<Color> const& color) { m_transmissionColor = color; }
  std::optional<Color> getTransmissionColor() const { return m_transmissionColor; }
  void setDiffuseTransmissionColor(std::optional<Color> const& color) { m_diffuseTransmissionColor = color; }
  std::optional<Color> getDiffuseTransmissionColor() const { return m_diffuseTransmissionColor; }
  void setReflectionColor(std::optional<Color> const& color) { m_reflectionColor = color; }
  std::optional<Color> getReflectionColor() const { return m_reflectionColor; }
  void setSpecularColor(std::optional<Color> const& color) { m_specularColor = color; }
  std::optional<Color> getSpecularColor() const { return m_specularColor; }

  void setSpecularHighlight(std::optional<float> highlight) { m_specularHighlight = highlight; }
  std::optional<float> getSpecularHighlight() const { return m_specularHighlight; }

  // The setter keeps the name its callers use.
  void setReflectanceMehod(Reflectance method) { m_reflectanceMethod = method; }
  Reflectance getReflectanceMethod() const { return m_reflectanceMethod; }

  void addDiffuseTexture(Texture&& texture) { m_diffuseTextures.push_back(std::move(texture)); }
  std::vector<Texture> const& getDiffuseTextures() const { return m_diffuseTextures; }

private:
  Color m_surfaceColor{0.6f, 0.6f, 0.6f};
  std::optional<float> m_opacity;
  std::optional<Color> m_diffuseColor;
  std::optional<Color> m_transmissionColor;
  std::optional<Color> m_diffuseTransmissionColor;
  std::optional<Color> m_reflectionColor;
  std::optional<Color> m_specularColor;
  std::optional<float> m_specularHighlight;
  Reflectance m_reflectanceMethod = NotDefined;
  std::vector<Texture> m_diffuseTextures;
};

}  // namespace zol::generate::draw
