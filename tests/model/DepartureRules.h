#pragma once
// Scaffolding shared by the tables of per-class departures: objects made by
// their IFC name and the builders of local values (from LocalValues.h), the
// names an object lists, writes by text or value, the reports of attributes
// without a text form, one checker of a traversal row and one of a rule
// row ("this attribute of this class is listed / optional / read-only / reads
// empty as ... / is presented as a quantity / has no text ...") through the
// generic object interface only. Each table stays in its own test file; this
// header only says what each rule means, once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Core/Kernel/KxRoot.h"
#include "Data.h"
#include "InverseReads.h"
#include "KxFactory.h"
#include "KxReportTexts.h"
#include "LocalValues.h"
#include "Property.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Resource/Localization/Localization.h"

namespace departures {

using zol::kx::KxBase;
using zol::kx::LocalValue;

// --- Objects and values ------------------------------------------------------------

using testsupport::entities;
using testsupport::entity;
using testsupport::entityRows;
using testsupport::integers;
using testsupport::listOf;
using testsupport::make;
using testsupport::realRows;
using testsupport::reals;
using testsupport::strings;
using testsupport::withTypeName;

/// The attribute names getLocalProperties gives, in its order.
inline std::vector<std::string> listed(KxBase const& object) {
  std::vector<std::string> names;
  for (auto const& property : object.getLocalProperties()) names.push_back(property->id.name);
  return names;
}

inline bool contains(std::vector<std::string> const& names, std::string const& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

/// A write of an attribute, named to it; true when the write is taken.
using Write = std::function<bool(KxBase&, std::string const&)>;

/// The write of `text` as the attribute's text form.
inline Write writeText(std::string text) {
  return [text = std::move(text)](KxBase& object, std::string const& name) {
    return object.setAttributeFromString(name, text);
  };
}

/// The write of a value made afresh for each object.
inline Write writeValue(std::function<LocalValue()> value) {
  return [value = std::move(value)](KxBase& object, std::string const& name) {
    return object.setLocalValue(value(), name);
  };
}

/// One row of a table of writes on fresh objects.
struct WriteCase {
  char const* ifcName;
  char const* attribute;
  char const* what;
  Write write;
  bool taken;
  std::optional<std::string> text{};  // the attribute's text after a taken write, where checked
};

/// Runs the row's write on a fresh object (its reports kept out of the log)
/// and hands the object back: a taken write changes the value and leaves the
/// row's text, where it gives one; a refused one leaves value and text as
/// they were.
inline std::shared_ptr<KxBase> expectWrite(WriteCase const& c) {
  auto const object = make(c.ifcName);
  EXPECT_TRUE(object);
  if (!object) return object;
  std::string const name = c.attribute;
  LocalValue const before = object->getLocalValue(name);
  std::optional<std::string> const textBefore = object->getAttributeAsString(name);
  zol::assert::ScopedRecorder recorder;
  EXPECT_EQ(c.write(*object, name), c.taken);
  if (c.taken) {
    EXPECT_FALSE(object->getLocalValue(name) == before);
    if (c.text) EXPECT_EQ(object->getAttributeAsString(name), c.text);
  } else {
    EXPECT_TRUE(object->getLocalValue(name) == before);
    EXPECT_EQ(object->getAttributeAsString(name), textBefore);
  }
  return object;
}

/// A fixed report as the recorder holds it.
inline zol::assert::RecordedAssert recorded(zol::kx::reports::FixedReport const& fixed) {
  return {fixed.site.kind, std::string(fixed.message), std::string(fixed.site.function), std::string(fixed.site.file),
          fixed.site.line};
}

// --- Inverses ------------------------------------------------------------------------

/// The live objects an inverse attribute names (one for a single inverse, the
/// living entries of a set).
inline std::set<KxBase const*> inverseObjects(KxBase const& holder, std::string const& attribute) {
  return testsupport::inverse(holder, attribute.c_str());
}

// --- Walks ---------------------------------------------------------------------------

/// The objects a walk reports under one attribute, in order.
inline std::vector<KxBase const*> reported(KxBase const& object, std::string const& name, bool withInverse) {
  std::vector<KxBase const*> seen;
  object.forEachEntity(
      [&](std::shared_ptr<KxBase> const& target, zol::object::PropertyId const& id) {
        if (id.name == name) seen.push_back(target.get());
      },
      withInverse);
  return seen;
}

/// Every object a walk reports with the attribute it is reported under, in order.
inline std::vector<std::pair<KxBase const*, std::string>> visited(KxBase const& object, bool withInverse) {
  std::vector<std::pair<KxBase const*, std::string>> seen;
  object.forEachEntity(
      [&](std::shared_ptr<KxBase> const& target, zol::object::PropertyId const& id) {
        seen.emplace_back(target.get(), id.name);
      },
      withInverse);
  return seen;
}

/// The attribute names a walk reports, one per object reached, in order.
inline std::vector<std::string> namesReported(KxBase const& object, bool withInverse) {
  std::vector<std::string> names;
  object.forEachEntity([&](std::shared_ptr<KxBase> const&, zol::object::PropertyId const& id) { names.push_back(id.name); },
                       withInverse);
  return names;
}

/// An object prepared for a walk, with the partners it holds only weakly.
struct Prepared {
  std::shared_ptr<KxBase> subject;
  std::vector<std::shared_ptr<KxBase>> keep;  // partners held only weakly
  std::vector<KxBase const*> expected;        // reported under the attribute, in order
};

/// The walk reports `expected` under the attribute when inverses are asked
/// for, and without them only when the attribute is no inverse.
inline void expectReported(Prepared const& setup, std::string const& attribute, bool inverse) {
  EXPECT_EQ(reported(*setup.subject, attribute, true), setup.expected);
  EXPECT_EQ(reported(*setup.subject, attribute, false), inverse ? std::vector<KxBase const*>{} : setup.expected);
}

/// One row of a traversal table: an object of a class prepared with a
/// partner under one attribute.
struct TraversalCase {
  char const* ifcName;
  char const* attribute;
  bool inverse;  // reported only when inverses are asked for
  std::function<Prepared()> setUp;
};

/// Each row's object is of its class and reports its partners under the
/// attribute as `expectReported` says.
inline void expectTraversals(std::vector<TraversalCase> const& cases) {
  for (TraversalCase const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    Prepared const setup = c.setUp();
    ASSERT_STREQ(setup.subject->className(), c.ifcName);
    expectReported(setup, c.attribute, c.inverse);
  }
}

// --- Order ---------------------------------------------------------------------------------

/// `lower` orders before `higher`, one way only.
template <class T>
void expectOrderedBefore(T const& lower, T const& higher) {
  EXPECT_TRUE(lower.isLessThan(higher));
  EXPECT_FALSE(higher.isLessThan(lower));
}

/// The skip predicate of the order and equality that passes over the
/// attribute with this name only.
inline zol::kx::SkipPredicate skipping(std::string name) {
  return [name = std::move(name)](zol::kx::SkipAttributeParams const& params) { return params.attributeName == name; };
}

/// An object made by its IFC name, with attributes set from text.
inline std::shared_ptr<zol::kx::core::kernel::KxRoot> rootWith(char const* ifcName,
                                                              std::vector<std::pair<char const*, char const*>> texts = {}) {
  auto object = std::dynamic_pointer_cast<zol::kx::core::kernel::KxRoot>(make(ifcName));
  EXPECT_TRUE(object) << ifcName;
  if (!object) return object;
  for (auto const& [attribute, text] : texts) EXPECT_TRUE(object->setAttributeFromString(attribute, text)) << attribute;
  return object;
}

/// Two objects and the order they must have.
struct OrderedPair {
  std::shared_ptr<zol::kx::core::kernel::KxRoot> lower, higher;
  std::optional<std::string> skipped;  // with this attribute skipped the two are equal
};

/// Each pair orders one way only and is not equal; an object equals itself.
/// With its attribute skipped a pair of one class is equal; a pair of two
/// classes orders by class whatever is skipped.
inline void expectOrderedPairs(std::vector<OrderedPair> const& pairs) {
  for (OrderedPair const& p : pairs) {
    SCOPED_TRACE(std::string(p.lower->className()) + " / " + p.higher->className());
    expectOrderedBefore(*p.lower, *p.higher);
    EXPECT_FALSE(p.lower->areEqual(*p.higher));
    EXPECT_TRUE(p.lower->areEqual(*p.lower));
    if (p.skipped) {
      EXPECT_TRUE(p.lower->areEqualSkipAttributes(*p.higher, skipping(*p.skipped)));
      EXPECT_FALSE(p.lower->isLessThanSkipAttributes(*p.higher, skipping(*p.skipped)));
      EXPECT_FALSE(p.higher->isLessThanSkipAttributes(*p.lower, skipping(*p.skipped)));
    } else {
      zol::kx::SkipPredicate const all = [](zol::kx::SkipAttributeParams const&) { return true; };
      EXPECT_TRUE(p.lower->isLessThanSkipAttributes(*p.higher, all));
      EXPECT_FALSE(p.lower->areEqualSkipAttributes(*p.higher, all));
    }
  }
}

// --- Lists of properties and their names ------------------------------------------------

/// A class and every attribute it lists, in order.
struct ListedCase {
  char const* ifcName;
  std::vector<std::string> names;
};

inline void expectListedInOrder(std::vector<ListedCase> const& cases) {
  for (ListedCase const& c : cases) {
    SCOPED_TRACE(c.ifcName);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    EXPECT_EQ(listed(*object), c.names);
  }
}

/// An attribute of a class and the localisation key its name is looked up under.
struct KeyCase {
  char const* ifcName;
  char const* attribute;
  char const* key;
};

/// With a translation for each key (name and description) in a context of
/// its own, each attribute's name and description are those of its key. The
/// contexts in use before are restored.
inline void expectNamesUnderKeys(char const* context, std::vector<KeyCase> const& cases) {
  using zol::localization::Dictionaries;
  std::vector<std::string> const savedContexts = Dictionaries::getContexts("IFC");
  Dictionaries::setContexts("IFC", {context});
  for (KeyCase const& c : cases) {
    Dictionaries::addTranslation(context, c.key, std::string(c.key) + " (name)");
    Dictionaries::addTranslation(context, std::string(c.key) + "_Description", std::string(c.key) + " (description)");
  }
  for (KeyCase const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->getPropertyName(c.attribute), std::string(c.key) + " (name)");
    EXPECT_EQ(object->getPropertyDescription(c.attribute), std::string(c.key) + " (description)");
  }
  Dictionaries::clear();
  Dictionaries::setContexts("IFC", savedContexts);
}

// --- Rules on fresh objects --------------------------------------------------------------

enum class Rule {
  Listed,                     // getLocalProperties names it, once
  NotListed,                  // getLocalProperties leaves it out
  Optional,                   // isOptional true
  Required,                   // isOptional false
  ReadOnly,                   // no value or text write takes it, it has no text, and nothing is reported
  EmptyReadsUnset,            // a fresh object reads the unset alternative
  EmptyReadsUnsetSilently,    // ... and has no text, without a report
  EmptyReadsEntity,           // a fresh object reads the entity alternative: empty pointer, no type name
  EmptyReadsList,             // a fresh object reads an empty list
  Value,                      // a fresh object's local value is `value`
  Text,                       // a fresh object's text is `names[0]`, without a report
  SilentNoText,               // no text form and no report either
  ReportedNoText,             // no text either way, each direction reported once as an object reference; value kept
  Enumerated,                 // hasEnumeratedValues true, getEnumeratedValues gives `names`
  NotEnumerated,              // no enumerated values
  QuantityPresented,          // a quantity presentation of the stored number; the SI value is that number
  LengthPresented,            // ... in metres, also for a negative number
  NotPresented,               // no quantity presentation and no SI value
  NotPresentedNorEnumerated,  // neither a quantity presentation, an SI value nor enumerated values
  NumberNotPresented,         // takes a number, reads it back as text, yet presents and converts nothing
  TextRefused,                // setAttributeFromString(`names[0]`) false, attribute and its text unchanged
  TextTaken,                  // setAttributeFromString(`names[0]`) true, its text then `names[1]`
  NameRefused,                // setLocalValue of the text `names[0]` false, unchanged
  UnsetRefused,               // setLocalValue of the unset alternative false, unchanged
  UnsetClears,                // setLocalValue of the unset alternative true, reads unset afterwards
  ForeignRefused,             // an object of class `names[0]` (in a list for a list) refused, unchanged
  NumberRefused,              // a number of the other kind (`names[0]` "real" or "integer") refused, unchanged
  Unknown,                    // the class has no such attribute: neutral answers everywhere, no report
};

inline char const* ruleName(Rule rule) {
  switch (rule) {
    case Rule::Listed: return "Listed";
    case Rule::NotListed: return "NotListed";
    case Rule::Optional: return "Optional";
    case Rule::Required: return "Required";
    case Rule::ReadOnly: return "ReadOnly";
    case Rule::EmptyReadsUnset: return "EmptyReadsUnset";
    case Rule::EmptyReadsUnsetSilently: return "EmptyReadsUnsetSilently";
    case Rule::EmptyReadsEntity: return "EmptyReadsEntity";
    case Rule::EmptyReadsList: return "EmptyReadsList";
    case Rule::Value: return "Value";
    case Rule::Text: return "Text";
    case Rule::SilentNoText: return "SilentNoText";
    case Rule::ReportedNoText: return "ReportedNoText";
    case Rule::Enumerated: return "Enumerated";
    case Rule::NotEnumerated: return "NotEnumerated";
    case Rule::QuantityPresented: return "QuantityPresented";
    case Rule::LengthPresented: return "LengthPresented";
    case Rule::NotPresented: return "NotPresented";
    case Rule::NotPresentedNorEnumerated: return "NotPresentedNorEnumerated";
    case Rule::NumberNotPresented: return "NumberNotPresented";
    case Rule::TextRefused: return "TextRefused";
    case Rule::TextTaken: return "TextTaken";
    case Rule::NameRefused: return "NameRefused";
    case Rule::UnsetRefused: return "UnsetRefused";
    case Rule::UnsetClears: return "UnsetClears";
    case Rule::ForeignRefused: return "ForeignRefused";
    case Rule::NumberRefused: return "NumberRefused";
    case Rule::Unknown: return "Unknown";
  }
  return "?";
}

/// One row: a rule on one attribute of a fresh object of one class.
struct RuleCase {
  char const* ifcName;
  char const* attribute;
  Rule rule;
  std::vector<std::string> names{};  // enumerators, a text, or a class name, as the rule says
  LocalValue value{};                // for Value
};

namespace detail {

inline void expectNotEnumerated(KxBase const& object, std::string const& name) {
  EXPECT_FALSE(object.hasEnumeratedValues(name));
  EXPECT_TRUE(object.getEnumeratedValues(name).empty());
}

inline void expectNotPresented(KxBase const& object, std::string const& name) {
  EXPECT_FALSE(object.hasQuantityPresentationLocal(name));
  EXPECT_EQ(object.createQuantityPresentationLocal(name), nullptr);
  EXPECT_EQ(object.getAttributeAsSiUnit(zol::kx::Data(), name), std::nullopt);
}

inline void expectSilentNoText(KxBase const& object, std::string const& name) {
  zol::assert::ScopedRecorder recorder;
  EXPECT_EQ(object.getAttributeAsString(name), std::nullopt);
  EXPECT_TRUE(recorder.reports().empty());
}

inline void expectEmptyReadsUnset(KxBase const& object, std::string const& name) {
  EXPECT_EQ(object.getLocalValue(name).index(), LocalValue::UnsetIndex);
}

/// Held in SI: the model's units are not consulted, the number comes back
/// unconverted, whether written as a value or read from text.
inline void expectPresentedAs(KxBase& object, std::string const& name, double number) {
  zol::kx::Data const model;
  ASSERT_TRUE(object.setLocalValue(LocalValue(number), name));
  EXPECT_EQ(object.getAttributeAsSiUnit(model, name), number);
  auto const presentation = object.createQuantityPresentationLocal(name);
  ASSERT_TRUE(presentation);
  EXPECT_EQ(presentation->value(), number);
}

inline void expectQuantityPresented(KxBase& object, std::string const& name) {
  EXPECT_TRUE(object.hasQuantityPresentationLocal(name));
  expectPresentedAs(object, name, 1500.0);
  ASSERT_TRUE(object.setAttributeFromString(name, "2.5"));
  EXPECT_EQ(object.getAttributeAsSiUnit(zol::kx::Data(), name), 2.5);
}

inline void expectRefused(KxBase& object, std::string const& name, LocalValue value) {
  LocalValue const before = object.getLocalValue(name);
  EXPECT_FALSE(object.setLocalValue(std::move(value), name));
  EXPECT_TRUE(object.getLocalValue(name) == before);
}

}  // namespace detail

/// Checks one row on a fresh object.
inline void checkRule(RuleCase const& c) {
  zol::unit::registerDefaultUnits();  // quantity presentations need their units
  auto const object = make(c.ifcName);
  ASSERT_TRUE(object);
  ASSERT_STREQ(object->className(), c.ifcName);
  std::string const name = c.attribute;
  // Every other row names an attribute the class has: it has a property name.
  if (c.rule != Rule::Unknown) EXPECT_EQ(object->getPropertyName(name), name);
  switch (c.rule) {
    case Rule::Listed: EXPECT_EQ(std::ranges::count(listed(*object), name), 1); break;
    case Rule::NotListed: EXPECT_FALSE(contains(listed(*object), name)); break;
    case Rule::Optional: EXPECT_TRUE(object->isOptional(name)); break;
    case Rule::Required: EXPECT_FALSE(object->isOptional(name)); break;
    case Rule::ReadOnly: {
      zol::assert::ScopedRecorder recorder;
      LocalValue const before = object->getLocalValue(name);
      EXPECT_FALSE(object->setLocalValue(LocalValue(zol::kx::details::Unset{}), name));
      for (char const* foreign : {"IfcRelSequence", "IfcCompositeCurve", "IfcStyledItem", "IfcShapeAspect"})
        EXPECT_FALSE(object->setLocalValue(entity(make(foreign)), name)) << foreign;
      EXPECT_FALSE(object->setLocalValue(listOf({}), name));
      EXPECT_FALSE(object->setAttributeFromString(name, "x"));
      EXPECT_FALSE(object->setAttributeFromString(name, "()"));
      EXPECT_EQ(object->getAttributeAsString(name), std::nullopt);
      EXPECT_TRUE(object->getLocalValue(name) == before);
      EXPECT_TRUE(recorder.reports().empty());
      break;
    }
    case Rule::EmptyReadsUnset: detail::expectEmptyReadsUnset(*object, name); break;
    case Rule::EmptyReadsUnsetSilently:
      detail::expectEmptyReadsUnset(*object, name);
      detail::expectSilentNoText(*object, name);
      break;
    case Rule::EmptyReadsEntity: {
      LocalValue const value = object->getLocalValue(name);
      ASSERT_EQ(value.index(), LocalValue::EntityIndex);
      EXPECT_EQ(value.get<std::shared_ptr<KxBase>>(), nullptr);
      EXPECT_EQ(value.typeName(), std::nullopt);
      break;
    }
    case Rule::EmptyReadsList: {
      LocalValue const value = object->getLocalValue(name);
      ASSERT_EQ(value.index(), LocalValue::ListIndex);
      EXPECT_TRUE(value.get<LocalValue::List>().empty());
      break;
    }
    case Rule::Value: EXPECT_TRUE(object->getLocalValue(name) == c.value); break;
    case Rule::Text: {
      zol::assert::ScopedRecorder recorder;
      EXPECT_EQ(object->getAttributeAsString(name), c.names.at(0));
      EXPECT_TRUE(recorder.reports().empty());
      break;
    }
    case Rule::SilentNoText: detail::expectSilentNoText(*object, name); break;
    case Rule::ReportedNoText: {
      using zol::kx::reports::helper::referenceAsText;
      using zol::kx::reports::helper::referenceFromText;
      zol::assert::ScopedRecorder recorder;
      LocalValue const before = object->getLocalValue(name);
      EXPECT_EQ(object->getAttributeAsString(name), std::nullopt);
      EXPECT_FALSE(object->setAttributeFromString(name, "#1"));
      EXPECT_TRUE(object->getLocalValue(name) == before);
      EXPECT_EQ(recorder.reports(),
                (std::vector<zol::assert::RecordedAssert>{recorded(referenceAsText), recorded(referenceFromText)}));
      break;
    }
    case Rule::Enumerated:
      EXPECT_TRUE(object->hasEnumeratedValues(name));
      EXPECT_EQ(object->getEnumeratedValues(name), c.names);
      break;
    case Rule::NotEnumerated: detail::expectNotEnumerated(*object, name); break;
    case Rule::QuantityPresented: detail::expectQuantityPresented(*object, name); break;
    case Rule::LengthPresented: {
      detail::expectQuantityPresented(*object, name);
      detail::expectPresentedAs(*object, name, -2.5);  // a length is not checked for its sign
      auto const presentation = object->createQuantityPresentationLocal(name);
      ASSERT_TRUE(presentation);
      EXPECT_EQ(presentation->unit()->symbol(), "m");
      break;
    }
    case Rule::NotPresented: detail::expectNotPresented(*object, name); break;
    case Rule::NotPresentedNorEnumerated:
      detail::expectNotPresented(*object, name);
      detail::expectNotEnumerated(*object, name);
      break;
    case Rule::NumberNotPresented:
      EXPECT_TRUE(object->setLocalValue(LocalValue(0.5), name));
      detail::expectNotPresented(*object, name);
      EXPECT_EQ(object->getAttributeAsString(name), "0.500000");
      break;
    case Rule::TextRefused: {
      LocalValue const before = object->getLocalValue(name);
      std::optional<std::string> const text = object->getAttributeAsString(name);
      EXPECT_FALSE(object->setAttributeFromString(name, c.names.at(0)));
      EXPECT_TRUE(object->getLocalValue(name) == before);
      EXPECT_EQ(object->getAttributeAsString(name), text);
      break;
    }
    case Rule::TextTaken:
      EXPECT_TRUE(object->setAttributeFromString(name, c.names.at(0)));
      EXPECT_EQ(object->getAttributeAsString(name), c.names.at(1));
      break;
    case Rule::NameRefused: detail::expectRefused(*object, name, LocalValue(c.names.at(0))); break;
    case Rule::UnsetRefused: detail::expectRefused(*object, name, LocalValue(zol::kx::details::Unset{})); break;
    case Rule::UnsetClears:
      EXPECT_TRUE(object->setLocalValue(LocalValue(zol::kx::details::Unset{}), name));
      detail::expectEmptyReadsUnset(*object, name);
      break;
    case Rule::ForeignRefused: {
      std::shared_ptr<KxBase> const foreign = make(c.names.at(0).c_str());
      ASSERT_TRUE(foreign);
      bool const isList = object->getLocalValue(name).index() == LocalValue::ListIndex;
      detail::expectRefused(*object, name, isList ? listOf({entity(foreign)}) : entity(foreign));
      break;
    }
    case Rule::NumberRefused:
      detail::expectRefused(*object, name, c.names.at(0) == "real" ? LocalValue(3.0) : LocalValue(std::int64_t{3}));
      break;
    case Rule::Unknown: {
      zol::assert::ScopedRecorder recorder;
      EXPECT_EQ(object->getPropertyName(name), "");
      EXPECT_FALSE(object->isOptional(name));
      EXPECT_FALSE(object->hasEnumeratedValues(name));
      EXPECT_EQ(object->getLocalValue(name).index(), LocalValue::NothingIndex);
      EXPECT_EQ(object->getAttributeAsString(name), std::nullopt);
      EXPECT_FALSE(object->setLocalValue(LocalValue(2.0), name));
      EXPECT_FALSE(object->setAttributeFromString(name, "2"));
      EXPECT_TRUE(recorder.reports().empty());
      break;
    }
  }
}

/// Checks every row, each on a fresh object, naming the row on failure.
inline void checkRules(std::vector<RuleCase> const& cases) {
  for (RuleCase const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " rule " + ruleName(c.rule));
    checkRule(c);
  }
}

}  // namespace departures
