// Every creatable class, every value attribute: written as a typed value, read
// back as a value and as text, then deep-copied and compared. This catches
// gaps of the generated classes that tests of single classes would miss.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KxAttributes.h"
#include "KxFactory.h"
#include "KxRegistry.h"
#include "LocalValues.h"
#include "Property.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;

struct Candidate {
  LocalValue value;
  std::optional<std::string> text;  // the expected text form; none for kinds without one
};

using testsupport::listOf;

// One value of each kind a value attribute can take; each kind accepts
// exactly one of them.
std::vector<Candidate> candidates() {
  zol::Guid const guid = zol::Guid::generate();
  std::vector<Candidate> result;
  result.push_back({LocalValue(guid), guid.toString(false)});
  result.push_back({LocalValue(std::string("abc")), "abc"});
  result.push_back({LocalValue(2.5), "2.500000"});
  result.push_back({LocalValue(std::int64_t{3}), "3"});
  result.push_back({LocalValue(true), "true"});
  result.push_back({LocalValue(zol::LogicalValue::Unknown), "unknown"});
  result.push_back({LocalValue(std::vector<std::uint8_t>{1, 2, 3}), std::nullopt});
  result.push_back({listOf({LocalValue(1.5), LocalValue(2.5), LocalValue(3.5)}), "(1.500000, 2.500000, 3.500000)"});
  result.push_back({LocalValue(details::CoordinatePair{1.0, 2.0}), "(1.000000, 2.000000)"});
  result.push_back({LocalValue(details::CoordinateTriple{1.0, 2.0, 3.0}), "(1.000000, 2.000000, 3.000000)"});
  result.push_back({listOf({LocalValue(std::int64_t{1}), LocalValue(std::int64_t{2})}), "(1, 2)"});
  result.push_back({listOf({LocalValue(std::string("a")), LocalValue(std::string("b"))}), "(a, b)"});
  result.push_back({listOf({LocalValue(details::CoordinatePair{1.0, 2.0})}), "((1.000000, 2.000000))"});
  result.push_back({listOf({LocalValue(details::CoordinateTriple{1.0, 2.0, 3.0})}), "((1.000000, 2.000000, 3.000000))"});
  result.push_back({listOf({LocalValue(details::IndexTriple{1, 2, 3})}), "((1, 2, 3))"});
  result.push_back({listOf({listOf({LocalValue(1.5)}), listOf({LocalValue(2.5)})}), "((1.500000), (2.500000))"});
  result.push_back({listOf({listOf({LocalValue(std::int64_t{1})}), listOf({LocalValue(std::int64_t{2})})}), "((1), (2))"});
  result.push_back({listOf({LocalValue(true), LocalValue(false)}), "(true, false)"});
  result.push_back({listOf({LocalValue(std::vector<std::uint8_t>{1})}), std::nullopt});
  return result;
}

TEST(RoundTrip, EveryValueAttributeOfEveryCreatableClass) {
  auto const values = candidates();
  std::size_t classes = 0, attributes = 0;
  for (auto const& row : details::registryRows()) {
    if (!row.create) continue;
    ++classes;
    SCOPED_TRACE(row.name);
    auto object = Factory::objectFromIfcName(zol::StringHash(std::string_view(row.name)));
    ASSERT_TRUE(object);
    ASSERT_EQ(details::attributeTableOf(*object), row.attributes);

    zol::assert::ScopedRecorder recorder;
    for (auto const& property : object->getLocalProperties()) {
      ++attributes;
      std::string const& name = property->id.name;
      SCOPED_TRACE(name);
      std::optional<Candidate> taken;
      if (object->hasEnumeratedValues(property->id)) {
        // The first enumerator, never the default (the last one).
        std::string const first = object->getEnumeratedValues(property->id).front();
        ASSERT_TRUE(object->setLocalValue(LocalValue(first), property->id));
        taken = Candidate{LocalValue(first), first};
      } else {
        for (auto const& candidate : values) {
          if (object->setLocalValue(candidate.value, property->id)) {
            taken = candidate;
            break;
          }
        }
      }
      if (!taken) {
        ADD_FAILURE() << "no value kind is taken";
        continue;
      }
      EXPECT_EQ(object->getLocalValue(property->id), taken->value);
      recorder.clear();
      // Binary data and the aggregate defined types have no text: that is
      // reported, and only that.
      auto const text = object->getAttributeAsString(name);
      if (text) EXPECT_EQ(text, taken->text);
      EXPECT_EQ(recorder.reports().empty(), text.has_value());
      for (auto const& report : recorder.reports()) EXPECT_EQ(report.message, "Not implemented for this type");
    }

    recorder.clear();
    auto const copy = object->deepCopy();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(details::areEqual(*object, *copy, *row.attributes));
    for (auto const& property : object->getLocalProperties())
      EXPECT_EQ(copy->getLocalValue(property->id), object->getLocalValue(property->id)) << property->id.name;
    EXPECT_TRUE(recorder.reports().empty());
  }
  EXPECT_EQ(classes, details::creatableClassCount);
  EXPECT_GT(attributes, 2000u);
}

}  // namespace
