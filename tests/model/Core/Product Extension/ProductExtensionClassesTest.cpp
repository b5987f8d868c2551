// The product extension classes (elements and their types, features, ports,
// grids, the spatial structure, systems and zones, and their relationships)
// held against the schema through the generic object interface: identity and
// module, the chain of visits, localised names under the declaring class's
// key, optionality, enumerations in schema order, attributes written and read
// as text and as typed values, and refused writes that change nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Kernel/KxRoot.h"
#include "KxVisitor.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Resource/Localization/Localization.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace departures;

namespace {

// --- The schema's description ---------------------------------------------------------

enum class Kind { Text, Real, Integer, Boolean, Logical, Enumeration, Entity, EntityList, Select, SelectList, Other };

// One attribute as the tests expect it. An Enumeration row needs at least one entry in items,
// because the write test calls items.front(). For Entity, Select and their list kinds, foreign is
// passed to make() to build the misfit, so it has to name a class that make() can create.
struct SchemaAttribute {
  char const* name;
  Kind kind;
  bool optional;
  std::vector<std::string> items;  // the enumerators, in schema order
  char const* foreign;             // a class that fits no reference of the attribute ("" for values)
};

// One class of the schema. The attributes and inverses are those the class itself declares;
// inherited ones are found by following chain to the rows of the bases. A creatable class needs at
// least two entries in chain, since the visiting test reads chain.at(1), which throws on a shorter
// one.
struct SchemaClass {
  char const* ifcName;
  std::vector<std::string> chain;  // the class and its bases, most derived first
  bool abstract;
  // Expected result of domain(), and the last part of domainWithLayer() after a dot.
  char const* module;
  std::vector<SchemaAttribute> attributes;
  std::vector<std::string> inverses;
};

std::vector<SchemaClass> const& schemaClasses() {
  // Built on the first call and never changed afterwards, so the row addresses that
  // describedClass() keeps stay valid for the whole run.
  static std::vector<SchemaClass> const rows = {
#include "ProductExtensionClasses.inc"
  };
  return rows;
}

// Finds the row of a class by name, or null when the table has none. Null is an ordinary answer: a
// chain may name bases that have no row, and callers skip those levels.
SchemaClass const* describedClass(std::string const& name) {
  static std::map<std::string, SchemaClass const*> const byName = [] {
    std::map<std::string, SchemaClass const*> map;
    for (SchemaClass const& row : schemaClasses()) map[row.ifcName] = &row;
    return map;
  }();
  auto const found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

/// Calls fn(declaring class, attribute) for each described attribute a
/// creatable class has, its own and those of its described bases.
template <typename Fn>
void forEachAttribute(SchemaClass const& row, Fn&& fn) {
  // Goes from the class itself up to its bases, so an object's own attributes come before
  // inherited ones. The callback gets the declaring class too, because messages and localisation
  // keys use that name and not the object's.
  for (std::string const& level : row.chain)
    if (SchemaClass const* declaring = describedClass(level))
      for (SchemaAttribute const& attribute : declaring->attributes) fn(*declaring, attribute);
}

/// The creatable classes of the table, each made once by its name.
template <typename Fn>
void forEachCreatable(Fn&& fn) {
  for (SchemaClass const& row : schemaClasses()) {
    // An abstract class can't be made, but its attributes are still checked through the chains of
    // the creatable classes derived from it.
    if (row.abstract) continue;
    SCOPED_TRACE(row.ifcName);
    // The one object serves all the checks of its row, so a value written for one attribute is
    // still there when the next is checked.
    auto const object = make(row.ifcName);
    // A fatal failure here returns from this helper and leaves the remaining rows unvisited. One
    // inside fn only leaves fn, and the loop goes on to the next class.
    ASSERT_TRUE(object);
    fn(row, object);
  }
}

std::string upperCase(std::string text) {
  // The cast matters: std::toupper is undefined for a negative char other than EOF, which plain
  // char can hold where it is signed.
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// The other table-driven tests loop over the rows and would pass on an empty table. These names
// make a lost part of the table fail instead.
TEST(ProductExtensionClasses, TheTableCoversTheParts) {
  for (char const* name : {"IfcElement", "IfcSpace", "IfcSite", "IfcGrid", "IfcRelSpaceBoundary2ndLevel", "IfcZone",
                           "IfcRelConnectsPorts", "IfcRelCoversSpaces", "IfcDistributionPort", "IfcVibrationDamperType"})
    EXPECT_TRUE(describedClass(name)) << name;
}

// --- Identity and visiting ------------------------------------------------------------

TEST(ProductExtensionClasses, IdentityAndModuleAreTheSchemaClass) {
  forEachCreatable([](SchemaClass const& row, std::shared_ptr<KxBase> const& object) {
    EXPECT_STREQ(object->className(), row.ifcName);
    EXPECT_EQ(object->classNameUpper(), upperCase(row.ifcName));
    EXPECT_EQ(object->classNameHash().text, std::string(row.ifcName));
    EXPECT_EQ(object->classNameUpperHash().text, upperCase(row.ifcName));
    EXPECT_STREQ(object->domain(), row.module);
    std::string const withLayer = object->domainWithLayer();
    std::string const suffix = std::string(".") + row.module;
    // The size must be strictly greater than the suffix, so that a layer name stands before the
    // dot: ".Module" alone fails.
    EXPECT_TRUE(withLayer.size() > suffix.size() && withLayer.ends_with(suffix)) << withLayer;
    EXPECT_LE(object->sortIndexFirst(), object->sortIndexLast());
  });
}

namespace {
// Records the IFC class of every visit; stops after the class named in stopAt.
struct SchemaChainRecorder : KxVisitorBase {
  std::vector<std::string> seen;
  std::string stopAt;
  // The name is stored before it is compared, so the class that stops the walk is itself in seen.
  // With stopAt left unset no class name matches and the walk runs to the end.
  bool note(char const* name) {
    seen.emplace_back(name);
    return name != stopAt;
  }
  void visit(KxBase const&) override { seen.emplace_back("KxBase"); }
#include "ProductExtensionVisits.inc"
};
}  // namespace

TEST(ProductExtensionClasses, VisitsWalkFromTheClassThroughEveryBase) {
  forEachCreatable([](SchemaClass const& row, std::shared_ptr<KxBase> const& object) {
    SchemaChainRecorder recorder;
    std::as_const(*object).accept(recorder);
    std::vector<std::string> expected = row.chain;
    // The table's chains hold IFC classes only, so the root of the C++ hierarchy is added by hand
    // as the last visit.
    expected.emplace_back("KxBase");
    EXPECT_EQ(recorder.seen, expected);
    // A visit that answers false ends the walk there.
    SchemaChainRecorder stopping;
    // Stopping at the second class shows both halves of the rule: for a chain A, B, C the record
    // is A, B, with neither C nor KxBase after it.
    stopping.stopAt = row.chain.at(1);
    std::as_const(*object).accept(stopping);
    EXPECT_EQ(stopping.seen, (std::vector<std::string>{row.chain.at(0), row.chain.at(1)}));
  });
}

// --- Names, optionality, enumerations -------------------------------------------------

TEST(ProductExtensionClasses, NamesAreLookedUpUnderTheDeclaringClass) {
  using zol::localization::Dictionaries;
  char const* const context = "ProductExtensionClassesTest";
  // The contexts are shared by the whole process, so the old list is kept and put back at the end
  // for the tests that run later.
  std::vector<std::string> const savedContexts = Dictionaries::getContexts("IFC");
  Dictionaries::setContexts("IFC", {context});
  // Abstract rows get translations too, since the objects checked below inherit their names.
  for (SchemaClass const& row : schemaClasses()) {
    std::vector<std::string> names = row.inverses;
    for (SchemaAttribute const& attribute : row.attributes) names.emplace_back(attribute.name);
    for (std::string const& name : names) {
      std::string const key = std::string(row.ifcName) + "." + name;
      // The translated text repeats its key, so a lookup under the wrong class shows up in the
      // result. IfcElement's Tag reads "IfcElement.Tag (name)", and an IfcWall asked for Tag must
      // give the same text, not one that starts with IfcWall.
      Dictionaries::addTranslation(context, key, key + " (name)");
      Dictionaries::addTranslation(context, key + "_Description", key + " (description)");
    }
  }
  forEachCreatable([](SchemaClass const& row, std::shared_ptr<KxBase> const& object) {
    for (std::string const& level : row.chain) {
      SchemaClass const* declaring = describedClass(level);
      if (!declaring) continue;
      std::vector<std::string> names = declaring->inverses;
      for (SchemaAttribute const& attribute : declaring->attributes) names.emplace_back(attribute.name);
      for (std::string const& name : names) {
        std::string const key = level + "." + name;
        EXPECT_EQ(object->getPropertyName(name), key + " (name)");
        EXPECT_EQ(object->getPropertyDescription(name), key + " (description)");
      }
    }
  });
  // Reached even after a failed assertion above, since that only leaves the lambda or
  // forEachCreatable. The contexts are restored after the clearing, so they are the last thing
  // set.
  Dictionaries::clear();
  Dictionaries::setContexts("IFC", savedContexts);
}

TEST(ProductExtensionClasses, OptionalityAndEnumerationsFollowTheSchema) {
  forEachCreatable([](SchemaClass const& row, std::shared_ptr<KxBase> const& object) {
    forEachAttribute(row, [&](SchemaClass const& declaring, SchemaAttribute const& attribute) {
      SCOPED_TRACE(std::string(declaring.ifcName) + "." + attribute.name);
      EXPECT_EQ(object->isOptional(attribute.name), attribute.optional);
      EXPECT_EQ(object->hasEnumeratedValues(attribute.name), attribute.kind == Kind::Enumeration);
      // Compared for all kinds, not just enumerations. The vectors must match in order as well as
      // content.
      EXPECT_EQ(object->getEnumeratedValues(attribute.name), attribute.items);
    });
    for (std::string const& level : row.chain)
      if (SchemaClass const* declaring = describedClass(level))
        for (std::string const& inverse : declaring->inverses) {
          SCOPED_TRACE(level + "." + inverse);
          // Inverses have no optional flag of their own: they must answer false here, although a
          // fresh one may read as unset.
          EXPECT_FALSE(object->isOptional(inverse));
          EXPECT_FALSE(object->hasEnumeratedValues(inverse));
        }
  });
}

// --- Values and text -------------------------------------------------------------------

namespace {

/// Value attributes are listed; references and selects never are.
bool listedKind(Kind kind) {
  // Kind::Other also gives false, but the caller leaves that kind out of the comparison, so the
  // answer says nothing about it.
  return kind == Kind::Text || kind == Kind::Real || kind == Kind::Integer || kind == Kind::Boolean ||
         kind == Kind::Logical || kind == Kind::Enumeration;
}

/// A write that must be refused leaves the value and the text as they were.
void expectRefusedWrite(KxBase& object, std::string const& name, std::function<bool(KxBase&)> const& write) {
  // Value and text are both taken before the write, so the check works from any starting state: a
  // fresh attribute, or one that an earlier step has set. An attribute without a text form gives
  // nullopt both times and still compares equal.
  LocalValue const before = object.getLocalValue(name);
  std::optional<std::string> const text = object.getAttributeAsString(name);
  EXPECT_FALSE(write(object));
  EXPECT_TRUE(object.getLocalValue(name) == before);
  EXPECT_EQ(object.getAttributeAsString(name), text);
}

}  // namespace

TEST(ProductExtensionClasses, AttributesReadAndWriteByKind) {
  // The recorder must live for the whole test, as expectRefusedWrite reads the text of references
  // too.
  zol::assert::ScopedRecorder quiet;  // the refused text reads of references report; not checked here
  forEachCreatable([](SchemaClass const& row, std::shared_ptr<KxBase> const& object) {
    std::vector<std::string> const listedNames = listed(*object);
    forEachAttribute(row, [&](SchemaClass const& declaring, SchemaAttribute const& attribute) {
      SCOPED_TRACE(std::string(declaring.ifcName) + "." + attribute.name);
      std::string const name = attribute.name;
      if (attribute.kind != Kind::Other) EXPECT_EQ(contains(listedNames, name), listedKind(attribute.kind));
      // Read before any write to this attribute, as the reference cases below check what an
      // untouched one holds.
      LocalValue const fresh = object->getLocalValue(name);
      switch (attribute.kind) {
        case Kind::Text:
          ASSERT_TRUE(object->setAttributeFromString(name, "Kx text"));
          EXPECT_EQ(object->getAttributeAsString(name), "Kx text");
          EXPECT_TRUE(object->getLocalValue(name) == LocalValue(std::string("Kx text")));
          ASSERT_TRUE(object->setLocalValue(LocalValue(std::string("other")), name));
          EXPECT_EQ(object->getAttributeAsString(name), "other");
          // The attribute holds "other" at this point. A number isn't turned into text; the write
          // is refused and "other" stays.
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setLocalValue(LocalValue(2.0), name); });
          break;
        case Kind::Real:
          // Tried first on the fresh attribute, so a refused text must not leave a half-parsed
          // number or a zero behind.
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setAttributeFromString(name, "wide"); });
          ASSERT_TRUE(object->setAttributeFromString(name, "2.5"));
          // Reals are written with six decimals, so the text read back differs from the text put
          // in: "2.5" becomes "2.500000".
          EXPECT_EQ(object->getAttributeAsString(name), "2.500000");
          EXPECT_TRUE(object->getLocalValue(name) == LocalValue(2.5));
          // Empty text doesn't reset a real: 2.5 must survive it.
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setAttributeFromString(name, ""); });
          // Only setAttributeFromString parses text. The typed write refuses the string "3"
          // although it spells a number.
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setLocalValue(LocalValue(std::string("3")), name); });
          break;
        case Kind::Integer:
          ASSERT_TRUE(object->setAttributeFromString(name, "7"));
          EXPECT_EQ(object->getAttributeAsString(name), "7");
          // Refused with 7 already set, so both the value and the text must still be 7.
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setAttributeFromString(name, "seven"); });
          break;
        case Kind::Enumeration: {
          // An optional enumeration read from a refused text stays unset.
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setAttributeFromString(name, "NO_SUCH_NAME"); });
          for (std::string const& item : attribute.items) {
            ASSERT_TRUE(object->setAttributeFromString(name, item)) << item;
            EXPECT_EQ(object->getAttributeAsString(name), item);
          }
          std::string const first = attribute.items.front();
          // The loop leaves the last enumerator set, so going back to the first makes this typed
          // write change the value whenever there is more than one. A typed enumerator travels as
          // its name in a string.
          ASSERT_TRUE(object->setLocalValue(LocalValue(first), name));
          EXPECT_TRUE(object->getLocalValue(name) == LocalValue(first));
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setLocalValue(LocalValue(std::string("NO_SUCH_NAME")), name); });
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setLocalValue(LocalValue(1.0), name); });
          // Names are case-sensitive. The guard is for an enumerator without capitals, whose
          // lower-case form would be the same valid name and rightly accepted.
          if (lowerCase(first) != first)
            expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setAttributeFromString(name, lowerCase(first)); });
          break;
        }
        case Kind::Entity:
        case Kind::Select:
          // An empty reference reads as unset when optional, as an empty entity when required.
          if (attribute.kind == Kind::Entity) {
            if (attribute.optional) {
              EXPECT_EQ(fresh.index(), LocalValue::UnsetIndex);
            } else {
              // Must be a fatal check: the next line reads the value as an entity, which is only
              // meaningful once the index says it is one.
              ASSERT_EQ(fresh.index(), LocalValue::EntityIndex);
              EXPECT_EQ(fresh.get<std::shared_ptr<KxBase>>(), nullptr);
            }
          }
          // A reference to an object of the wrong class is refused, and so is a plain number
          // below. Selects follow the same rule as entities.
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setLocalValue(entity(make(attribute.foreign)), name); });
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setLocalValue(LocalValue(2.0), name); });
          break;
        case Kind::EntityList:
        case Kind::SelectList:
          // A single misfit makes the whole list refused; it isn't dropped to leave an empty list
          // stored.
          expectRefusedWrite(*object, name,
                             [&](KxBase& o) { return o.setLocalValue(listOf({entity(make(attribute.foreign))}), name); });
          expectRefusedWrite(*object, name, [&](KxBase& o) { return o.setLocalValue(LocalValue(2.0), name); });
          break;
        // No values are written for these kinds. Boolean and Logical are covered by the listing
        // check above the switch.
        case Kind::Boolean:
        case Kind::Logical:
        case Kind::Other: break;
      }
    });
  });
}

