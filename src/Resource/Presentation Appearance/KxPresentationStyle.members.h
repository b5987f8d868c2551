// Hand-written members of KxPresentationStyle, included into the generated
// class body.

/// The pooled style of a style pool equal to this one, pooling this one when
/// the pool has none; empty for the kinds of style that have no pool.
virtual std::shared_ptr<KxPresentationStyle> pooledIn(zol::kx::Styles& styles);

/// What the styles of one item choose for drawing, each later style
/// overriding what it has to say.
struct DrawingChoice {
  std::shared_ptr<KxSurfaceStyleShading const> shading;
  std::shared_ptr<KxSurfaceStyleWithTextures const> textures;
  std::optional<zol::generate::draw::Color> curveColour;

  /// The material of the chosen shading with the chosen textures added;
  /// null without shading.
  std::shared_ptr<zol::generate::draw::Material> shadingMaterial() const;
};
/// Lets this style change the choice; the base leaves it as it is.
virtual void chooseForDrawing(DrawingChoice& choice) const;
