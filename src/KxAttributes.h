#pragma once
// Attribute tables: every generated class describes its own attributes in one
// constant table (name, member, how the member is handled, optional flag) that
// points to its base class's table. The generic families of KxBase (text,
// values, names, order, copy, traversal) are written once, over these tables,
// instead of once per class.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "KxBase.h"
#include "zol/Core/Exception.h"
#include "zol/Core/Unit/QuantityPresentation.h"

namespace zol::kx::details {

/// The handling of one kind of stored member, with the member passed untyped.
/// Entries a kind does not support are null (inverses are only read, walked
/// and cleared).
struct AttributeInfo;

struct MemberOps {
  std::optional<std::string> (*getText)(void const* member);
  /// Reads the attribute of the object from text, keeping partnered inverses
  /// in step; false leaves it as it was.
  bool (*setText)(KxBase& object, AttributeInfo const& attribute, std::string const& text);
  LocalValue (*getLocal)(void const* member, bool optional);
  /// Converts the whole value first and only then stores it into the
  /// attribute of the object, keeping partnered inverses in step; throws
  /// std::bad_variant_access or std::bad_cast, with nothing changed, for a
  /// value it does not take.
  void (*setLocal)(KxBase& object, AttributeInfo const& attribute, LocalValue& value);
  /// Three-way order; skip (null for none) is handed on to referenced objects.
  int (*compare)(void const* a, void const* b, SkipPredicate const* skip);
  void (*assign)(void* target, void const* source, KxCopySettings& settings);
  void (*forEach)(void const* member, EntityCallback const& fn, zol::object::PropertyId const& id);
  void (*clear)(void* member);
  std::vector<std::string> (*enumeratedValues)();
  /// Inverse attributes, kept in the holder's inverse store under their key:
  /// enter (making the slot) or remove a source that names the holder.
  void (*registerSource)(KxBase& holder, InverseKey key, std::shared_ptr<KxBase> const& source);
  void (*unregisterSource)(void* member, std::shared_ptr<KxBase> const& source);
  /// Moves the objects the member holds to `pending` and empties it; null for
  /// kinds that hold no objects.
  void (*release)(void* member, std::vector<std::shared_ptr<KxBase>>& pending);
  /// Takes the objects `picks` chooses out of the member: a reference or a
  /// select naming one is emptied (a select to NotSet), a list loses the
  /// elements naming one and keeps the others in their order, a list of lists
  /// and a pair empty their places, a set held in a select loses them and stays
  /// a set while it keeps a member (a select to NotSet after its last). True
  /// when anything changed; null for kinds that hold no objects.
  bool (*drop)(void* member, ObjectPicker const& picks);
  /// Holds plain values: listed by getLocalProperties and copied by shallowCopy.
  bool listed;
};

struct ClassAttributes;

/// An inverse attribute that a forward attribute fills: when the object that
/// holds the forward attribute lies in the relationship's class range and a
/// target in the holder's, the target's inverse at `row` of the holder's
/// table names the object.
struct Partner {
  std::uint32_t relationshipFirst;
  std::uint32_t relationshipLast;
  std::uint32_t holderFirst;
  std::uint32_t holderLast;
  ClassAttributes const* holder;
  std::uint32_t row;
};

struct AttributeInfo {
  std::string const& (*name)();  // also the key of an inverse in the inverse store
  zol::object::PropertyId const& (*id)();  // the same identifier object on every call
  MemberOps const* ops;
  void const* (*access)(KxBase const& object);
  bool optional;
  bool inverse;
  std::span<Partner const> partners;  // empty: no inverse to keep in step
  /// A measure's presentation of a value in its unit; null: none.
  std::unique_ptr<zol::unit::QuantityPresentationBase> (*presentation)(double value) = nullptr;

