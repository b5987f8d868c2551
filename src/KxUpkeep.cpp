#include "KxUpkeep.h"

namespace zol::kx::details {

namespace {
/// Calls fn(inverse member, its ops) for each partner of the attribute that
/// the source's and the target's classes fit.
template <typename Fn>
void forEachPartnerInverse(KxBase const& source, AttributeInfo const& attribute, KxBase& target, Fn&& fn) {
  std::uint32_t const sourceIndex = source.sortIndexFirst();
  std::uint32_t const targetIndex = target.sortIndexFirst();
  for (Partner const& partner : attribute.partners) {
    if (sourceIndex < partner.relationshipFirst || sourceIndex > partner.relationshipLast) continue;
    if (targetIndex < partner.holderFirst || targetIndex > partner.holderLast) continue;
    AttributeInfo const& inverse = partner.holder->attributes[partner.row];
    fn(inverse.member(target), *inverse.ops);
  }
}
}  // namespace

void registerTarget(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, KxBase& target) {
  forEachPartnerInverse(*source, attribute, target,
                        [&](void* inverse, MemberOps const& ops) { ops.registerSource(inverse, source); });
}

void unregisterTarget(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, KxBase& target) {
  forEachPartnerInverse(*source, attribute, target,
                        [&](void* inverse, MemberOps const& ops) { ops.unregisterSource(inverse, source); });
}

}  // namespace zol::kx::details