// Inverse attributes can be read through the generic interface, but no write reaches them, typed
// or as text.
TEST(ProductExtensionClasses, InversesReadButAreNeverWritten) {
  zol::assert::ScopedRecorder quiet;
  forEachCreatable([](SchemaClass const& row, std::shared_ptr<KxBase> const& object) {
    std::vector<std::string> const listedNames = listed(*object);
    for (std::string const& level : row.chain) {
      SchemaClass const* declaring = describedClass(level);
      if (!declaring) continue;
      for (std::string const& inverse : declaring->inverses) {
        SCOPED_TRACE(level + "." + inverse);
        LocalValue const fresh = object->getLocalValue(inverse);
        // The index is tested first, so that get<List>() is called only on a list. A fresh object
        // has no relationships, so an inverse reads as an empty list or as unset.
        bool const emptyList =
            fresh.index() == LocalValue::ListIndex && fresh.get<LocalValue::List>().empty();
        EXPECT_TRUE(emptyList || fresh.index() == LocalValue::UnsetIndex);
        EXPECT_FALSE(contains(listedNames, inverse));
        EXPECT_EQ(object->getAttributeAsString(inverse), std::nullopt);
        // The empty list and Unset are the two values a fresh inverse may already hold, so an
        // unchanged value alone would prove little. What counts is that the write returns false
        // even when it would change nothing.
        expectRefusedWrite(*object, inverse, [&](KxBase& o) { return o.setLocalValue(listOf({}), inverse); });
        expectRefusedWrite(*object, inverse,
                           [&](KxBase& o) { return o.setLocalValue(LocalValue(zol::kx::details::Unset{}), inverse); });
        expectRefusedWrite(*object, inverse, [&](KxBase& o) { return o.setAttributeFromString(inverse, "()"); });
      }
    }
  });
}

