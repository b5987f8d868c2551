// What the schema alone decides, held for every entity against the
// project's copy of the schema: each concrete class is made by its IFC name,
// lists the attributes that hold plain values (inherited first, in schema
// order), answers the schema's optionality for every explicit attribute, and
// refuses every write to an inverse attribute. The per-area tables keep only
// the rules a reader of the schema would not guess.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DepartureRules.h"

using namespace departures;

namespace {

struct SchemaEntity {
  char const* ifcName;
  bool abstract;
  std::vector<std::pair<std::string, bool>> attributes;  // explicit, inherited first: name and optionality
  std::vector<std::string> listed;                       // the attributes that hold plain values, in order
  std::vector<std::string> inverses;                     // inherited first
};

/// A row as the schema table writes it: names apart by spaces, an optional
/// attribute marked by a trailing "?".
struct SchemaRow {
  char const* ifcName;
  bool abstract;
  char const* attributes;
  char const* listed;
  char const* inverses;
};

constexpr SchemaRow schemaRows[] = {
#include "SchemaFacts.inc"
};

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  while (!text.empty()) {
    auto const end = text.find(' ');
    result.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return result;
}

std::vector<SchemaEntity> const& schemaEntities() {
  static std::vector<SchemaEntity> const rows = [] {
    std::vector<SchemaEntity> entities;
    for (SchemaRow const& row : schemaRows) {
      SchemaEntity entity{row.ifcName, row.abstract, {}, words(row.listed), words(row.inverses)};
      for (std::string& name : words(row.attributes)) {
        bool const optional = name.back() == '?';
        if (optional) name.pop_back();
        entity.attributes.emplace_back(std::move(name), optional);
      }
      entities.push_back(std::move(entity));
    }
    return entities;
  }();
  return rows;
}

}  // namespace

TEST(SchemaSweep, EveryConcreteClassIsMadeByItsName) {
  ASSERT_GT(schemaEntities().size(), 800u);
  for (SchemaEntity const& entity : schemaEntities()) {
    SCOPED_TRACE(entity.ifcName);
    zol::assert::ScopedRecorder recorder;
    auto const object = make(entity.ifcName);
    if (entity.abstract) {
      EXPECT_FALSE(object);
      EXPECT_EQ(recorder.reports().size(), 1u);  // refused, and told so
    } else {
      EXPECT_TRUE(recorder.reports().empty());
      ASSERT_TRUE(object);
      EXPECT_STREQ(object->className(), entity.ifcName);
    }
  }
}

TEST(SchemaSweep, EveryClassListsItsPlainValueAttributesInSchemaOrder) {
  for (SchemaEntity const& entity : schemaEntities()) {
    if (entity.abstract) continue;
    SCOPED_TRACE(entity.ifcName);
    auto const object = make(entity.ifcName);
    ASSERT_TRUE(object);
    EXPECT_EQ(listed(*object), entity.listed);
  }
}

TEST(SchemaSweep, EveryExplicitAttributeHasTheSchemasOptionality) {
  for (SchemaEntity const& entity : schemaEntities()) {
    if (entity.abstract) continue;
    auto const object = make(entity.ifcName);
    ASSERT_TRUE(object) << entity.ifcName;
    for (auto const& [name, optional] : entity.attributes) {
      EXPECT_EQ(object->isOptional(name), optional) << entity.ifcName << "." << name;
      EXPECT_EQ(object->getPropertyName(name), name) << entity.ifcName << "." << name;
    }
  }
}

TEST(SchemaSweep, EveryInverseAttributeIsReadOnly) {
  for (SchemaEntity const& entity : schemaEntities()) {
    if (entity.abstract) continue;
    for (std::string const& inverse : entity.inverses) {
      SCOPED_TRACE(std::string(entity.ifcName) + "." + inverse);
      checkRule({entity.ifcName, inverse.c_str(), Rule::ReadOnly});
    }
  }
}
