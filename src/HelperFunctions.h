#pragma once
// The member operations behind every generated class: one specialisation of
// Member<M> per kind of stored member, giving its text form, its attribute
// value, its order, its copy and the objects it references. The generated
// attribute tables reach these through MemberOps (KxAttributes.h); the free
// functions at the end are the named entry points of the same operations.
//
// Failed reads never change a member: values are converted into a temporary
// and committed only when the whole conversion succeeded.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "BaseType.h"
#include "KxAttributes.h"
#include "KxBase.h"
#include "KxClassSupport.h"
#include "KxCopySettings.h"
#include "zol/Core/Id/Guid.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx {

namespace details {

template <typename T>
concept EnumerationClass = requires(T value) {
  typename T::Enum;
  T::names;
  value.value();
};
template <typename T>
concept SelectClass = requires { typename T::Types; };
template <typename T>
concept DefinedTypeClass = requires { typename T::ValueType; } && std::is_base_of_v<BaseType<typename T::ValueType>, T>;

/// "Not implemented" reports of members without a text form (kind 0).
void reportNoTextOfObject();
void reportNoObjectFromText();
void reportNoListFromText();

/// Reals as a strict weak order: NaN after every number and equal to NaN.
inline bool realLess(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

inline std::optional<std::string> joinTexts(std::vector<std::optional<std::string>> const& texts) {
  std::string text = "(";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i]) return std::nullopt;
    if (i > 0) text += ", ";
    text += *texts[i];
  }
  return text + ")";
}

template <typename M>
struct Member;

/// The three-way order of two members: negative, zero or positive as a
/// orders before, with or after b. A skip predicate, when given, is handed on
/// to the objects the members reference.
template <typename M>
int memberCompare(M const& a, M const& b, SkipPredicate const* skip) {
  if constexpr (requires { Member<M>::compare(a, b, skip); }) return Member<M>::compare(a, b, skip);
  else return Member<M>::less(a, b) ? -1 : (Member<M>::less(b, a) ? 1 : 0);
}

/// The attribute-name argument of callbacks that do not look at it.
zol::object::PropertyId const& anyAttribute();

/// The objects a forward member designates for inverse upkeep: those it
/// reports to forEach, without the attribute's name.
template <typename M>
void memberTargets(M const& member, EntityCallback const& fn) {
  Member<M>::forEach(member, fn, anyAttribute());
}

/// True for the kinds of member that can hold objects, directly or in a select.
template <typename M>
struct MayHoldObjects : std::bool_constant<Member<M>::reference || SelectClass<M>> {};
template <typename T>
struct MayHoldObjects<std::vector<T>> : MayHoldObjects<T> {};
template <typename T>
struct MayHoldObjects<std::optional<T>> : MayHoldObjects<T> {};
template <>
struct MayHoldObjects<std::vector<std::uint8_t>> : std::false_type {};  // binary data

/// Whole-member three-way lexicographic order over an element comparison.
template <typename Range, typename Compare>
int lexicographicCompare(Range const& a, Range const& b, Compare compare) {
  auto const n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (int const order = compare(a[i], b[i])) return order;
  return a.size() < b.size() ? -1 : (b.size() < a.size() ? 1 : 0);
}

/// less and lessSkip of the kinds whose order is their three-way comparison.
template <typename Self, typename M>
struct OrderedByCompare {
  static bool less(M const& a, M const& b) { return Self::compare(a, b, nullptr) < 0; }
  static bool lessSkip(M const& a, M const& b, SkipPredicate const& skip) { return Self::compare(a, b, &skip) < 0; }
};

/// Shared behaviour of single values that are written and read as a whole.
template <typename M>
struct ValueMember {
  static constexpr bool listed = true;
  static constexpr bool reference = false;
  static void copy(M& target, M const& source, KxCopySettings&) { target = source; }
  static void forEach(M const&, EntityCallback const&, zol::object::PropertyId const&) {}
  template <typename Skip>
  static bool lessSkip(M const& a, M const& b, Skip const&) {
    return Member<M>::less(a, b);
  }
};

/// Scalars whose text form is that of the defined types.
template <typename M>
struct ScalarMember : ValueMember<M> {
  static std::optional<std::string> getText(M const& value) { return TextForm<M>::getAsString(value); }
  static bool setText(M& value, std::string const& text) { return TextForm<M>::setFromString(value, text); }
  static LocalValue toLocal(M const& value, bool) { return LocalValue(value); }
  static void fromLocal(LocalValue& value, M& out, bool) { out = std::move(value.template get<M>()); }
};

