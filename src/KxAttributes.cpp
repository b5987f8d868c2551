#include "KxAttributes.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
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
  if (!found.attribute->ops->setText(object, *found.attribute, text)) return false;
  object.attributeChanged(found.attribute->name());
  return true;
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
  bool const set = takesValue([&] {
    attribute.ops->setLocal(object, attribute, value);
    return true;
  });
  if (set) object.attributeChanged(attribute.name());
  return set;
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
/// Set once this thread's release queue is destroyed. Objects that outlive it
/// (held by a static, destroyed at exit after the thread's own objects) let go
/// of their references directly. A plain flag has no destructor, so it can be
/// read until the thread's storage is gone.
thread_local bool releaseQueueGone = false;

struct ReleaseQueue {
  std::vector<std::shared_ptr<KxBase>> pending;
  bool draining = false;
  ~ReleaseQueue() { releaseQueueGone = true; }
};
}  // namespace

void releaseReferences(KxBase& object, ClassAttributes const& level) noexcept {
  if (releaseQueueGone) {
    std::vector<std::shared_ptr<KxBase>> released;
    for (AttributeInfo const& attribute : level.attributes)
      if (attribute.ops->release) attribute.ops->release(attribute.member(object), released);
    return;  // dropped here, one level deeper per link: only at exit
  }
  thread_local ReleaseQueue queue;
  for (AttributeInfo const& attribute : level.attributes)
    if (attribute.ops->release) attribute.ops->release(attribute.member(object), queue.pending);
  if (queue.draining) return;
  queue.draining = true;
  while (!queue.pending.empty()) {
    // Dropped at the end of this iteration; what its destructor lets go of
    // joins the queue instead of being destroyed inside it.
    std::shared_ptr<KxBase> const last = std::move(queue.pending.back());
    queue.pending.pop_back();
  }
  if (queue.pending.capacity() > 4096) queue.pending = {};
  queue.draining = false;
}

namespace {
/// The state of one top-level comparison on this thread. Each pair of objects
/// reached through references is compared once: its result is remembered for
/// the rest of the call, which keeps comparisons of shared and deeply nested
/// structures linear. A pair met again while it is still being compared (a
/// reference cycle) counts as equal there; the comparison further up decides.
class ComparisonCall {
public:
  /// Joins the comparison under way on this thread, or starts one with the pair.
  ComparisonCall(KxBase const& a, KxBase const& b, SkipPredicate const* skip)
      : m_key{&a, &b, skip}, m_outer(active()) {
    if (!m_outer) {
      m_state.top = m_key;
      active() = &m_state;
    }
  }
  ~ComparisonCall() {
    if (!m_outer) active() = nullptr;
  }
  ComparisonCall(ComparisonCall const&) = delete;
  ComparisonCall& operator=(ComparisonCall const&) = delete;

  /// The order already known for the pair, or none when it is to be compared
  /// now, in which case it is marked as under way. The top-level pair is under
  /// way without an entry, so comparisons that reference no objects allocate
  /// nothing.
  std::optional<int> known() {
    if (!m_outer) return std::nullopt;
    State& state = *m_outer;
    Key const reversed{m_key.b, m_key.a, m_key.skip};
    if (m_key == state.top || reversed == state.top) return 0;
    auto const [entry, inserted] = state.known.try_emplace(m_key, underWay);
    if (!inserted) return entry->second == underWay ? 0 : entry->second;
    auto const other = state.known.find(reversed);
    if (other == state.known.end()) return std::nullopt;
    entry->second = other->second == underWay ? 0 : -other->second;
    return entry->second;
  }
  void record(int order) {
    if (m_outer) m_outer->known[m_key] = order;
  }

private:
  static constexpr int underWay = 2;  // never an order: orders are -1, 0 and 1
  struct Key {
    KxBase const* a;
    KxBase const* b;
    SkipPredicate const* skip;
    bool operator==(Key const&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(Key const& key) const {
      std::size_t h = std::hash<void const*>()(key.a);
      h ^= std::hash<void const*>()(key.b) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
      h ^= std::hash<void const*>()(key.skip) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
      return h;
    }
  };
  struct State {
    Key top{};
    std::unordered_map<Key, int, KeyHash> known;
  };
  static State*& active() {
    thread_local State* state = nullptr;
    return state;
  }

  Key const m_key;
  State* const m_outer;
  State m_state;
};

int sign(int order) { return (order > 0) - (order < 0); }

/// The attributes from the root down; the first that orders the two decides.
int attributeWiseCompare(KxBase const& a, KxBase const& b, ClassAttributes const& table, SkipPredicate const* skip) {
  if (skip && !*skip) skip = nullptr;  // an empty predicate skips nothing
  ComparisonCall call(a, b, skip);
  if (auto const known = call.known()) return *known;
  int order = 0;
  fromRoot(table, [&](ClassAttributes const& level) {
    for (AttributeInfo const& attribute : level.attributes) {
      if (attribute.inverse) continue;
      if (skip && (*skip)(SkipAttributeParams{&a, attribute.name()})) continue;
      order = sign(attribute.ops->compare(attribute.member(a), attribute.member(b), skip));
      if (order != 0) return true;
    }
    return false;
  });
  call.record(order);
  return order;
}

bool sameClass(KxBase const& a, KxBase const& b) { return typeid(a) == typeid(b); }
int classOrder(KxBase const& a, KxBase const& b) { return sign(std::strcmp(a.className(), b.className())); }

int compareWithTable(KxBase const& a, KxBase const& b, ClassAttributes const& table, SkipPredicate const* skip) {
  if (&a == &b) return 0;
  if (!sameClass(a, b)) return classOrder(a, b);
  return attributeWiseCompare(a, b, table, skip);
}
}  // namespace

int compareObjects(KxBase const& a, KxBase const& b, SkipPredicate const* skip) {
  // Objects that are no IFC entity have no attributes to tell them apart.
  static constexpr ClassAttributes noAttributes{"", nullptr, {}};
  ClassAttributes const* const table = a.classAttributes();
  return compareWithTable(a, b, table ? *table : noAttributes, skip);
}

bool lessThan(KxBase const& a, KxBase const& b, ClassAttributes const& table) {
  return attributeWiseCompare(a, b, table, nullptr) < 0;
}

bool lessThanSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                            SkipPredicate const& skip) {
  return attributeWiseCompare(a, b, table, &skip) < 0;
}

bool isLessThan(KxBase const& a, KxBase const& b, ClassAttributes const& table) {
  return compareWithTable(a, b, table, nullptr) < 0;
}

bool areEqual(KxBase const& a, KxBase const& b, ClassAttributes const& table) {
  return compareWithTable(a, b, table, nullptr) == 0;
}

bool isLessThanSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                              SkipPredicate const& skip) {
  return compareWithTable(a, b, table, &skip) < 0;
}

/// The predicate is asked about each attribute of both objects, as a predicate
/// that looks at the object may answer differently for the other one.
bool areEqualSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                            SkipPredicate const& skip) {
  return compareWithTable(a, b, table, &skip) == 0 && compareWithTable(b, a, table, &skip) == 0;
}

}  // namespace zol::kx::details
