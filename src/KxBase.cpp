/*
 * Gives model objects their fallback behaviour: hooks do nothing, and queries answer false, null,
 * nullopt or empty until a subclass overrides them. The inverse store is different: its lookup is
 * not virtual and searches the list that inverseSlotForWrite fills.
 */
#include "KxBase.h"

#include "KxVisitor.h"
#include "zol/Core/Unit/QuantityPresentation.h"

namespace zol::kx {

// The static type of *this is KxBase here, so a class without its own override reaches the visitor
// as a plain KxBase.
void KxBase::accept(KxVisitorBaseNonConst& visitor) { visitor.visit(*this); }
void KxBase::accept(KxVisitorBase& visitor) const { visitor.visit(*this); }

details::ClassAttributes const* KxBase::classAttributes() const { return nullptr; }

void KxBase::enteredModel(Data&) {}
void KxBase::attributeChanged(std::string const&) {}
void KxBase::copyCompanions(KxBase const&, KxCopySettings&) const {}
bool KxBase::sharedWithCopyTarget() const { return false; }

// The cast selects the non-const overload; without it this function would call itself without end.
// The search itself modifies nothing.
void const* KxBase::inverseSlot(details::InverseKey key) const { return const_cast<KxBase*>(this)->inverseSlot(key); }

void* KxBase::inverseSlot(details::InverseKey key) {
  // Keys compare as function addresses, newest slot first, since new slots go in at the front:
  // with A added before B, finding A takes two steps. A slot that exists but holds nothing still
  // gives a non-null pointer.
  for (details::InverseSlot* slot = m_inverses.get(); slot; slot = slot->next.get())
    if (slot->key == key) return slot->value();
  return nullptr;
}

std::shared_ptr<KxBase> KxBase::doAllocateCopy() const { return {}; }
void KxBase::doAssign(KxBase const&, KxCopySettings&) {}

bool KxBase::setAttributeFromString(std::string const&, std::string const&) { return false; }
// With nullopt a caller can tell an unanswered name from an attribute whose text is empty.
std::optional<std::string> KxBase::getAttributeAsString(std::string const&) const { return std::nullopt; }
std::optional<double> KxBase::getAttributeAsSiUnit(Data const&, std::string const&) const { return std::nullopt; }
void KxBase::updateInverseAttributes() {}
void KxBase::clearInverseAttributes() {}
void KxBase::forEachEntity(EntityCallback const&, bool) const {}
LocalValue KxBase::getLocalValue(zol::object::PropertyId const&) const { return details::Nothing{}; }
bool KxBase::setLocalValue(LocalValue, zol::object::PropertyId const&) { return false; }
bool KxBase::isOptional(zol::object::PropertyId const&) const { return false; }
bool KxBase::hasQuantityPresentationLocal(zol::object::PropertyId const&) const { return false; }
std::unique_ptr<zol::unit::QuantityPresentationBase> KxBase::createQuantityPresentationLocal(
    zol::object::PropertyId const&) const {
  return {};
}
std::string KxBase::getPropertyName(zol::object::PropertyId const&) const { return {}; }
std::string KxBase::getPropertyDescription(zol::object::PropertyId const&) const { return {}; }
std::vector<std::shared_ptr<Property>> KxBase::getLocalProperties() const { return {}; }
bool KxBase::hasEnumeratedValues(zol::object::PropertyId const&) const { return false; }
std::vector<std::string> KxBase::getEnumeratedValues(zol::object::PropertyId const&) const { return {}; }

}  // namespace zol::kx