// --- Ordering and equality -------------------------------------------------------------

// Pairs with the order they must have: within a class by the first attribute
// that differs (an unset value first, enumerators by their place), between
// classes by IFC class name; a skipped attribute takes no part.
TEST(ProductExtensionClasses, OrderingAndEqualityOnPairs) {
  // In each row the lesser object comes first, then the greater, then the attribute in which they
  // differ, or nullopt for two classes. LandTitleNumber shows that text is compared by character:
  // "17" comes before "9" because '1' is less than '9'. Between classes a name that is a prefix
  // comes first, as IfcBuilding before IfcBuildingStorey.
  expectOrderedPairs({
      {rootWith("IfcWall"), rootWith("IfcWall", {{"Tag", "A"}}), "Tag"},
      {rootWith("IfcWall", {{"Tag", "A"}}), rootWith("IfcWall", {{"Tag", "B"}}), "Tag"},
      {rootWith("IfcSpace", {{"PredefinedType", "BERTH"}}), rootWith("IfcSpace", {{"PredefinedType", "SPACE"}}),
       "PredefinedType"},
      {rootWith("IfcSpace", {{"ElevationWithFlooring", "-1.5"}}), rootWith("IfcSpace", {{"ElevationWithFlooring", "0.25"}}),
       "ElevationWithFlooring"},
      {rootWith("IfcSpaceType"), rootWith("IfcSpaceType", {{"LongName", "Hall"}}), "LongName"},
      {rootWith("IfcSite", {{"LandTitleNumber", "17"}}), rootWith("IfcSite", {{"LandTitleNumber", "9"}}), "LandTitleNumber"},
      {rootWith("IfcBuildingStorey", {{"CompositionType", "COMPLEX"}}),
       rootWith("IfcBuildingStorey", {{"CompositionType", "PARTIAL"}}), "CompositionType"},
      {rootWith("IfcRelSpaceBoundary", {{"PhysicalOrVirtualBoundary", "PHYSICAL"}}),
       rootWith("IfcRelSpaceBoundary", {{"PhysicalOrVirtualBoundary", "VIRTUAL"}}), "PhysicalOrVirtualBoundary"},
      {rootWith("IfcGrid", {{"PredefinedType", "RADIAL"}}), rootWith("IfcGrid", {{"PredefinedType", "USERDEFINED"}}),
       "PredefinedType"},
      {rootWith("IfcZone"), rootWith("IfcZone", {{"LongName", "North"}}), "LongName"},
      // Different classes: by IFC class name, whatever is skipped.
      {rootWith("IfcBuilding"), rootWith("IfcBuildingStorey"), std::nullopt},
      {rootWith("IfcRelSpaceBoundary1stLevel"), rootWith("IfcRelSpaceBoundary2ndLevel"), std::nullopt},
      {rootWith("IfcSite"), rootWith("IfcSpace"), std::nullopt},
      {rootWith("IfcOpeningElement"), rootWith("IfcVoidingFeature"), std::nullopt},
  });
}
