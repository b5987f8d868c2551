/*
 * Helpers through which a reducer swaps objects in a model and then clears out what the swap left
 * behind. Replaced objects collect in m_replaced through noteReplaced; removeReplaced hands them
 * to deleteUnreferenced, which counts holders from the project and deletes only what has none
 * left. Styled items and layers point at an item without counting as holders, so the style and
 * layer functions move or copy those links separately. Replacements therefore have to be in their
 * holders before removeReplaced runs, or the count still finds the old objects in use.
 */
#include "GeometryReducers/BaseReducer.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRoot.h"
#include "Data.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"

namespace zol::kx::geometryreducers {

using resource::presentationappearance::KxStyledItem;
using resource::presentationorganization::KxLayeredItem;
using resource::presentationorganization::KxPresentationLayerAssignment;

BaseReducer::BaseReducer(Data& data, zol::math::CurveDiscretization const& discretization)
    : m_data(data), m_params(discretization) {}

BaseReducer::~BaseReducer() = default;

void BaseReducer::setProgressCallback(std::function<void(std::size_t, std::size_t)> callback) {
  m_progressCallback = std::move(callback);
}

void BaseReducer::progress(std::size_t done, std::size_t total) const {
  // A done count beyond the total is capped: progress(5, 3) reports (3, 3).
  if (m_progressCallback) m_progressCallback(std::min(done, total), total);
}

void BaseReducer::noteReplaced(std::shared_ptr<KxBase> object) {
  // Null is dropped here because deleteUnreferenced dereferences its entries unchecked.
  if (object) m_replaced.push_back(std::move(object));
}

namespace {

/// References that present an item rather than hold it: a styled item's Item
/// and a layer's AssignedItems.
bool presents(KxBase const& holder, zol::object::PropertyId const& attribute) {
  return (holder.isOfClass<KxStyledItem>() && attribute == "Item") ||
         (holder.isOfClass<KxPresentationLayerAssignment>() && attribute == "AssignedItems");
}

template <typename Fn>
void forEachHeld(KxBase const& object, Fn&& fn) {
  // Called both for counting and for releasing holders, so the two always agree on which
  // references count. An object referenced twice by one holder is passed twice.
  object.forEachEntity(
      [&](std::shared_ptr<KxBase> const& referenced, zol::object::PropertyId const& attribute) {
        if (referenced && !presents(object, attribute)) fn(referenced);
      },
      false);
}

/// Rewrites the layer's list of items: without the entries of `leaving`, when
/// given, and with `joining` at the end, when given.
void editLayerItems(KxPresentationLayerAssignment& layer, KxBase const* leaving, ItemPtr const& joining) {
  // Edits a copy and sets the whole list back. With items a, b, a, leaving a and joining c, the
  // result is b, c: each entry of the leaving item goes, and the new one is added once.
  auto items = layer.AssignedItems();
  if (leaving)
    std::erase_if(items, [&](KxLayeredItem const& entry) {
      return entry.type() == KxLayeredItem::Types::RepresentationItem && entry.RepresentationItem().get() == leaving;
    });
  if (joining) items.emplace_back(joining);
  layer.setAssignedItems(std::move(items));
}

}  // namespace

void BaseReducer::removeReplaced() {
  // The list is emptied first, so a second call without new notes does nothing.
  auto replaced = std::move(m_replaced);
  m_replaced.clear();
  deleteUnreferenced(m_data, std::move(replaced));
}

void deleteUnreferenced(Data& data, std::vector<std::shared_ptr<KxBase>> replaced) {
  if (replaced.empty()) return;
  auto const project = data.project();
  // Without a project nothing would count as held, and each candidate would look free to delete.
  if (!project) return;

  // How often each object is held by what the model still reaches.
  auto const reached = Data::reach(project);
  std::unordered_map<KxBase const*, std::size_t> holders;
  for (auto const& object : reached.objects)
    forEachHeld(*object, [&](std::shared_ptr<KxBase> const& held) { ++holders[held.get()]; });

  std::unordered_set<KxBase const*> deleted;
  // Reversed so that the first candidate is popped first.
  std::vector<std::shared_ptr<KxBase>> stack(replaced.rbegin(), replaced.rend());
  auto const erase = [&](std::shared_ptr<KxBase> const& object) {
    deleted.insert(object.get());
    data.entityDelete(object);
    // Only objects reached from the project added to the counts, so only they may take from them;
    // otherwise a count of zero would wrap around.
    bool const wasCounted = reached.contains(object.get());
    forEachHeld(*object, [&](std::shared_ptr<KxBase> const& held) {
      if (wasCounted) --holders[held.get()];
      stack.push_back(held);
    });
  };
  while (!stack.empty()) {
    auto const object = std::move(stack.back());
    stack.pop_back();
    // A skipped object comes back when a later deletion releases it. A curve held by two deleted
    // solids goes from 2 to 1 and is skipped, then to 0 and is deleted. Objects the project does
    // not reach start at 0.
    if (deleted.count(object.get()) || holders[object.get()] > 0) continue;
    // Roots (products, relationships, property sets) stand without holders.
    if (object->isOfClass<core::kernel::KxRoot>()) continue;
    if (object->isOfClass<resource::geometry::KxRepresentationItem>()) {
      auto const& item = static_cast<resource::geometry::KxRepresentationItem const&>(*object);
      if (auto const styled = item.StyledByItem().lock()) {
        // Detached before its deletion, so the styled item no longer points at the item about to
        // go. Its styles are pushed as candidates and stay while others hold them.
        styled->setItem(nullptr);
        erase(styled);
      }
      // The layer itself stays, even if its list becomes empty.
      if (auto const layer = item.LayerAssignment().lock()) editLayerItems(*layer, &item, nullptr);
    }
    erase(object);
  }
}

void duplicateStyle(Data& data, ItemPtr const& from, ItemPtr const& to) {
  if (!from || !to) return;
  auto const old = from->StyledByItem().lock();
  if (!old) return;
  auto styled = std::make_shared<KxStyledItem>();
  data.entityAdd(styled, false);
  styled->setStyles(old->Styles());
  if (old->Name()) styled->setName(old->Name());
  styled->setItem(to);
}

void moveStyledByItem(ItemPtr const& oldItem, ItemPtr const& newItem) {
  if (!oldItem) return;
  // A null new item leaves the styled item without an item.
  if (auto const styled = oldItem->StyledByItem().lock()) styled->setItem(newItem);
}

void moveLayerAssignment(ItemPtr const& oldItem, ItemPtr const& newItem) {
  if (!oldItem) return;
  // A null new item only takes the old one out of the layer.
  if (auto const layer = oldItem->LayerAssignment().lock()) editLayerItems(*layer, oldItem.get(), newItem);
}

void carryPresentation(Data& data, ItemPtr const& oldItem, ItemPtr const& newItem) {
  if (!oldItem || !newItem) return;
  // An existing style on the new item wins over the old one's.
  if (!newItem->StyledByItem().lock()) duplicateStyle(data, oldItem, newItem);
  auto const layer = oldItem->LayerAssignment().lock();
  // The comparison keeps a repeated call from listing the new item twice in the same layer.
  if (layer && newItem->LayerAssignment().lock() != layer) editLayerItems(*layer, nullptr, newItem);
}

}  // namespace zol::kx::geometryreducers
