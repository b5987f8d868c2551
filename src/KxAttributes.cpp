#include "KxAttributes.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "KxLocalization.h"
#include "Property.h"
#include "zol/Core/Exception.h"

namespace zol::kx::details {

namespace {

struct Found {
  ClassAttributes const* table = nullptr;
  AttributeInfo const* attribute = nullptr;
  explicit operator bool() const { return attribute != nullptr; }
};

/// The attribute of that exact name, looked up from the class to its root.
Found find(ClassAttributes const& table, std::string_view name, bool withInverse) {
  for (ClassAttributes const* level = &table; level; level = level->base)
    for (AttributeInfo const& attribute : level->attributes)
      if ((withInverse || !attribute.inverse) && attribute.name() == name) return {level, &attribute};
  return {};
}

/// Calls fn(table) for the root class's table first, then down to this class.
/// A fn that returns a bool ends the walk by returning true.
template <typename Fn>
void fromRoot(ClassAttributes const& table, Fn&& fn) {
  ClassAttributes const* chain[64];
  std::size_t depth = 0;
  for (ClassAttributes const* level = &table; level; level = level->base) chain[depth++] = level;
  while (depth > 0) {
    ClassAttributes const& level = *chain[--depth];
    if constexpr (std::is_same_v<decltype(fn(level)), bool>) {
      if (fn(level)) return;
    } else {
      fn(level);
    }
  }
}

std::string nameKey(Found const& found, char const* suffix) {
  std::string key = found.table->ifcName;
  key += '.';
  key += found.attribute->name();
  key += suffix;
  return key;
}

}  // namespace

std::optional<std::string> getAttributeAsString(KxBase const& object, ClassAttributes const& table,
                                                std::string const& name) {
  Found const found = find(table, name, false);
  if (!found) return std::nullopt;
  return found.attribute->ops->getText(found.attribute->member(object));
}

bool setAttributeFromString(KxBase& object, ClassAttributes const& table, std::string const& name,
                            std::string const& text) {
  Found const found = find(table, name, false);
  if (!found) return false;
  return found.attribute->ops->setText(found.attribute->member(object), text);
}

LocalValue getLocalValue(KxBase const& object, ClassAttributes const& table, zol::object::PropertyId const& id) {
  Found const found = find(table, id.name, true);
  if (!found) return LocalValue(Nothing{});
  return found.attribute->ops->getLocal(found.attribute->member(object), found.attribute->optional);
}

bool setLocalValue(KxBase& object, ClassAttributes const& table, LocalValue value, zol::object::PropertyId const& id) {
  Found const found = find(table, id.name, false);
  if (!found) return false;
  AttributeInfo const& attribute = *found.attribute;
  return takesValue([&] {
    attribute.ops->setLocal(object, attribute, value);
    return true;
  });
}

namespace {
/// The stored number of a set attribute that has a presentation.
std::optional<double> presentedNumber(KxBase const& object, Found const& found) {
  if (!found || !found.attribute->presentation) return std::nullopt;
  LocalValue const value = found.attribute->ops->getLocal(found.attribute->member(object), found.attribute->optional);
  if (value.index() != LocalValue::RealIndex) return std::nullopt;
  return value.get<double>();
}
}  // namespace

std::optional<double> getAttributeAsSiUnit(KxBase const& object, ClassAttributes const& table, std::string const& name) {
  return presentedNumber(object, find(table, name, false));
}

bool hasQuantityPresentationLocal(ClassAttributes const& table, zol::object::PropertyId const& id) {
  Found const found = find(table, id.name, false);
  return found && found.attribute->presentation;
}

std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentationLocal(
    KxBase const& object, ClassAttributes const& table, zol::object::PropertyId const& id) {
  Found const found = find(table, id.name, false);
  auto const number = presentedNumber(object, found);
  if (!number) return nullptr;
  return found.attribute->presentation(*number);
}

bool isOptional(ClassAttributes const& table, zol::object::PropertyId const& id) {
  Found const found = find(table, id.name, false);
  return found && found.attribute->optional;
}

std::string getPropertyName(ClassAttributes const& table, zol::object::PropertyId const& id) {
  Found const found = find(table, id.name, true);
  if (!found) return {};
  return localizeWithFallback(nameKey(found, ""), found.attribute->name());
}

std::string getPropertyDescription(ClassAttributes const& table, zol::object::PropertyId const& id) {
  Found const found = find(table, id.name, true);
  if (!found) return {};
  return localizeWithFallback(nameKey(found, "_Description"), found.attribute->name());
}

std::vector<std::shared_ptr<Property>> getLocalProperties(KxBase const& object, ClassAttributes const& table) {
  std::vector<std::shared_ptr<Property>> properties;
  fromRoot(table, [&](ClassAttributes const& level) {
    for (AttributeInfo const& attribute : level.attributes)
      if (!attribute.inverse && attribute.ops->listed)
        properties.push_back(makeProperty(attribute.name(), std::const_pointer_cast<KxBase>(object.shared_from_this())));
  });
  return properties;
}

bool hasEnumeratedValues(ClassAttributes const& table, zol::object::PropertyId const& id) {
  Found const found = find(table, id.name, false);
  return found && found.attribute->ops->enumeratedValues;
}

std::vector<std::string> getEnumeratedValues(ClassAttributes const& table, zol::object::PropertyId const& id) {
  Found const found = find(table, id.name, false);
  if (!found || !found.attribute->ops->enumeratedValues) return {};
  return found.attribute->ops->enumeratedValues();
}

void forEachEntity(KxBase const& object, ClassAttributes const& table, EntityCallback const& fn, bool withInverse) {
  fromRoot(table, [&](ClassAttributes const& level) {
    for (int pass = 0; pass < 2; ++pass) {
      bool const inverses = pass == 1;
      if (inverses && !withInverse) break;
      for (AttributeInfo const& attribute : level.attributes)
        if (attribute.inverse == inverses)
          attribute.ops->forEach(attribute.member(object), fn, attribute.id());
    }
  });
}

void clearInverseAttributes(KxBase& object, ClassAttributes const& table) {
  fromRoot(table, [&](ClassAttributes const& level) {
    for (AttributeInfo const& attribute : level.attributes)
      if (attribute.inverse) attribute.ops->clear(attribute.member(object));
  });
}

void registerTargets(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute) {
  attribute.ops->targets(attribute.member(std::as_const(*source)), [&](std::shared_ptr<KxBase> const& target, auto const&) {
    registerTarget(source, attribute, *target);
  });
}

void unregisterTargets(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute) {
  attribute.ops->targets(attribute.member(std::as_const(*source)), [&](std::shared_ptr<KxBase> const& target, auto const&) {
    unregisterTarget(source, attribute, *target);
  });
}

void updateInverseAttributes(KxBase& object, ClassAttributes const& table) {
  std::shared_ptr<KxBase> const source = object.shared_from_this();
  fromRoot(table, [&](ClassAttributes const& level) {
    for (AttributeInfo const& attribute : level.attributes)
      if (!attribute.partners.empty()) registerTargets(source, attribute);
  });
}

void assign(KxBase& target, KxBase const& source, ClassAttributes const& table, KxCopySettings& settings) {
  fromRoot(table, [&](ClassAttributes const& level) {
    for (AttributeInfo const& attribute : level.attributes)
      if (!attribute.inverse) attribute.ops->assign(attribute.member(target), attribute.member(source), settings);
  });
}

namespace {
/// The pairs of objects whose attribute-wise comparison is under way on this
/// thread, in either order. A comparison that comes back to one of them, by
/// following references round a cycle, takes the two as equal there: the
/// comparison further up decides, and every cycle ends.
class PairUnderComparison {
public:
  PairUnderComparison(KxBase const* a, KxBase const* b) : m_pair(std::minmax(a, b, std::less<>())) {
    m_repeated = std::find(pairs().begin(), pairs().end(), m_pair) != pairs().end();
    if (!m_repeated) pairs().push_back(m_pair);
  }
  ~PairUnderComparison() {
    if (!m_repeated) pairs().pop_back();
  }
  PairUnderComparison(PairUnderComparison const&) = delete;
  PairUnderComparison& operator=(PairUnderComparison const&) = delete;
  bool repeated() const { return m_repeated; }

private:
  using Pair = std::pair<KxBase const*, KxBase const*>;
  static std::vector<Pair>& pairs() {
    thread_local std::vector<Pair> underway;
    return underway;
  }
  Pair m_pair;
  bool m_repeated;
};

/// The attributes from the root down; the first that orders the two decides.
/// Equivalent to asking the base class in both directions before the own
/// attributes, without repeating the base's work at every level.
template <typename Less>
bool attributeWiseLess(KxBase const& a, KxBase const& b, ClassAttributes const& table, Less less) {
  PairUnderComparison const guard(&a, &b);
  if (guard.repeated()) return false;
  std::optional<bool> decided;
  fromRoot(table, [&](ClassAttributes const& level) {
    for (AttributeInfo const& attribute : level.attributes) {
      if (attribute.inverse) continue;
      decided = less(attribute, attribute.member(a), attribute.member(b));
      if (decided) return true;
    }
    return false;
  });
  return decided.value_or(false);
}
}  // namespace

bool lessThan(KxBase const& a, KxBase const& b, ClassAttributes const& table) {
  return attributeWiseLess(a, b, table, [](AttributeInfo const& attribute, void const* x, void const* y) -> std::optional<bool> {
    if (attribute.ops->less(x, y)) return true;
    if (attribute.ops->less(y, x)) return false;
    return std::nullopt;
  });
}

bool lessThanSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                            SkipPredicate const& skip) {
  return attributeWiseLess(a, b, table, [&](AttributeInfo const& attribute, void const* x, void const* y) -> std::optional<bool> {
    if (skip && skip(SkipAttributeParams{&a, attribute.name()})) return std::nullopt;
    if (attribute.ops->lessSkip(x, y, skip)) return true;
    if (attribute.ops->lessSkip(y, x, skip)) return false;
    return std::nullopt;
  });
}

namespace {
bool sameClass(KxBase const& a, KxBase const& b) { return typeid(a) == typeid(b); }
bool classOrder(KxBase const& a, KxBase const& b) { return std::strcmp(a.className(), b.className()) < 0; }
}  // namespace

bool isLessThan(KxBase const& a, KxBase const& b, ClassAttributes const& table) {
  if (&a == &b) return false;
  if (!sameClass(a, b)) return classOrder(a, b);
  return lessThan(a, b, table);
}

bool areEqual(KxBase const& a, KxBase const& b, ClassAttributes const& table) {
  if (&a == &b) return true;
  if (!sameClass(a, b)) return false;
  return !lessThan(a, b, table) && !lessThan(b, a, table);
}

bool isLessThanSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                              SkipPredicate const& skip) {
  if (&a == &b) return false;
  if (!sameClass(a, b)) return classOrder(a, b);
  return lessThanSkipAttributes(a, b, table, skip);
}

bool areEqualSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                            SkipPredicate const& skip) {
  if (&a == &b) return true;
  if (!sameClass(a, b)) return false;
  return !lessThanSkipAttributes(a, b, table, skip) && !lessThanSkipAttributes(b, a, table, skip);
}

}  // namespace zol::kx::details
