// KxProductRepresentation: the contexts of its representations, their
// drawing and moving.

#include "Resource/Representation/KxProductRepresentation.h"

#include <unordered_set>

#include "Data.h"
#include "KxGenerateParam.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Representation/KxRepresentation.h"
#include "Resource/Representation/KxRepresentationContext.h"

namespace zol::kx::resource::representation {

std::shared_ptr<KxRepresentationContext const> KxProductRepresentation::getRepresentationContexts(
    std::function<bool(std::shared_ptr<KxRepresentationContext const> const&)> const& predicate) const {
  for (auto const& representation : Representations()) {
    if (!representation) continue;  // an empty entry uses no context
    // A representation also asks the predicate about a missing context. If that is accepted, the
    // pointer that comes back is still empty, so the search moves on to the next representation.
    if (auto context = representation->getRepresentationContexts(predicate)) return context;
  }
  return {};
}

std::vector<std::shared_ptr<KxRepresentation>> KxProductRepresentation::getRepresentationsFromContext(
    std::shared_ptr<KxRepresentationContext> context) {
  std::vector<std::shared_ptr<KxRepresentation>> result;
  for (auto const& representation : Representations())
    if (representation && representation->ContextOfItems() == context) result.push_back(representation);
  return result;
}

// Selects as the overload above does, but hands out pointers to const, so a const caller gets no
// way to edit the representations.
std::vector<std::shared_ptr<KxRepresentation const>> KxProductRepresentation::getRepresentationsFromContext(
    std::shared_ptr<KxRepresentationContext> context) const {
  std::vector<std::shared_ptr<KxRepresentation const>> result;
  for (auto const& representation : Representations())
    if (representation && representation->ContextOfItems() == context) result.push_back(representation);
  return result;
}

void KxProductRepresentation::generate(KxGenerateParams& params) const {
  for (auto const& representation : Representations())
    if (representation && params.isEnabled(*representation)) representation->generate(params);
}

void KxProductRepresentation::transform(zol::math::_3d::Matrix const& matrix,
                                        std::function<bool(std::shared_ptr<KxRepresentation>)> predicate) {
  // Addresses of the items moved in this call. An item listed in two accepted representations
  // fails the second insert, so the matrix is not applied to it twice; a new call starts empty and
  // moves it again.
  std::unordered_set<geometry::KxRepresentationItem const*> moved;
  for (auto representation : Representations()) {
    // The predicate runs before the null test because it is to see empty entries too; accepting
    // one still skips it.
    if (!predicate(representation) || !representation) continue;
    for (auto const& item : representation->Items())
      if (item && moved.insert(item.get()).second) item->transform(matrix);
  }
  // Comes after the loop, once everything the moves made can be reached from here. Without a live
  // model the moves stand and nothing is registered.
  if (auto const model = data()) model->entityAddReachable(*this);
}

void KxProductRepresentation::enteredModel(Data& model) { m_data = model.weak_from_this(); }

}  // namespace zol::kx::resource::representation
