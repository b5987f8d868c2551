#include "KxAttributes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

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

bool dropReferences(KxBase& object, zol::object::PropertyId const& id, ObjectPicker const& picks) {
  ClassAttributes const* const table = attributeTableOf(object);
  if (!table) return false;
  Found const found = find(*table, id.name, false);
  if (!found || !found.attribute->ops->drop) return false;
  AttributeInfo const& attribute = *found.attribute;
  bool picked = false;
  attribute.ops->forEach(
      attribute.member(std::as_const(object)),
      [&](std::shared_ptr<KxBase> const& target, zol::object::PropertyId const&) { picked = picked || picks(*target); },
      attribute.id());
  if (!picked) return false;
  // Nothing is entered anew, so an object no shared pointer owns (which no
  // inverse can name) needs no upkeep.
  std::shared_ptr<KxBase> const source = attribute.partners.empty() ? nullptr : object.weak_from_this().lock();
  if (source) unregisterTargets(source, attribute);
  attribute.ops->drop(attribute.member(object), picks);
  if (source) registerTargets(source, attribute);
  object.attributeChanged(attribute.name());
  return true;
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
  attribute.ops->forEach(
      attribute.member(std::as_const(*source)),
      [&](std::shared_ptr<KxBase> const& target, auto const&) { registerTarget(source, attribute, *target); },
      attribute.id());
}

void unregisterTargets(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute) {
  attribute.ops->forEach(
      attribute.member(std::as_const(*source)),
      [&](std::shared_ptr<KxBase> const& target, auto const&) { unregisterTarget(source, attribute, *target); },
      attribute.id());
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
/// A pair of objects under comparison, with the attributes it skips.
struct ComparedPair {
  KxBase const* a;
  KxBase const* b;
  SkipPredicate const* skip;
  bool operator==(ComparedPair const&) const = default;
};
struct ComparedPairHash {
  std::size_t operator()(ComparedPair const& key) const {
    auto const mix = [](void const* p, std::uint64_t factor) {
      return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) * factor;
    };
    std::uint64_t const h = mix(key.a, 0x9e3779b97f4a7c15ull) ^ mix(key.b, 0xc2b2ae3d27d4eb4full) ^
                            mix(key.skip, 0x165667b19e3779f9ull);
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};
/// What one top-level comparison keeps. Declared outside the call: an
/// optional of a nested class with default member initialisers cannot be
/// emplaced inside the class that nests it.
struct ComparisonState {
  ComparedPair top{};
  std::uint64_t generation = 0;
  /// The pairs under way, and the orders that rest on a pair under way.
  std::unordered_map<ComparedPair, int, ComparedPairHash> held;
};

/// The state of one top-level comparison on this thread. A pair met again
/// while it is still being compared (a reference cycle) counts as equal
/// there; the comparison further up decides. The order of a pair is kept
/// for the rest of the call when it rests on such a pair under way, since it
/// depends on where the comparison was entered. Any other order follows from
/// the pair alone, so it is kept in a cache of bounded size shared by the
/// calls of this thread: shared and nested structures are still compared
/// once while they are in use, and the memory a call needs does not grow
/// with the model it reaches (an order dropped from the cache is found again
/// the same).
class ComparisonCall {
public:
  /// Joins the comparison under way on this thread, or starts one with the pair.
  ComparisonCall(KxBase const& a, KxBase const& b, SkipPredicate const* skip)
      : m_key{&a, &b, skip}, m_parent(current()) {
    if (!m_parent) {
      m_state.emplace();
      m_state->top = m_key;
      m_state->generation = ++cache().generation;
      active() = &*m_state;
    }
    current() = this;
  }
  ~ComparisonCall() {
    current() = m_parent;
    if (!m_parent) active() = nullptr;
  }
  ComparisonCall(ComparisonCall const&) = delete;
  ComparisonCall& operator=(ComparisonCall const&) = delete;

  /// The order already known for the pair, or none when it is to be compared
  /// now, in which case it is marked as under way. The top-level pair is under
  /// way without an entry, so comparisons that reference no objects allocate
  /// nothing.
  std::optional<int> known() {
    if (!m_parent) return std::nullopt;
    ComparisonState& state = *active();
    ComparedPair const reversed{m_key.b, m_key.a, m_key.skip};
    if (m_key == state.top || reversed == state.top) return fromCycle(0);
    if (auto const entry = state.held.find(m_key); entry != state.held.end())
      return fromCycle(entry->second == underWay ? 0 : entry->second);
    if (auto const entry = state.held.find(reversed); entry != state.held.end())
      return fromCycle(entry->second == underWay ? 0 : -entry->second);
    Cache& cached = cache();
    if (auto const order = cached.find(m_key, state.generation)) return order;
    if (auto const order = cached.find(reversed, state.generation)) return -*order;
    state.held.emplace(m_key, underWay);
    return std::nullopt;
  }
  void record(int order) {
    if (!m_parent) return;
    ComparisonState& state = *active();
    if (m_cycle) {
      state.held[m_key] = order;
      m_parent->m_cycle = true;
    } else {
      state.held.erase(m_key);
      cache().store(m_key, state.generation, order);
    }
  }

private:
  static constexpr int underWay = 2;  // never an order: orders are -1, 0 and 1
  /// Orders of pairs, found by hash; an entry of another call, or one taken
  /// over by another pair, is simply not found. It grows with what one call
  /// compares, up to a bound.
  class Cache {
  public:
    std::uint64_t generation = 0;

    std::optional<int> find(ComparedPair const& key, std::uint64_t call) const {
      if (m_entries.empty()) return std::nullopt;
      Entry const& entry = m_entries[slot(key)];
      if (entry.generation != call || !(entry.key == key)) return std::nullopt;
      return entry.order;
    }
    void store(ComparedPair const& key, std::uint64_t call, int order) {
      if (call != m_storingCall) {
        m_storingCall = call;
        m_stored = 0;
      }
      if (m_stored >= m_entries.size() / 2 && m_entries.size() < maxEntries) grow();
      ++m_stored;
      m_entries[slot(key)] = Entry{key, call, order};
    }

  private:
    static constexpr std::size_t maxEntries = std::size_t{1} << 16;
    struct Entry {
      ComparedPair key{};
      std::uint64_t generation = 0;
      int order = 0;
    };
    std::size_t slot(ComparedPair const& key) const { return ComparedPairHash()(key) & (m_entries.size() - 1); }
    /// Twice the slots; what the cache held is dropped with the old slots.
    void grow() {
      m_entries.assign(m_entries.empty() ? 1024 : m_entries.size() * 2, Entry{});
      m_stored = 0;
    }
    std::vector<Entry> m_entries;
    std::uint64_t m_storingCall = 0;
    std::size_t m_stored = 0;  // by that call
  };

  /// An order that rests on a pair under way: the pair asking for it rests on it too.
  std::optional<int> fromCycle(int order) {
    m_parent->m_cycle = true;
    return order;
  }
  static ComparisonState*& active() {
    thread_local ComparisonState* state = nullptr;
    return state;
  }
  static ComparisonCall*& current() {
    thread_local ComparisonCall* call = nullptr;
    return call;
  }
  static Cache& cache() {
    thread_local Cache entries;
    return entries;
  }

  ComparedPair const m_key;
  ComparisonCall* const m_parent;
  bool m_cycle = false;
  std::optional<ComparisonState> m_state;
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
