#pragma once
// Generic views of property holders, so that a host can list, add and remove
// properties and property sets without knowing the IFC classes behind them.
//
// PropertyInterface<T>: one set of properties (a property set, a material's
// property set). PropertiesInterface<T>: something that owns such sets (a
// material definition, or a host class); it supplies find-or-create on top of
// the four operations an implementer provides.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data.h"
#include "zol/Core/Id/Guid.h"

namespace zol::kx {

template <typename T>
class PropertyInterface {
public:
  virtual ~PropertyInterface() = default;

  /// The holder's own list of properties. Read-only: the list partners the
  /// properties' inverse attributes, so changes go through the two operations
  /// below, which keep both ends in step.
  virtual std::vector<std::shared_ptr<T>> const& getProperties() const = 0;
  /// Takes the first property of that exact name out of the list (the
  /// property stays in the model); answers whether the list is empty now.
  virtual bool deleteProperty(std::string const& name) = 0;
  /// Appends the property unless the list already holds it.
  virtual void addProperty(std::shared_ptr<T> property) = 0;
};

template <typename T>
class PropertiesInterface {
public:
  virtual ~PropertiesInterface() = default;

  virtual void propertySetAdd(Data& data, std::shared_ptr<T> set) = 0;
  virtual bool deletePropertySet(Data& data, std::string const& name) = 0;
  /// The first set the predicate accepts, in the implementer's order.
  virtual std::shared_ptr<T const> traversePropertySets(std::function<bool(T const&)> predicate) const = 0;
  virtual std::shared_ptr<T> traversePropertySetsNonConst(std::function<bool(T const&)> predicate) = 0;

  /// The set named exactly `name`; when there is none, a new one is made in
  /// the model, named and attached through propertySetAdd. Calling it again
  /// with the same name returns that set instead of making another.
  std::shared_ptr<T> getOrCreatePropertySet(Data& data, std::string const& name) {
    auto found = traversePropertySetsNonConst([&](T const& set) { return set.Name() && *set.Name() == name; });
    if (found) return found;
    auto created = data.entityAddNew<T>();
    // Sets that are roots need an identity of their own; material property
    // sets have none.
    if constexpr (requires { created->setGlobalId(zol::Guid::generate()); }) created->setGlobalId(zol::Guid::generate());
    created->setName(name);
    propertySetAdd(data, created);
    return created;
  }

  /// The first set, in traversal order, whose Name is set and equal to
  /// `name` byte for byte; empty when there is none. A set without a Name
  /// never matches, not even an empty name.
  std::shared_ptr<T> getPropertySetNonConst(std::string const& name) {
    return traversePropertySetsNonConst([&](T const& set) { return set.Name() && *set.Name() == name; });
  }

  /// Every set, in traversal order. The sets are model objects of their own,
  /// so they are handed out changeable also from a const holder. Throws
  /// std::bad_weak_ptr for a set that no shared pointer owns.
  std::vector<std::shared_ptr<T>> getPropertySets() const {
    std::vector<std::shared_ptr<T>> sets;
    traversePropertySets([&](T const& set) {
      sets.push_back(std::const_pointer_cast<T>(std::static_pointer_cast<T const>(set.shared_from_this())));
      return false;
    });
    return sets;
  }
};

}  // namespace zol::kx
