// The classes of the material and utility resources and of the shared
// building, service, facilities, component, infrastructure and management
// elements, held against the schema through the generic object interface:
// each class's identity, factory and visiting chain; each attribute by the
// kind of value its type holds (text and typed values, optionality,
// enumerators in schema order, quantity presentations and SI values,
// references that fit or do not); each inverse attribute read-only. Refused
// inputs leave the attribute exactly as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Kernel/KxObjectDefinition.h"
#include "DepartureRules.h"
#include "HelperFunctions.h"
#include "MaterialAndElementClasses.h"
#include "zol/Core/Unit/DefaultUnits.h"

using namespace zol::kx;
using namespace departures;
using namespace schematables;

namespace {

std::string upperCase(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool isList(Kind kind) {
  switch (kind) {
    case Kind::ListOfEntity:
    case Kind::ListOfEntitySelect:
    case Kind::ListOfReal:
    case Kind::ListOfInteger:
    case Kind::ListOfSelect:
      return true;
    default:
      return false;
  }
}

/// Value kinds are listed as properties; references, entity selects and
/// lists of them are not.
bool listedKind(Kind kind) {
  switch (kind) {
    case Kind::Text:
    case Kind::Real:
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::Logical:
    case Kind::Enumeration:
    case Kind::ListOfReal:
    case Kind::ListOfInteger:
      return true;
    default:
      return false;
  }
}

/// A write that must be refused: the attribute's value and text stay as they were.
void expectRefusedWrite(KxBase& object, std::string const& name, std::function<bool()> const& write, char const* what) {
  SCOPED_TRACE(what);
  LocalValue const before = object.getLocalValue(name);
  std::optional<std::string> const text = object.getAttributeAsString(name);
  EXPECT_FALSE(write());
  EXPECT_TRUE(object.getLocalValue(name) == before);
  EXPECT_EQ(object.getAttributeAsString(name), text);
}

void expectRefusedText(KxBase& object, std::string const& name, std::string const& text) {
  expectRefusedWrite(object, name, [&] { return object.setAttributeFromString(name, text); }, text.c_str());
}

void expectRefusedValue(KxBase& object, std::string const& name, LocalValue value, char const* what) {
  expectRefusedWrite(object, name, [&] { return object.setLocalValue(value, name); }, what);
}

void expectTextRoundTrip(KxBase& object, std::string const& name, std::string const& text, std::string const& readBack) {
  SCOPED_TRACE(text);
  EXPECT_TRUE(object.setAttributeFromString(name, text));
  EXPECT_EQ(object.getAttributeAsString(name), readBack);
}

void checkNumber(KxBase& object, SchemaAttribute const& a) {
  std::string const name = a.name;
  if (a.kind == Kind::Real) {
    for (char const* malformed : {"abc", "", "-"}) expectRefusedText(object, name, malformed);
    expectRefusedValue(object, name, LocalValue(std::string("2.5")), "text as a value");
    expectTextRoundTrip(object, name, "2.5", "2.500000");
    EXPECT_TRUE(object.getLocalValue(name) == LocalValue(2.5));
    if (a.measure) {
      // Held in SI: the model's units are not consulted.
      EXPECT_TRUE(object.hasQuantityPresentationLocal(name));
      ASSERT_TRUE(object.setLocalValue(LocalValue(1500.0), name));
      EXPECT_EQ(object.getAttributeAsSiUnit(Data(), name), 1500.0);
      auto const presentation = object.createQuantityPresentationLocal(name);
      ASSERT_TRUE(presentation);
      EXPECT_EQ(presentation->value(), 1500.0);
    } else {
      detail::expectNotPresented(object, name);
    }
    return;
  }
  // Integers: text within the 32-bit range, values in 64 bits.
  for (char const* malformed : {"x", "", "4294967296", "2147483648", "-2147483649", "9223372036854775808"})
    expectRefusedText(object, name, malformed);
  expectRefusedValue(object, name, LocalValue(2.0), "a real for an integer");
  expectTextRoundTrip(object, name, "-2147483648", "-2147483648");
  expectTextRoundTrip(object, name, "42", "42");
  EXPECT_TRUE(object.getLocalValue(name) == LocalValue(std::int64_t{42}));
  EXPECT_TRUE(object.setLocalValue(LocalValue(std::int64_t{5'000'000'000}), name));
  EXPECT_EQ(object.getAttributeAsString(name), "5000000000");
  detail::expectNotPresented(object, name);
}

void checkEnumeration(KxBase& object, SchemaAttribute const& a) {
  std::string const name = a.name;
  EXPECT_TRUE(object.hasEnumeratedValues(name));
  EXPECT_EQ(object.getEnumeratedValues(name), a.enumerators);
  std::string const first = a.enumerators.front();
  // Refused on the fresh object (an optional one stays unset) and on one set to the first name.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "fresh" : "set");
    expectRefusedText(object, name, "NO_SUCH_ENUMERATOR");
    if (lowerCase(first) != first) expectRefusedText(object, name, lowerCase(first));
    expectRefusedText(object, name, first + " ");
    expectRefusedValue(object, name, LocalValue(std::string("NO_SUCH_ENUMERATOR")), "unknown enumerator as a value");
    expectRefusedValue(object, name, LocalValue(std::int64_t{0}), "a number as an enumerator");
    ASSERT_TRUE(object.setAttributeFromString(name, first));
  }
  auto const* definition = dynamic_cast<core::kernel::KxObjectDefinition const*>(&object);
  for (std::string const& item : a.enumerators) {
    expectTextRoundTrip(object, name, item, item);
    EXPECT_TRUE(object.setLocalValue(LocalValue(item), name)) << item;
    EXPECT_TRUE(object.getLocalValue(name) == LocalValue(item)) << item;
    if (definition && name == "PredefinedType") EXPECT_EQ(definition->predefinedTypeName(), item);
  }
}

void checkReference(KxBase& object, SchemaAttribute const& a) {
  std::string const name = a.name;
  std::shared_ptr<KxBase> const foreign = make(a.foreign);
  ASSERT_TRUE(foreign) << a.foreign;
  bool const list = isList(a.kind);
  expectRefusedValue(object, name, list ? listOf({entity(foreign)}) : entity(foreign), a.foreign);
  expectRefusedValue(object, name, LocalValue(std::string("#12")), "text for a reference");
  std::shared_ptr<KxBase> const fit = make(a.fit);
  ASSERT_TRUE(fit) << a.fit;
  ASSERT_TRUE(object.setLocalValue(list ? listOf({entity(fit)}) : entity(fit), name)) << a.fit;
  LocalValue const value = object.getLocalValue(name);
  if (list) {
    ASSERT_EQ(value.index(), LocalValue::ListIndex);
    auto const& elements = value.get<LocalValue::List>();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].get<std::shared_ptr<KxBase>>(), fit);
  } else {
    ASSERT_EQ(value.index(), LocalValue::EntityIndex);
    EXPECT_EQ(value.get<std::shared_ptr<KxBase>>(), fit);
  }
  // The walk hands the held object out under the attribute's name, with or without inverses.
  EXPECT_EQ(reported(object, name, false), std::vector<KxBase const*>{fit.get()});
  EXPECT_EQ(reported(object, name, true), std::vector<KxBase const*>{fit.get()});
  // A held reference has no text, and none is read.
  zol::assert::ScopedRecorder recorder;
  EXPECT_EQ(object.getAttributeAsString(name), std::nullopt);
  EXPECT_FALSE(object.setAttributeFromString(name, "#1"));
  EXPECT_TRUE(object.getLocalValue(name) == value);
  // References say so, each way; selects have no text for their objects.
  if (a.kind == Kind::Entity || a.kind == Kind::ListOfEntity) EXPECT_EQ(recorder.reports().size(), 2u);
}

void checkAttribute(SchemaAttribute const& a, char const* on) {
  std::shared_ptr<KxBase> const object = make(on);
  ASSERT_TRUE(object);
  std::string const name = a.name;
  EXPECT_EQ(object->getPropertyName(name), name);
  EXPECT_EQ(object->getPropertyDescription(name), name);
  EXPECT_EQ(object->isOptional(name), a.optional);
  EXPECT_NE(object->getLocalValue(name).index(), LocalValue::NothingIndex);
  EXPECT_EQ(std::ranges::count(listed(*object), name), listedKind(a.kind) ? 1 : 0);
  if (a.kind != Kind::Enumeration) detail::expectNotEnumerated(*object, name);
  switch (a.kind) {
    case Kind::Text:
      expectRefusedValue(*object, name, LocalValue(2.0), "a number for a text");
      expectTextRoundTrip(*object, name, "Wall A-1", "Wall A-1");
      EXPECT_TRUE(object->getLocalValue(name) == LocalValue(std::string("Wall A-1")));
      detail::expectNotPresented(*object, name);
      break;
    case Kind::Real:
    case Kind::Integer:
      checkNumber(*object, a);
      break;
    case Kind::Boolean:
      expectRefusedText(*object, name, "maybe");
      expectRefusedText(*object, name, "unknown");
      expectTextRoundTrip(*object, name, "true", "true");
      expectTextRoundTrip(*object, name, "false", "false");
      break;
    case Kind::Logical:
      expectRefusedText(*object, name, "maybe");
      expectTextRoundTrip(*object, name, "unknown", "unknown");
      expectTextRoundTrip(*object, name, "true", "true");
      break;
    case Kind::Enumeration:
      checkEnumeration(*object, a);
      break;
    case Kind::Entity:
    case Kind::EntitySelect:
    case Kind::ListOfEntity:
    case Kind::ListOfEntitySelect:
      checkReference(*object, a);
      detail::expectNotPresented(*object, name);
      break;
    case Kind::ListOfReal:
      expectRefusedValue(*object, name, integers({1}), "integers for reals");
      ASSERT_TRUE(object->setLocalValue(reals({1.5, -2.0, 0.25}), name));
      EXPECT_EQ(object->getAttributeAsString(name), "(1.500000, -2.000000, 0.250000)");
      expectRefusedText(*object, name, "(1.0)");
      detail::expectNotPresented(*object, name);
      break;
    case Kind::ListOfInteger:
      expectRefusedValue(*object, name, reals({1.0}), "reals for integers");
      ASSERT_TRUE(object->setLocalValue(integers({2, -1, 3}), name));
      EXPECT_EQ(object->getAttributeAsString(name), "(2, -1, 3)");
      expectRefusedText(*object, name, "(1)");
      detail::expectNotPresented(*object, name);
      break;
    default:
      break;  // value selects: their own tests
  }
  // Whatever the attribute holds now orders it apart from a fresh object,
  // unless that attribute is skipped; a deep copy is equal to it.
  std::shared_ptr<KxBase> const fresh = make(on);
  SkipPredicate const skip = skipping(name);
  if (!(object->getLocalValue(name) == fresh->getLocalValue(name))) {
    EXPECT_NE(details::compareObjects(*object, *fresh, nullptr), 0);
    EXPECT_EQ(details::compareObjects(*object, *fresh, &skip), 0);
  }
  EXPECT_EQ(details::compareObjects(*object, *object->deepCopy(), nullptr), 0);
}

}  // namespace

// Each class answers its IFC name, module and layer; the factory makes the
// creatable ones and none of the abstract ones.
TEST(MaterialAndElementClasses, IdentityAndFactory) {
  ASSERT_GT(schemaClasses().size(), 120u);
  for (SchemaClass const& c : schemaClasses()) {
    SCOPED_TRACE(c.ifcName);
    std::shared_ptr<KxBase> const object = make(c.ifcName);
    if (c.abstract) {
      EXPECT_FALSE(object);
      continue;
    }
    ASSERT_TRUE(object);
    EXPECT_STREQ(object->className(), c.ifcName);
    EXPECT_EQ(object->classNameUpper(), upperCase(c.ifcName));
    EXPECT_EQ(object->classNameHash().hash, zol::StringHash(std::string_view(c.ifcName)).hash);
    EXPECT_STREQ(object->domain(), c.module);
    EXPECT_EQ(object->domainWithLayer(), std::string(c.layer) + "." + c.module);
    EXPECT_LE(object->sortIndexFirst(), object->sortIndexLast());
    // A copy is of the same class and equal to its source.
    auto const copy = object->deepCopy();
    ASSERT_TRUE(copy);
    EXPECT_STREQ(copy->className(), c.ifcName);
  }
}

// A visit walks from the class up through every supertype the schema gives
// it, ending at KxBase.
TEST(MaterialAndElementClasses, VisitingWalksTheSchemaChain) {
  for (SchemaClass const& c : schemaClasses()) {
    if (c.abstract) continue;
    SCOPED_TRACE(c.ifcName);
    std::shared_ptr<KxBase const> const object = make(c.ifcName);
    ChainRecorder recorder;
    object->accept(recorder);
    std::vector<std::string> expected = c.chain;
    expected.emplace_back("KxBase");
    EXPECT_EQ(recorder.seen, expected);
  }
}

/// Each creatable class with every attribute that it or a supertype of these
/// modules declares.
template <typename Fn>
void forEachClassAndAttribute(Fn&& fn) {
  for (SchemaClass const& c : schemaClasses()) {
    if (c.abstract) continue;
    for (SchemaAttribute const& a : schemaAttributes())
      if (std::ranges::find(c.chain, a.declaredBy) != c.chain.end()) fn(c, a);
  }
}

// Every attribute behaves as the kind of its type says, on a fresh object of
// the class that declares it and of each class that inherits it.
TEST(MaterialAndElementClasses, AttributesFollowTheirKind) {
  zol::unit::registerDefaultUnits();
  ASSERT_GT(schemaAttributes().size(), 150u);
  forEachClassAndAttribute([](SchemaClass const& c, SchemaAttribute const& a) {
    SCOPED_TRACE(std::string(a.declaredBy) + "." + a.name + " on " + c.ifcName);
    checkAttribute(a, c.ifcName);
  });
}

// Names and descriptions are looked up under the class that declares the
// attribute, also when a subclass is asked.
TEST(MaterialAndElementClasses, NamesAreLookedUpUnderTheDeclaringClass) {
  struct Asked {
    char const* on;
    char const* attribute;
    std::string key;
  };
  std::vector<Asked> asked;
  forEachClassAndAttribute([&](SchemaClass const& c, SchemaAttribute const& a) {
    asked.push_back({c.ifcName, a.name, std::string(a.declaredBy) + "." + a.name});
  });
  for (SchemaInverse const& i : schemaInverses())
    asked.push_back({i.testedOn, i.name, std::string(i.declaredBy) + "." + i.name});
  std::vector<KeyCase> cases;
  for (Asked const& a : asked) cases.push_back({a.on, a.attribute, a.key.c_str()});
  expectNamesUnderKeys("MaterialAndElementClassesTest", cases);
}

// Inverse attributes are named and read, never written, listed or optional.
TEST(MaterialAndElementClasses, InverseAttributesAreReadOnly) {
  ASSERT_GT(schemaInverses().size(), 10u);
  for (SchemaInverse const& i : schemaInverses()) {
    checkRules({{i.testedOn, i.name, Rule::ReadOnly},
                {i.testedOn, i.name, Rule::Required},
                {i.testedOn, i.name, Rule::NotListed},
                {i.testedOn, i.name, Rule::NotPresentedNorEnumerated},
                {i.testedOn, i.name, i.single ? Rule::EmptyReadsUnset : Rule::EmptyReadsList}});
  }
}

// A name the class does not have gets neutral answers everywhere.
TEST(MaterialAndElementClasses, UnknownNamesAreNeutral) {
  std::vector<RuleCase> cases;
  for (SchemaClass const& c : schemaClasses())
    if (!c.abstract) cases.push_back({c.ifcName, "NoSuchAttribute", Rule::Unknown});
  checkRules(cases);
}
