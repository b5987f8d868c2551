#pragma once
// Objects made by their IFC name and the local values tests write through the
// generic object interface: an object, a list of objects, numbers, rows of
// either, and a value carrying the type name a select reads its alternative
// from. One definition for every test that builds such values by hand.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KxBase.h"
#include "KxFactory.h"

namespace testsupport {

/// A fresh object of the class with this IFC name, as the factory makes it.
inline std::shared_ptr<zol::kx::KxBase> make(std::string const& ifcName) {
  return zol::kx::Factory::objectFromIfcName(zol::StringHash(ifcName));
}

inline zol::kx::LocalValue entity(std::shared_ptr<zol::kx::KxBase> object) {
  return zol::kx::LocalValue(std::move(object));
}

inline zol::kx::LocalValue listOf(std::vector<zol::kx::LocalValue> values) {
  return zol::kx::LocalValue(zol::kx::LocalValue::List(std::move(values)));
}

/// A value carrying the IFC type name a select reads its alternative from.
inline zol::kx::LocalValue withTypeName(zol::kx::LocalValue value, std::string typeName) {
  value.setTypeName(std::move(typeName));
  return value;
}

/// A list of the objects, empty ones kept as they are.
inline zol::kx::LocalValue entities(std::vector<std::shared_ptr<zol::kx::KxBase>> objects) {
  zol::kx::LocalValue::List list;
  for (auto& object : objects) list.emplace_back(std::move(object));
  return zol::kx::LocalValue(std::move(list));
}

inline zol::kx::LocalValue reals(std::vector<double> const& values) {
  zol::kx::LocalValue::List list;
  for (double value : values) list.emplace_back(value);
  return zol::kx::LocalValue(std::move(list));
}

inline zol::kx::LocalValue integers(std::vector<std::int64_t> const& values) {
  zol::kx::LocalValue::List list;
  for (std::int64_t value : values) list.emplace_back(value);
  return zol::kx::LocalValue(std::move(list));
}

inline zol::kx::LocalValue strings(std::vector<std::string> const& values) {
  zol::kx::LocalValue::List list;
  for (std::string const& value : values) list.emplace_back(value);
  return zol::kx::LocalValue(std::move(list));
}

/// A list of lists of numbers, one inner list a row.
inline zol::kx::LocalValue realRows(std::vector<std::vector<double>> const& rows) {
  zol::kx::LocalValue::List list;
  for (auto const& row : rows) list.push_back(reals(row));
  return zol::kx::LocalValue(std::move(list));
}

/// A list of lists of objects, one inner list a row.
inline zol::kx::LocalValue entityRows(std::vector<std::vector<std::shared_ptr<zol::kx::KxBase>>> const& rows) {
  zol::kx::LocalValue::List list;
  for (auto const& row : rows) list.push_back(entities(row));
  return zol::kx::LocalValue(std::move(list));
}

}  // namespace testsupport
