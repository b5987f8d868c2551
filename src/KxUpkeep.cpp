#include "KxUpkeep.h"

namespace zol::kx::details {

namespace {
/// Calls fn(inverse row) for each partner of the attribute that
/// the source's and the target's classes fit.
template <typename Fn>
void forEachPartnerInverse(KxBase const& source, AttributeInfo const& attribute, KxBase& target, Fn&& fn) {
  std::uint32_t const sourceIndex = source.sortIndexFirst();
  std::uint32_t const targetIndex = target.sortIndexFirst();
  for (Partner const& partner : attribute.partners) {
    if (sourceIndex < partner.relationshipFirst || sourceIndex > partner.relationshipLast) continue;
    if (targetIndex < partner.holderFirst || targetIndex > partner.holderLast) continue;
    fn(partner.holder->attributes[partner.row]);
  }
}
}  // namespace

void registerTarget(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, KxBase& target) {
  forEachPartnerInverse(*source, attribute, target,
                        [&](AttributeInfo const& inverse) { inverse.ops->registerSource(target, inverse.name, source); });
}

void unregisterTarget(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, KxBase& target) {
  forEachPartnerInverse(*source, attribute, target, [&](AttributeInfo const& inverse) {
    inverse.ops->unregisterSource(inverse.member(target), source);
  });
}

}  // namespace zol::kx::details
