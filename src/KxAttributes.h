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
#include <vector>

#include "KxBase.h"

namespace zol::kx::details {

/// The handling of one kind of stored member, with the member passed untyped.
/// Entries a kind does not support are null (inverses are only read, walked
/// and cleared).
struct MemberOps {
  std::optional<std::string> (*getText)(void const* member);
  bool (*setText)(void* member, std::string const& text);
  LocalValue (*getLocal)(void const* member, bool optional);
  /// Converts the whole value first and stores it only then; throws
  /// std::bad_variant_access or std::bad_cast for a value it does not take.
  void (*setLocal)(void* member, LocalValue& value, bool optional);
  bool (*less)(void const* a, void const* b);
  bool (*lessSkip)(void const* a, void const* b, SkipPredicate const& skip);
  void (*assign)(void* target, void const* source, KxCopySettings& settings);
  void (*forEach)(void const* member, EntityCallback const& fn, zol::object::PropertyId const& id);
  void (*clear)(void* member);
  std::vector<std::string> (*enumeratedValues)();
  /// Holds plain values: listed by getLocalProperties and copied by shallowCopy.
  bool listed;
};

struct AttributeInfo {
  std::string const& (*name)();
  MemberOps const* ops;
  void const* (*access)(KxBase const& object);
  bool optional;
  bool inverse;

  void const* member(KxBase const& object) const { return access(object); }
  void* member(KxBase& object) const { return const_cast<void*>(access(object)); }
};

struct ClassAttributes {
  char const* ifcName;          // of the declaring class: the localisation keys use it
  ClassAttributes const* base;  // null for a root class
  std::span<AttributeInfo const> attributes;  // explicit in schema order, then inverses
};

// The generic families. Each walks the class's table and its bases'; a name
// that no table has gives the neutral answer of KxBase.
std::optional<std::string> getAttributeAsString(KxBase const& object, ClassAttributes const& table,
                                                std::string const& name);
bool setAttributeFromString(KxBase& object, ClassAttributes const& table, std::string const& name,
                            std::string const& text);
LocalValue getLocalValue(KxBase const& object, ClassAttributes const& table, zol::object::PropertyId const& id);
bool setLocalValue(KxBase& object, ClassAttributes const& table, LocalValue value, zol::object::PropertyId const& id);
bool isOptional(ClassAttributes const& table, zol::object::PropertyId const& id);
std::string getPropertyName(ClassAttributes const& table, zol::object::PropertyId const& id);
std::string getPropertyDescription(ClassAttributes const& table, zol::object::PropertyId const& id);
std::vector<std::shared_ptr<Property>> getLocalProperties(KxBase const& object, ClassAttributes const& table);
bool hasEnumeratedValues(ClassAttributes const& table, zol::object::PropertyId const& id);
std::vector<std::string> getEnumeratedValues(ClassAttributes const& table, zol::object::PropertyId const& id);
void forEachEntity(KxBase const& object, ClassAttributes const& table, EntityCallback const& fn, bool withInverse);
void clearInverseAttributes(KxBase& object, ClassAttributes const& table);
void assign(KxBase& target, KxBase const& source, ClassAttributes const& table, KxCopySettings& settings);

/// The attribute-wise order of two objects of the class of the table: the
/// attributes from the root class down, each compared in both directions.
bool lessThan(KxBase const& a, KxBase const& b, ClassAttributes const& table);
bool lessThanSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                            SkipPredicate const& skip);

/// The four comparisons of the family roots. Objects of different classes
/// order by their IFC class names; an object is equal to itself at once.
bool isLessThan(KxBase const& a, KxBase const& b, ClassAttributes const& table);
bool areEqual(KxBase const& a, KxBase const& b, ClassAttributes const& table);
bool isLessThanSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                              SkipPredicate const& skip);
bool areEqualSkipAttributes(KxBase const& a, KxBase const& b, ClassAttributes const& table,
                            SkipPredicate const& skip);

}  // namespace zol::kx::details