template <> struct Member<std::string> : ScalarMember<std::string> {
  static bool less(std::string const& a, std::string const& b) { return a < b; }  // unsigned bytes
};
template <> struct Member<double> : ScalarMember<double> {
  static bool less(double a, double b) { return realLess(a, b); }
};
template <> struct Member<std::int64_t> : ScalarMember<std::int64_t> {
  static bool less(std::int64_t a, std::int64_t b) { return a < b; }
};
template <> struct Member<bool> : ScalarMember<bool> {
  static bool less(bool a, bool b) { return !a && b; }
};
template <> struct Member<zol::LogicalValue> : ScalarMember<zol::LogicalValue> {
  static bool less(zol::LogicalValue a, zol::LogicalValue b) {
    return static_cast<std::int32_t>(a) < static_cast<std::int32_t>(b);
  }
};
template <> struct Member<std::vector<std::uint8_t>> : ScalarMember<std::vector<std::uint8_t>> {
  static bool less(std::vector<std::uint8_t> const& a, std::vector<std::uint8_t> const& b) { return a < b; }
};

template <> struct Member<zol::Guid> : ValueMember<zol::Guid> {
  static std::optional<std::string> getText(zol::Guid const& value) { return value.toString(false); }
  static bool setText(zol::Guid& value, std::string const& text) {
    zol::Guid parsed;
    if (!parsed.boSet(text)) return false;
    value = parsed;
    return true;
  }
  static LocalValue toLocal(zol::Guid const& value, bool) { return LocalValue(value); }
  static void fromLocal(LocalValue& value, zol::Guid& out, bool) { out = value.get<zol::Guid>(); }
  static bool less(zol::Guid const& a, zol::Guid const& b) { return a < b; }
  static void copy(zol::Guid& target, zol::Guid const& source, KxCopySettings& settings) {
    target = settings.m_generateGuids ? zol::Guid::generate() : source;
  }
};

template <EnumerationClass E> struct Member<E> : ValueMember<E> {
  static std::optional<std::string> getText(E const& value) { return std::string(E::nameFromEnum(value)); }
  static bool setText(E& value, std::string const& text) { return E::setFromString(value, text); }
  static LocalValue toLocal(E const& value, bool) { return LocalValue(std::string(E::nameFromEnum(value))); }
  static void fromLocal(LocalValue& value, E& out, bool) {
    auto const found = E::enumFromName(value.get<std::string>().c_str());
    if (!found) throw std::bad_cast();
    out = *found;
  }
  static bool less(E const& a, E const& b) { return static_cast<std::int32_t>(a.value()) < static_cast<std::int32_t>(b.value()); }
};

template <DefinedTypeClass D> struct Member<D> : ValueMember<D> {
  using Value = typename D::ValueType;
  static std::optional<std::string> getText(D const& value) { return value.getAsString(); }
  static bool setText(D& value, std::string const& text) {
    D parsed(value);
    if (!parsed.setFromString(text)) return false;
    value = std::move(parsed);
    return true;
  }
  static LocalValue toLocal(D const& value, bool) { return Member<Value>::toLocal(value.value(), false); }
  static void fromLocal(LocalValue& value, D& out, bool) { Member<Value>::fromLocal(value, out.value(), false); }
  static bool less(D const& a, D const& b) { return Member<Value>::less(a.value(), b.value()); }
  static void copy(D& target, D const& source, KxCopySettings& settings) {
    Member<Value>::copy(target.value(), source.value(), settings);
  }
};

