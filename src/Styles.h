#pragma once
// Styles: a pool that keeps one object per distinct value for the styles and
// layers that drawing produces over and over. Each request hands back the
// pooled object equal to the one offered (neither orders before the other by
// the class's structural order), or pools the offered one. The pool can then
// add everything it holds to a model in one call.
//
// A pool only grows, shares ownership of what it holds and takes no lock. An
// object keeps the place in its set that its value gave it when it was
// pooled; changing it afterwards (the Item of a styled item) does not move it.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KxCoordinateOrder.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "Resource/Presentation Appearance/KxFillAreaStyle.h"
#include "Resource/Presentation Appearance/KxIndexedTriangleTextureMap.h"
#include "Resource/Presentation Appearance/KxPresentationStyle.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Presentation Appearance/KxSurfaceStyle.h"
#include "Resource/Presentation Appearance/KxTextStyle.h"
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"

namespace zol::kx {

class CreateKxRepresentationItems;
class Data;

class Styles {
public:
  using KxCurveStyle = resource::presentationappearance::KxCurveStyle;
  using KxFillAreaStyle = resource::presentationappearance::KxFillAreaStyle;
  using KxIndexedTriangleTextureMap = resource::presentationappearance::KxIndexedTriangleTextureMap;
  using KxPresentationLayerAssignment = resource::presentationorganization::KxPresentationLayerAssignment;
  using KxPresentationStyle = resource::presentationappearance::KxPresentationStyle;
  using KxStyledItem = resource::presentationappearance::KxStyledItem;
  using KxSurfaceStyle = resource::presentationappearance::KxSurfaceStyle;
  using KxTextStyle = resource::presentationappearance::KxTextStyle;

  /// Orders shared pointers by the value they point to; an empty one first.
  /// Styles, layers and styled items reach points and directions (hatch
  /// lines, assigned and styled items), whose tolerance order is no strict
  /// weak order: the pool compares their numbers exactly instead.
  template <typename T>
  struct ByValue {
    bool operator()(std::shared_ptr<T> const& a, std::shared_ptr<T> const& b) const {
      if (!a || !b) return !a && b;
      details::ExactCoordinateOrder const exact;
      return *a < *b;
    }
  };
  template <typename T>
  using Pool = std::set<std::shared_ptr<T>, ByValue<T>>;

  // The pooled style equal to `style`. When the pool has none, the style itself
  // is moved in (the caller's pointer is emptied) and returned. An empty
  // argument gives an empty result.
  std::shared_ptr<KxCurveStyle> pCurveStyleGet(std::shared_ptr<KxCurveStyle>&& style);
  std::shared_ptr<KxFillAreaStyle> pFillAreaStyleGet(std::shared_ptr<KxFillAreaStyle>&& style);
  std::shared_ptr<KxSurfaceStyle> pSurfaceStyleGet(std::shared_ptr<KxSurfaceStyle>&& style);
  std::shared_ptr<KxTextStyle> pTextStyleGet(std::shared_ptr<KxTextStyle>&& style);

  /// The pooled layer assignment equal to `layer`, pooling `layer` when there
  /// is none; empty for an empty argument.
  std::shared_ptr<KxPresentationLayerAssignment> pLayerGet(std::shared_ptr<KxPresentationLayerAssignment> layer);
  /// A pooled layer assignment named `name` whose Identifier is `identifier`;
  /// a new one (without description and items) is pooled when none matches.
  /// An empty identifier means none: such a layer is shared only while it
  /// still equals a new one, that is, while it has no items.
  std::shared_ptr<KxPresentationLayerAssignment> pLayerGet(std::string const& name, std::string const& identifier);

  /// A curve, fill-area, surface or text style pooled by its own operation;
  /// empty for an empty argument and for any other class of style.
  std::shared_ptr<KxPresentationStyle> pStyleGet(std::shared_ptr<KxPresentationStyle> style);
  /// A new styled item, without Item or Name, whose Styles are the pooled forms
  /// of the given styles in this order (empty ones left out). The item is
  /// pooled unless an equal one is, but the new item is returned either way:
  /// the caller sets its Item, which makes it its own.
  std::shared_ptr<KxStyledItem> pStyleGet(std::shared_ptr<KxCurveStyle> curve, std::shared_ptr<KxFillAreaStyle> fillArea,
                                          std::shared_ptr<KxSurfaceStyle> surface, std::shared_ptr<KxTextStyle> text);

  /// Adds every pooled layer, style and styled item that the model does not
  /// hold yet. What they refer to is not added.
  void copyStyles(Data& model);

  Pool<KxPresentationLayerAssignment> const& layers() const { return m_layers; }
  Pool<KxCurveStyle> const& curveStyles() const { return m_curveStyles; }
  Pool<KxFillAreaStyle> const& fillAreaStyles() const { return m_fillAreaStyles; }
  Pool<KxSurfaceStyle> const& surfaceStyles() const { return m_surfaceStyles; }
  Pool<KxTextStyle> const& textStyles() const { return m_textStyles; }
  Pool<KxStyledItem> const& styledItems() const { return m_styledItems; }

private:
  // The recorder of drawing calls keeps the texture maps it makes alive here.
  friend class CreateKxRepresentationItems;

  Pool<KxPresentationLayerAssignment> m_layers;
  Pool<KxCurveStyle> m_curveStyles;
  Pool<KxFillAreaStyle> m_fillAreaStyles;
  Pool<KxSurfaceStyle> m_surfaceStyles;
  Pool<KxTextStyle> m_textStyles;
  Pool<KxStyledItem> m_styledItems;
  // Face sets refer to their texture maps weakly; this list only keeps them
  // alive. They are neither compared, pooled nor added to a model.
  std::vector<std::shared_ptr<KxIndexedTriangleTextureMap>> m_textureMaps;
};

}  // namespace zol::kx