  /// The member in the object; for an inverse, null while it never held anything.
  void const* member(KxBase const& object) const { return access(object); }
  void* member(KxBase& object) const { return const_cast<void*>(access(object)); }
};

struct ClassAttributes {
  char const* ifcName;          // of the declaring class: the localisation keys use it
  ClassAttributes const* base;  // null for a root class
  std::span<AttributeInfo const> attributes;  // explicit in schema order, then inverses
};

/// The attribute table of the object's own class; null for objects that are
/// no IFC entity.
ClassAttributes const* attributeTableOf(KxBase const& object);

/// Runs a write that signals a value it does not take by one of the
/// exceptions of the value interface; such a value gives false.
template <typename Write>
bool takesValue(Write&& write) {
  try {
    return write();
  } catch (std::bad_variant_access const&) {
    return false;
  } catch (std::bad_cast const&) {
    return false;
  } catch (zol::exception const&) {  // a select accessor asked for an alternative it does not hold
    return false;
  }
}

// The generic families. Each walks the class's table and its bases'; a name
// that no table has gives the neutral answer of KxBase.
std::optional<std::string> getAttributeAsString(KxBase const& object, ClassAttributes const& table,
                                                std::string const& name);
bool setAttributeFromString(KxBase& object, ClassAttributes const& table, std::string const& name,
                            std::string const& text);
LocalValue getLocalValue(KxBase const& object, ClassAttributes const& table, zol::object::PropertyId const& id);
bool setLocalValue(KxBase& object, ClassAttributes const& table, LocalValue value, zol::object::PropertyId const& id);
bool isOptional(ClassAttributes const& table, zol::object::PropertyId const& id);
/// Takes the objects `picks` chooses out of a forward attribute, as the
/// member's drop does, with the object leaving the inverses of what it no
/// longer names. Removing objects from a model needs states that the value
/// interface refuses: a required select without value, a list of selects
/// that keeps an empty element. False, with nothing changed, for an attribute
/// the object's class does not have or that holds none of the chosen objects
/// (a select holding a value, say).
bool dropReferences(KxBase& object, zol::object::PropertyId const& id, ObjectPicker const& picks);
/// Measures are held in SI units: the stored number of a presented measure.
std::optional<double> getAttributeAsSiUnit(KxBase const& object, ClassAttributes const& table, std::string const& name);
bool hasQuantityPresentationLocal(ClassAttributes const& table, zol::object::PropertyId const& id);
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentationLocal(
    KxBase const& object, ClassAttributes const& table, zol::object::PropertyId const& id);
std::string getPropertyName(ClassAttributes const& table, zol::object::PropertyId const& id);
std::string getPropertyDescription(ClassAttributes const& table, zol::object::PropertyId const& id);
std::vector<std::shared_ptr<Property>> getLocalProperties(KxBase const& object, ClassAttributes const& table);
bool hasEnumeratedValues(ClassAttributes const& table, zol::object::PropertyId const& id);
std::vector<std::string> getEnumeratedValues(ClassAttributes const& table, zol::object::PropertyId const& id);
void forEachEntity(KxBase const& object, ClassAttributes const& table, EntityCallback const& fn, bool withInverse);
void clearInverseAttributes(KxBase& object, ClassAttributes const& table);
/// Enters the object into the inverse attributes of everything its forward
/// attributes designate; never removes anything.
void updateInverseAttributes(KxBase& object, ClassAttributes const& table);

/// The upkeep around a change of one forward attribute (changeWithUpkeep and
/// clearWithUpkeep in KxUpkeep.h): the object is removed from the inverses its
/// old value designates, the value is changed, and the object is entered into
/// the inverses of the new value.
void unregisterTargets(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute);
/// The same for one target.
void registerTarget(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, KxBase& target);
void unregisterTarget(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, KxBase& target);
void registerTargets(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute);
void assign(KxBase& target, KxBase const& source, ClassAttributes const& table, KxCopySettings& settings);

/// Called by the destructor of a class whose own attributes hold objects:
/// lets go of them through one release queue per thread. The outermost
/// destructor drains the queue; a destructor that runs while it does only
/// adds to it, so a chain of any length is dropped without deep recursion.
void releaseReferences(KxBase& object, ClassAttributes const& level) noexcept;

/// The attribute-wise order of two objects of the class of the table: the
/// attributes from the root class down, each compared in both directions.
bool lessThan(KxBase const& a, KxBase const& b, ClassAttributes const& table);
bool lessThanSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                            SkipPredicate const& skip);

/// The structural three-way order of two objects: an object equals itself,
/// objects of different classes order by IFC class name, others attribute by
/// attribute from the root class down. Within one top-level comparison the
/// order of each pair of objects is remembered, so shared structures are not
/// compared again, and a pair met again while it is being compared (a
/// reference cycle) counts as equal there.
int compareObjects(KxBase const& a, KxBase const& b, SkipPredicate const* skip);

/// The four comparisons of the family roots. Objects of different classes
/// order by their IFC class names; an object is equal to itself at once.
bool isLessThan(KxBase const& a, KxBase const& b, ClassAttributes const& table);
bool areEqual(KxBase const& a, KxBase const& b, ClassAttributes const& table);
bool isLessThanSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                              SkipPredicate const& skip);
bool areEqualSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                            SkipPredicate const& skip);

}  // namespace zol::kx::details