template <SelectClass S> struct Member<S> {
  static constexpr bool listed = false;
  static constexpr bool reference = false;
  static std::optional<std::string> getText(S const& value) { return value.getAsString(false); }
  static bool setText(S& value, std::string const& text) { return value.setFromString(text); }
  static LocalValue toLocal(S const& value, bool) { return value.getLocalValue(); }
  /// Unset clears an optional select (NotSet is its unset state); a
  /// required select refuses it, as no select takes unset as a value.
  static void fromLocal(LocalValue& value, S& out, bool optional) {
    if (optional && value.index() == LocalValue::UnsetIndex) {
      out = S();
      return;
    }
    S select;
    if (!select.setLocalValue(std::move(value))) throw std::bad_variant_access();
    out = std::move(select);
  }
  static bool less(S const& a, S const& b) { return a.compare(b) < 0; }
  template <typename Skip>
  static bool lessSkip(S const& a, S const& b, Skip const&) { return a.compare(b) < 0; }
  /// A select orders its objects without skipping attributes.
  static int compare(S const& a, S const& b, SkipPredicate const*) { return a.compare(b); }
  static void copy(S& target, S const& source, KxCopySettings& settings) { target.assign(source, settings); }
  /// The held object, or each object of a set the select holds (a set of
  /// property-set definitions), in stored order.
  static void forEach(S const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
    if constexpr (requires { value.forEachTarget(fn, id); }) value.forEachTarget(fn, id);
  }
  static bool drop(S& value, ObjectPicker const& picks) {
    if constexpr (requires { value.dropObjects(picks); }) return value.dropObjects(picks);
    else return false;
  }
};

/// Three numbers of which two or three are in use (coordinates, direction ratios).
template <> struct Member<FixedPoint> : ValueMember<FixedPoint> {
  static std::optional<std::string> getText(FixedPoint const& value);
  static bool setText(FixedPoint&, std::string const&) {
    reportNoListFromText();
    return false;
  }
  static LocalValue toLocal(FixedPoint const& value, bool) {
    LocalValue::List list;
    for (std::uint32_t i = 0; i < value.dimension && i < 3; ++i) list.emplace_back(value.values[i]);
    return LocalValue(std::move(list));
  }
  static void fromLocal(LocalValue& value, FixedPoint& out, bool) {
    auto& list = value.get<LocalValue::List>();
    if (list.size() != 2 && list.size() != 3) throw std::bad_cast();
    FixedPoint point;
    point.dimension = static_cast<std::uint32_t>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) point.values[i] = list[i].get<double>();
    out = point;
  }
  /// Equal within the point tolerance; otherwise the first coordinate that
  /// differs by more decides.
  static bool less(FixedPoint const& a, FixedPoint const& b);
};

template <typename T, std::size_t N> struct Member<std::array<T, N>> : ValueMember<std::array<T, N>> {
  using Array = std::array<T, N>;
  static std::optional<std::string> getText(Array const& value) {
    std::vector<std::optional<std::string>> texts;
    for (auto const& element : value) texts.push_back(Member<T>::getText(element));
    return joinTexts(texts);
  }
  static bool setText(Array&, std::string const&) {
    reportNoListFromText();
    return false;
  }
  // Coordinate pairs and triples and index triples are alternatives of their own.
  static LocalValue toLocal(Array const& value, bool) { return LocalValue(value); }
  static void fromLocal(LocalValue& value, Array& out, bool) { out = value.get<Array>(); }
  static bool less(Array const& a, Array const& b) { return compare(a, b, nullptr) < 0; }
  static int compare(Array const& a, Array const& b, SkipPredicate const*) {
    return lexicographicCompare(a, b, [](T const& x, T const& y) { return memberCompare(x, y, nullptr); });
  }
};

/// A math point held in place of a coordinate pair or triple: read, written,
/// ordered and compared exactly as the pair or triple of the same numbers.
template <typename P, typename Array>
struct CoordinatePointMember : ValueMember<P> {
  static Array asArray(P const& p) {
    if constexpr (std::tuple_size_v<Array> == 2) return {p.x, p.y};
    else return {p.x, p.y, p.z};
  }
  static std::optional<std::string> getText(P const& value) { return Member<Array>::getText(asArray(value)); }
  static bool setText(P&, std::string const&) {
    reportNoListFromText();
    return false;
  }
  static LocalValue toLocal(P const& value, bool) { return LocalValue(asArray(value)); }
  static void fromLocal(LocalValue& value, P& out, bool) {
    auto const& a = value.get<Array>();
    if constexpr (std::tuple_size_v<Array> == 2) out = {a[0], a[1]};
    else out = {a[0], a[1], a[2]};
  }
  static bool less(P const& a, P const& b) { return compare(a, b, nullptr) < 0; }
  static int compare(P const& a, P const& b, SkipPredicate const*) {
    return Member<Array>::compare(asArray(a), asArray(b), nullptr);
  }
};
template <> struct Member<zol::math::_2d::Point> : CoordinatePointMember<zol::math::_2d::Point, CoordinatePair> {};
template <> struct Member<zol::math::_3d::Point> : CoordinatePointMember<zol::math::_3d::Point, CoordinateTriple> {};

