// What the schema alone decides, held for every entity against the
// project's copy of the schema: each concrete class is made by its IFC name,
// lists the attributes that hold plain values (inherited first, in schema
// order), answers the schema's optionality for every explicit attribute, and
// refuses every write to an inverse attribute. The per-area tables keep only
// the rules a reader of the schema would not guess.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DepartureRules.h"

using namespace departures;

namespace {

struct SchemaEntity {
  char const* ifcName;
  bool abstract;
  std::vector<std::pair<char const*, bool>> attributes;  // explicit, inherited first: name and optionality
  std::vector<std::string> listed;                       // the attributes that hold plain values, in order
  std::vector<char const*> inverses;                     // inherited first
};

std::vector<SchemaEntity> const& schemaEntities() {
  static std::vector<SchemaEntity> const rows = {
#include "SchemaFacts.inc"
  };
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
    for (char const* inverse : entity.inverses) {
      SCOPED_TRACE(std::string(entity.ifcName) + "." + inverse);
      checkRule({entity.ifcName, inverse, Rule::ReadOnly});
    }
  }
}
