/*
 * Finds or adds styles and layers in sets ordered by value, and later hands the contents of these
 * sets to a model. Requests for a single style or layer end in one shared helper, while a styled
 * item is built from parts that have first gone through their own pools. Copying works by object
 * identity instead of value, so the model is searched by address.
 */
#include "Styles.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "Data.h"

namespace zol::kx {

namespace {

// The pattern of every style request: the pooled equal object, or the offered
// one moved into the pool.
template <typename T>
std::shared_ptr<T> pooledStyle(Styles::Pool<T>& pool, std::shared_ptr<T>&& object) {
  if (!object) return nullptr;
  // The lookup comes before the insertion so that the offered pointer is moved from only when its
  // object really enters the pool; on a match the caller's pointer keeps its object.
  if (auto const found = pool.find(object); found != pool.end()) return *found;
  return *pool.insert(std::move(object)).first;
}

}  // namespace

std::shared_ptr<Styles::KxCurveStyle> Styles::pCurveStyleGet(std::shared_ptr<KxCurveStyle>&& style) {
  return pooledStyle(m_curveStyles, std::move(style));
}

std::shared_ptr<Styles::KxFillAreaStyle> Styles::pFillAreaStyleGet(std::shared_ptr<KxFillAreaStyle>&& style) {
  return pooledStyle(m_fillAreaStyles, std::move(style));
}

std::shared_ptr<Styles::KxSurfaceStyle> Styles::pSurfaceStyleGet(std::shared_ptr<KxSurfaceStyle>&& style) {
  return pooledStyle(m_surfaceStyles, std::move(style));
}

std::shared_ptr<Styles::KxTextStyle> Styles::pTextStyleGet(std::shared_ptr<KxTextStyle>&& style) {
  return pooledStyle(m_textStyles, std::move(style));
}

std::shared_ptr<Styles::KxPresentationLayerAssignment> Styles::pLayerGet(
    std::shared_ptr<KxPresentationLayerAssignment> layer) {
  return pooledStyle(m_layers, std::move(layer));
}

std::shared_ptr<Styles::KxPresentationLayerAssignment> Styles::pLayerGet(std::string const& name,
                                                                         std::string const& identifier) {
  // The set is ordered by the whole value, not by name and identifier, so the
  // search walks it.
  for (auto const& layer : m_layers)
    if (layer->Name() == name && layer->Identifier() && *layer->Identifier() == identifier) return layer;
  // The walk above cannot match a layer whose Identifier is unset, so such a layer is found here,
  // if at all, by comparing whole values. Inserting directly would bypass the return of the equal
  // pooled object.
  return pLayerGet(std::make_shared<KxPresentationLayerAssignment>(name, identifier, std::string()));
}

std::shared_ptr<Styles::KxPresentationStyle> Styles::pStyleGet(std::shared_ptr<KxPresentationStyle> style) {
  if (!style) return nullptr;
  return style->pooledIn(*this);
}

std::shared_ptr<Styles::KxStyledItem> Styles::pStyleGet(std::shared_ptr<KxCurveStyle> curve,
                                                        std::shared_ptr<KxFillAreaStyle> fillArea,
                                                        std::shared_ptr<KxSurfaceStyle> surface,
                                                        std::shared_ptr<KxTextStyle> text) {
  std::vector<std::shared_ptr<KxPresentationStyle>> styles;
  if (curve) styles.push_back(pCurveStyleGet(std::move(curve)));
  if (fillArea) styles.push_back(pFillAreaStyleGet(std::move(fillArea)));
  if (surface) styles.push_back(pSurfaceStyleGet(std::move(surface)));
  if (text) styles.push_back(pTextStyleGet(std::move(text)));

  auto item = std::make_shared<KxStyledItem>();
  item->setStyles(std::move(styles));
  // When an equal item is already held, the insertion changes nothing and the new item stays
  // outside the pool. copyStyles reads only the pools, so it does not add that item to a model.
  m_styledItems.insert(item);
  return item;
}

void Styles::copyStyles(Data& model) {
  // Sorting by class index first makes the whole list one range; a copy of it
  // sorted by address then answers "already held?" without value comparisons.
  model.sortEntities();
  auto const [begin, end] = std::as_const(model).rangeFromId(0, UINT32_MAX);
  std::vector<KxBase const*> held;
  held.reserve(static_cast<std::size_t>(end - begin));
  for (auto it = begin; it != end; ++it) held.push_back(it->get());
  // The same comparator must serve the sort and the binary search below. std::less gives a total
  // order even for pointers to unrelated objects, which the built-in comparison does not promise.
  std::sort(held.begin(), held.end(), std::less<>());

  // Only the same object counts as held: if the model has an equal style at another address, the
  // pooled one is added beside it.
  auto const addMissing = [&](auto const& pool) {
    for (auto const& object : pool)
      if (!std::binary_search(held.begin(), held.end(), static_cast<KxBase const*>(object.get()), std::less<>()))
        model.entityAdd(object, false);
  };
  addMissing(m_layers);
  addMissing(m_curveStyles);
  addMissing(m_fillAreaStyles);
  addMissing(m_surfaceStyles);
  addMissing(m_textStyles);
  addMissing(m_styledItems);
}

}  // namespace zol::kx