template <typename T> struct Member<std::vector<T>> : OrderedByCompare<Member<std::vector<T>>, std::vector<T>> {
  using List = std::vector<T>;
  static constexpr bool listed = Member<T>::listed;
  static constexpr bool reference = false;
  static std::optional<std::string> getText(List const& value) {
    std::vector<std::optional<std::string>> texts;
    texts.reserve(value.size());
    for (auto const& element : value) texts.push_back(Member<T>::getText(element));
    return joinTexts(texts);
  }
  static bool setText(List&, std::string const&) {
    reportNoListFromText();
    return false;
  }
  static LocalValue toLocal(List const& value, bool) {
    LocalValue::List list;
    list.reserve(value.size());
    for (auto const& element : value) list.push_back(Member<T>::toLocal(element, false));
    return LocalValue(std::move(list));
  }
  static void fromLocal(LocalValue& value, List& out, bool) {
    auto& list = value.get<LocalValue::List>();
    List converted(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) Member<T>::fromLocal(list[i], converted[i], false);
    out = std::move(converted);
  }
  /// The elements are values or selects, which skip no attributes.
  static int compare(List const& a, List const& b, SkipPredicate const*) {
    return lexicographicCompare(a, b, [](T const& x, T const& y) { return memberCompare(x, y, nullptr); });
  }
  static void copy(List& target, List const& source, KxCopySettings& settings) {
    if constexpr (SelectClass<T>) {
      copySelects(target, source, settings);
    } else if constexpr (Member<T>::listed) {
      target = source;
    } else {
      List copies(source.size());
      for (std::size_t i = 0; i < source.size(); ++i) Member<T>::copy(copies[i], source[i], settings);
      target = std::move(copies);
    }
  }
  static void forEach(List const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
    for (auto const& element : value) Member<T>::forEach(element, fn, id);
  }
  /// A select whose object is dropped leaves the list; any other element,
  /// empty ones included, keeps its place, and so do the places of a list of
  /// lists.
  static bool drop(List& value, ObjectPicker const& picks) {
    bool dropped = false;
    if constexpr (SelectClass<T>) {
      // Each element drops its objects first; the ones that this leaves
      // without value then close up, the others keeping their order.
      auto kept = value.begin();
      for (auto& element : value) {
        bool const changed = Member<T>::drop(element, picks);
        dropped = changed || dropped;
        if (changed && element.type() == T::Types::NotSet) continue;
        if (&*kept != &element) *kept = std::move(element);
        ++kept;
      }
      value.erase(kept, value.end());
    } else {
      for (auto& element : value) dropped = Member<T>::drop(element, picks) || dropped;
    }
    return dropped;
  }
};

/// Shared behaviour of the reference kinds: they are no plain values, and
/// they have no text form (reported, no text; reading reports and fails).
template <typename M>
struct ReferenceMember {
  static constexpr bool listed = false;
  static constexpr bool reference = true;
  static std::optional<std::string> getText(M const&) {
    reportNoTextOfObject();
    return std::nullopt;
  }
  static bool setText(M&, std::string const&) {
    reportNoObjectFromText();
    return false;
  }
};

/// A single reference to an object of class T (or a subclass).
template <typename T>
struct Member<std::shared_ptr<T>> : ReferenceMember<std::shared_ptr<T>>,
                                    OrderedByCompare<Member<std::shared_ptr<T>>, std::shared_ptr<T>> {
  using Pointer = std::shared_ptr<T>;
  /// An empty optional reference reads as unset, an empty required one as an
  /// empty entity value.
  static LocalValue toLocal(Pointer const& value, bool optional) {
    if (!value && optional) return LocalValue(Unset{});
    return LocalValue(std::shared_ptr<KxBase>(value));
  }
  /// Unset clears an optional reference; an object of another class is refused.
  static void fromLocal(LocalValue& value, Pointer& out, bool optional) {
    if (optional && value.index() == LocalValue::UnsetIndex) {
      out.reset();
      return;
    }
    auto& object = value.get<std::shared_ptr<KxBase>>();
    if (!object) {
      out.reset();
      return;
    }
    auto typed = dynamicPointerCast<T>(object);
    if (!typed) throw std::bad_cast();
    out = std::move(typed);
  }
  /// An empty reference first; an object equals itself.
  static int compare(Pointer const& a, Pointer const& b, SkipPredicate const* skip) {
    if (!a || !b) return static_cast<int>(static_cast<bool>(a)) - static_cast<int>(static_cast<bool>(b));
    if (a == b) return 0;
    return compareObjects(*a, *b, skip);
  }
  static void copy(Pointer& target, Pointer const& source, KxCopySettings& settings) {
    target = copyReference(source, settings);
  }
  static void forEach(Pointer const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
    if (value) fn(value, id);
  }
  static bool drop(Pointer& value, ObjectPicker const& picks) {
    if (!value || !picks(*value)) return false;
    value.reset();
    return true;
  }
};

/// A list of references: the shorter list comes first, whatever it holds.
template <typename T>
struct Member<std::vector<std::shared_ptr<T>>> : ReferenceMember<std::vector<std::shared_ptr<T>>>,
                                                 OrderedByCompare<Member<std::vector<std::shared_ptr<T>>>,
                                                                  std::vector<std::shared_ptr<T>>> {
  using Element = Member<std::shared_ptr<T>>;
  using List = std::vector<std::shared_ptr<T>>;
  static LocalValue toLocal(List const& value, bool) {
    LocalValue::List list;
    list.reserve(value.size());
    for (auto const& element : value) list.push_back(Element::toLocal(element, false));
    return LocalValue(std::move(list));
  }
  static void fromLocal(LocalValue& value, List& out, bool) {
    auto& list = value.get<LocalValue::List>();
    List converted(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) Element::fromLocal(list[i], converted[i], false);
    out = std::move(converted);
  }
  static int compare(List const& a, List const& b, SkipPredicate const* skip) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return lexicographicCompare(a, b, [skip](auto const& x, auto const& y) { return Element::compare(x, y, skip); });
  }
  static void copy(List& target, List const& source, KxCopySettings& settings) {
    target = copyReferences(source, settings);
  }
  static void forEach(List const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
    for (auto const& element : value) Element::forEach(element, fn, id);
  }
  /// The dropped objects leave; the other elements keep their order.
  static bool drop(List& value, ObjectPicker const& picks) {
    return std::erase_if(value, [&](auto const& element) { return element && picks(*element); }) > 0;
  }
};

/// Rows of references: the number of rows first, then row by row.
template <typename T>
struct Member<std::vector<std::vector<std::shared_ptr<T>>>>
    : ReferenceMember<std::vector<std::vector<std::shared_ptr<T>>>>,
      OrderedByCompare<Member<std::vector<std::vector<std::shared_ptr<T>>>>, std::vector<std::vector<std::shared_ptr<T>>>> {
  using Row = Member<std::vector<std::shared_ptr<T>>>;
  using Grid = std::vector<std::vector<std::shared_ptr<T>>>;
  static LocalValue toLocal(Grid const& value, bool) {
    LocalValue::List rows;
    for (auto const& row : value) rows.push_back(Row::toLocal(row, false));
    return LocalValue(std::move(rows));
  }
  static void fromLocal(LocalValue& value, Grid& out, bool) {
    auto& rows = value.get<LocalValue::List>();
    Grid converted(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) Row::fromLocal(rows[i], converted[i], false);
    out = std::move(converted);
  }
  static int compare(Grid const& a, Grid const& b, SkipPredicate const* skip) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return lexicographicCompare(a, b, [skip](auto const& x, auto const& y) { return Row::compare(x, y, skip); });
  }
  static void copy(Grid& target, Grid const& source, KxCopySettings& settings) {
    Grid copies;
    for (auto const& row : source) copies.push_back(copyReferences(row, settings));
    target = std::move(copies);
  }
  static void forEach(Grid const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
    for (auto const& row : value) Row::forEach(row, fn, id);
  }
  /// The places of dropped objects are emptied: the rows keep their lengths.
  static bool drop(Grid& value, ObjectPicker const& picks) {
    bool dropped = false;
    for (auto& row : value)
      for (auto& place : row) dropped = Member<std::shared_ptr<T>>::drop(place, picks) || dropped;
    return dropped;
  }
};

/// Exactly two references, compared element by element.
template <typename T>
struct Member<std::array<std::shared_ptr<T>, 2>> : ReferenceMember<std::array<std::shared_ptr<T>, 2>>,
                                                  OrderedByCompare<Member<std::array<std::shared_ptr<T>, 2>>,
                                                                   std::array<std::shared_ptr<T>, 2>> {
  using Element = Member<std::shared_ptr<T>>;
  using Pair = std::array<std::shared_ptr<T>, 2>;
  static LocalValue toLocal(Pair const& value, bool) {
    return LocalValue(LocalValue::List{Element::toLocal(value[0], false), Element::toLocal(value[1], false)});
  }
  /// Takes the first two elements of the list; missing places are left empty.
  static void fromLocal(LocalValue& value, Pair& out, bool) {
    auto& list = value.get<LocalValue::List>();
    Pair converted;
    for (std::size_t i = 0; i < list.size() && i < 2; ++i) Element::fromLocal(list[i], converted[i], false);
    out = std::move(converted);
  }
  static int compare(Pair const& a, Pair const& b, SkipPredicate const* skip) {
    return lexicographicCompare(a, b, [skip](auto const& x, auto const& y) { return Element::compare(x, y, skip); });
  }
  static void copy(Pair& target, Pair const& source, KxCopySettings& settings) {
    Pair copies{copyReference(source[0], settings), copyReference(source[1], settings)};
    target = std::move(copies);
  }
  static void forEach(Pair const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
    for (auto const& element : value) Element::forEach(element, fn, id);
  }
  /// The places of dropped objects are emptied.
  static bool drop(Pair& value, ObjectPicker const& picks) {
    bool const first = Element::drop(value[0], picks);
    return Element::drop(value[1], picks) || first;
  }
};

/// An optional member: unset gives no text and the unset value, orders first
/// and clears on unset.
template <typename T> struct Member<std::optional<T>> : OrderedByCompare<Member<std::optional<T>>, std::optional<T>> {
  using Inner = Member<T>;
  static constexpr bool listed = Inner::listed;
  static constexpr bool reference = Inner::reference;
  static std::optional<std::string> getText(std::optional<T> const& value) {
    if (value) return Inner::getText(*value);
    if constexpr (Inner::reference) return Inner::getText(T{});  // references report, set or not
    return std::nullopt;
  }
  static bool setText(std::optional<T>& value, std::string const& text) {
    T parsed = value ? *value : T{};
    if (!Inner::setText(parsed, text)) return false;
    value = std::move(parsed);
    return true;
  }
  static LocalValue toLocal(std::optional<T> const& value, bool) {
    if (!value) return LocalValue(Unset{});
    return Inner::toLocal(*value, false);
  }
  static void fromLocal(LocalValue& value, std::optional<T>& out, bool) {
    if (value.index() == LocalValue::UnsetIndex) {
      out.reset();
      return;
    }
    T converted{};
    Inner::fromLocal(value, converted, false);
    out = std::move(converted);
  }
  /// Unset first.
  static int compare(std::optional<T> const& a, std::optional<T> const& b, SkipPredicate const* skip) {
    if (!a || !b) return static_cast<int>(a.has_value()) - static_cast<int>(b.has_value());
    return memberCompare(*a, *b, skip);
  }
  static void copy(std::optional<T>& target, std::optional<T> const& source, KxCopySettings& settings) {
    if (!source) {
      target.reset();
      return;
    }
    T copied{};
    Inner::copy(copied, *source, settings);
    target = std::move(copied);
  }
  static void forEach(std::optional<T> const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
    if (value) Inner::forEach(*value, fn, id);
  }
  static bool drop(std::optional<T>& value, ObjectPicker const& picks) { return value && Inner::drop(*value, picks); }
};

/// Inverse attributes: read and walked, never written, compared or copied.
template <typename R> struct Member<std::weak_ptr<R>> {
  static LocalValue toLocal(std::weak_ptr<R> const& value, bool) {
    if (auto object = value.lock()) return LocalValue(std::shared_ptr<KxBase>(std::move(object)));
    return LocalValue(Unset{});
  }
  static void forEach(std::weak_ptr<R> const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
    if (auto object = value.lock()) fn(object, id);
  }
  static void clear(std::weak_ptr<R>& value) { value.reset(); }
  /// The newest claim wins; the source named before is not told.
  static void registerSource(std::weak_ptr<R>& value, std::shared_ptr<KxBase> const& source) {
    value = std::static_pointer_cast<R>(source);
  }
  /// Cleared only when it names this very source.
  static void unregisterSource(std::weak_ptr<R>& value, std::shared_ptr<KxBase> const& source) {
    std::weak_ptr<R> const named = std::static_pointer_cast<R>(source);
    if (!value.owner_before(named) && !named.owner_before(value)) value.reset();
  }
};

template <typename R> struct Member<InverseSet<R>> {
  static LocalValue toLocal(InverseSet<R> const& value, bool) {
    LocalValue::List list;
    for (auto const& entry : value)
      if (auto object = entry.lock()) list.emplace_back(std::shared_ptr<KxBase>(std::move(object)));
    return LocalValue(std::move(list));
  }
  static void forEach(InverseSet<R> const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
    for (auto const& entry : value)
      if (auto object = entry.lock()) fn(object, id);
  }
  static void clear(InverseSet<R>& value) { value.clear(); }
  static void registerSource(InverseSet<R>& value, std::shared_ptr<KxBase> const& source) {
    value.insert(std::static_pointer_cast<R>(source));
  }
  static void unregisterSource(InverseSet<R>& value, std::shared_ptr<KxBase> const& source) {
    value.erase(std::static_pointer_cast<R>(source));
  }
};

}  // namespace details

// --- Named entry points ----------------------------------------------------

/// Text of a value member; no text for an unset optional.
template <typename M>
std::optional<std::string> getMemberAsStringPrimitive(M const& member) {
  return details::Member<M>::getText(member);
}
/// Reads a value member from text; false leaves it as it was.
template <typename M>
bool setMemberFromStringPrimitive(M& member, std::string const& text) {
  return details::Member<M>::setText(member, text);
}
/// References have no text form: reported, no text.
template <typename M>
std::optional<std::string> getMemberAsStringObject(M const& member) {
  return details::Member<M>::getText(member);
}
template <typename M>
bool setMemberFromStringObject(M& member, std::string const& text) {
  return details::Member<M>::setText(member, text);
}

template <typename M>
bool memberLessThan(M const& a, M const& b) {
  return details::Member<M>::less(a, b);
}
template <typename M>
bool memberLessThanSkipAttributes(M const& a, M const& b, SkipPredicate skip) {
  return details::Member<M>::lessSkip(a, b, skip);
}

/// A list of references as entity values; an empty pointer stays an empty
/// entity value.
template <typename T>
LocalValue::List toLocalValueList(std::vector<std::shared_ptr<T>> const& list) {
  return std::move(details::Member<std::vector<std::shared_ptr<T>>>::toLocal(list, false).template get<LocalValue::List>());
}
/// A list of selects as their values, type names kept.
template <details::SelectClass S>
LocalValue::List toLocalValueList(std::vector<S> const& list) {
  LocalValue::List values;
  values.reserve(list.size());
  for (auto const& select : list) values.push_back(select.getLocalValue());
  return values;
}

/// Entity values as references of class T; throws std::bad_variant_access for
/// another kind of value and std::bad_cast for an object of another class.
template <typename T>
std::vector<std::shared_ptr<T>> fromLocalValueList(LocalValue::List& values) {
  std::vector<std::shared_ptr<T>> list(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    details::Member<std::shared_ptr<T>>::fromLocal(values[i], list[i], false);
  return list;
}

/// A select made from a value; a value that no alternative takes raises
/// std::bad_variant_access.
template <details::SelectClass S>
S selectFromLocalValue(LocalValue value) {
  S select;
  if (!select.setLocalValue(std::move(value))) throw std::bad_variant_access();
  return select;
}

template <details::SelectClass S>
std::vector<S> fromLocalValueList(LocalValue::List& values) {
  std::vector<S> list;
  list.reserve(values.size());
  for (auto& value : values) list.push_back(selectFromLocalValue<S>(std::move(value)));
  return list;
}

/// Brings the target to the source's length (new places NotSet), then rebuilds
/// each target select from the source select under the copy settings.
template <details::SelectClass S>
void copySelects(std::vector<S>& target, std::vector<S> const& source, KxCopySettings& settings) {
  target.resize(source.size());
  if (&target == &source) return;
  for (std::size_t i = 0; i < source.size(); ++i) target[i] = S(source[i], settings);
}

}  // namespace zol::kx
