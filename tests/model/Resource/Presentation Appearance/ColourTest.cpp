// Colours: RGB colours and drawing colours, the four-byte colour of the colour
// select, the colour-or-factor select and colour lists.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KxCopySettings.h"
#include "LocalValues.h"
#include "Resource/Measure/KxNormalisedRatioMeasure.h"
#include "Resource/Presentation Appearance/KxColour.h"
#include "Resource/Presentation Appearance/KxColourOrFactor.h"
#include "Resource/Presentation Appearance/KxColourRgb.h"
#include "Resource/Presentation Appearance/KxColourRgbList.h"
#include "Resource/Presentation Appearance/KxDraughtingPreDefinedColour.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using details::Unset;
using resource::measure::KxNormalisedRatioMeasure;
using resource::presentationappearance::KxColour;
using resource::presentationappearance::KxColourOrFactor;
using resource::presentationappearance::KxColourRgb;
using resource::presentationappearance::KxColourRgbList;
using resource::presentationappearance::KxDraughtingPreDefinedColour;

namespace {

// The members are int because an eight-bit value would be streamed as a character in a failure
// message. The expected values are written as positional lists, so the order alpha, red, green,
// blue must not change without changing each table below.
struct Bytes {
  int alpha, red, green, blue;
  friend bool operator==(Bytes const&, Bytes const&) = default;
  friend std::ostream& operator<<(std::ostream& out, Bytes const& b) {
    return out << "a" << b.alpha << " r" << b.red << " g" << b.green << " b" << b.blue;
  }
};

// Widens the four channels, naming each one, so the order of members in the drawing colour does
// not matter here.
Bytes bytesOf(KxColour const& colour) {
  auto const c = colour.getColour();
  return {c.alpha, c.red, c.green, c.blue};
}

// Components are handed on as given, without a range check, which lets the tests build colours
// outside 0 to 1 and even from NaN.
std::shared_ptr<KxColourRgb> rgb(double red, double green, double blue) {
  return std::make_shared<KxColourRgb>(KxNormalisedRatioMeasure(red), KxNormalisedRatioMeasure(green),
                                       KxNormalisedRatioMeasure(blue));
}

// Any name is accepted, known or not; whether it stands for a colour is decided later, when the
// bytes are asked for.
std::shared_ptr<KxDraughtingPreDefinedColour> predefined(std::string name) {
  auto colour = std::make_shared<KxDraughtingPreDefinedColour>();
  colour->setName(std::move(name));
  return colour;
}

using testsupport::withTypeName;

}  // namespace

TEST(Colour, RgbComponentsBecomeTruncatedBytes) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double red, green, blue;
    Bytes expected;
  };
  for (Case const& c : {
           Case{1.0, 0.5, 0.0, {255, 255, 127, 0}},
           Case{0.999, 0.0, 0.0, {255, 254, 0, 0}},    // truncated, not rounded
           Case{1.5, 0.0, 0.0, {255, 126, 0, 0}},      // 382, not clamped: its low eight bits
           Case{-0.5, 0.0, 0.0, {255, 129, 0, 0}},     // -127 in two's complement
           Case{0.2, 0.4, 0.6, {255, 51, 102, 153}},
           Case{nan, 1e12, -1e300, {255, 0, 0, 0}},    // no number, and far outside any byte: defined
       }) {
    EXPECT_EQ(bytesOf(KxColour(rgb(c.red, c.green, c.blue))), c.expected) << c.red << " " << c.green << " " << c.blue;
  }
}

// Names match in full and with case, so "Red" and "whitee" are unknown. An unknown or empty name
// gives the same bytes as "black", so the result alone does not tell the two apart.
TEST(Colour, PredefinedColoursByExactName) {
  struct Case {
    char const* name;
    Bytes expected;
  };
  for (Case const& c : {Case{"red", {255, 255, 0, 0}}, Case{"green", {255, 0, 255, 0}}, Case{"blue", {255, 0, 0, 255}},
                        Case{"yellow", {255, 255, 255, 0}}, Case{"magenta", {255, 255, 0, 255}},
                        Case{"cyan", {255, 0, 255, 255}}, Case{"white", {255, 255, 255, 255}},
                        Case{"black", {255, 0, 0, 0}}, Case{"Red", {255, 0, 0, 0}}, Case{"", {255, 0, 0, 0}},
                        Case{"whitee", {255, 0, 0, 0}}}) {
    EXPECT_EQ(bytesOf(KxColour(predefined(c.name))), c.expected) << c.name;
  }
}

// A select may know its kind and still hold no object. Both that state and the wholly unset one
// have to give a colour without following a null pointer.
TEST(Colour, WithoutAnObjectOpaqueBlack) {
  Bytes const black{255, 0, 0, 0};
  EXPECT_EQ(bytesOf(KxColour()), black);
  EXPECT_EQ(bytesOf(KxColour(KxColour::Types::ColourSpecification)), black);
  EXPECT_EQ(bytesOf(KxColour(KxColour::Types::PreDefinedColour)), black);
  EXPECT_EQ(KxColour(KxColour::Types::PreDefinedColour).getEntity(), nullptr);
}

TEST(Colour, RgbToAndFromDrawingColours) {
  // The three floats are widened to double, which is exact, so the stored red is the float nearest
  // to 0.2 and not the double 0.2. Going back to float therefore returns the same values,
  // out-of-range ones included.
  KxColourRgb const fromDrawing(zol::generate::draw::Color{0.2f, 1.5f, -0.25f});
  EXPECT_EQ(fromDrawing.Red(), static_cast<double>(0.2f));
  EXPECT_EQ(fromDrawing.Red(), 0.20000000298023224);
  EXPECT_EQ(fromDrawing.Green(), 1.5);  // not clamped
  EXPECT_FALSE(fromDrawing.Name().has_value());
  EXPECT_EQ(fromDrawing.getColor(), (zol::generate::draw::Color{0.2f, 1.5f, -0.25f}));

  // Built from doubles, the components keep full precision; the narrowing to float happens only in
  // getColor.
  auto const measured = rgb(0.1, 0.7, 1.0);
  EXPECT_EQ(measured->Red(), 0.1);
  EXPECT_EQ(measured->Green(), 0.7);
  EXPECT_EQ(measured->getColor(), (zol::generate::draw::Color{0.1f, 0.7f, 1.0f}));
}

TEST(Colour, SelectTakesColoursByTheirClass) {
  KxColour colour;
  EXPECT_TRUE(colour.setLocalValue(LocalValue(predefined("cyan"))));
  EXPECT_EQ(colour.type(), KxColour::Types::PreDefinedColour);
  // A value of another fitting class replaces both the object and the kind, so a select can change
  // from predefined to RGB without being reset first.
  EXPECT_TRUE(colour.setLocalValue(LocalValue(rgb(1, 0, 0))));
  EXPECT_EQ(colour.type(), KxColour::Types::ColourSpecification);
  // Three ways to be refused: an object of a class that does not fit, a pointer of the right class
  // that is null, and a plain number. The checks after them prove that the red colour set before
  // is still held.
  EXPECT_FALSE(colour.setLocalValue(LocalValue(std::make_shared<KxColourRgbList>())));
  EXPECT_FALSE(colour.setLocalValue(LocalValue(std::shared_ptr<KxColourRgb>())));
  EXPECT_FALSE(colour.setLocalValue(LocalValue(0.5)));
  EXPECT_EQ(colour.type(), KxColour::Types::ColourSpecification);
  EXPECT_EQ(bytesOf(colour), (Bytes{255, 255, 0, 0}));
  // A held object has no text form in either direction; a reference such as #5 is not resolved
  // here.
  EXPECT_FALSE(colour.getAsString(true).has_value());
  EXPECT_FALSE(colour.setFromString("ColourSpecification(#5)"));
}

// The flag chooses whether the type name is written around the number. The name in text has no Ifc
// in front, while the name attached to a local value does. Text exists only for the factor, not
// for a colour or an unset select.
TEST(ColourOrFactor, FactorText) {
  KxColourOrFactor factor(KxNormalisedRatioMeasure(0.5));
  EXPECT_EQ(factor.getAsString(true), "NormalisedRatioMeasure(0.500000)");
  EXPECT_EQ(factor.getAsString(false), "0.500000");
  EXPECT_EQ(factor.getLocalValue(), withTypeName(LocalValue(0.5), "IfcNormalisedRatioMeasure"));
  EXPECT_FALSE(KxColourOrFactor(rgb(0, 0, 0)).getAsString(true).has_value());
  EXPECT_FALSE(KxColourOrFactor().getAsString(true).has_value());

  struct Case {
    char const* text;
    bool taken;
    KxColourOrFactor::Types type;
    double factor;  // when the factor is held
  };
  // A text that is not taken leaves the select as it was (the factor 0.5).
  for (Case const& c : {Case{"NormalisedRatioMeasure(0.25)", true, KxColourOrFactor::Types::NormalisedRatioMeasure, 0.25},
                        Case{"ColourRgb(#1)", false, KxColourOrFactor::Types::NormalisedRatioMeasure, 0.5},
                        Case{"NormalisedRatioMeasure(abc)", false, KxColourOrFactor::Types::NormalisedRatioMeasure, 0.5},
                        Case{"0.25", false, KxColourOrFactor::Types::NormalisedRatioMeasure, 0.5}}) {
    // Each row starts from a new select holding 0.5. Every row also ends with a factor held, taken
    // or not, so reading the factor below does not throw.
    KxColourOrFactor select(KxNormalisedRatioMeasure(0.5));
    EXPECT_EQ(select.setFromString(c.text), c.taken) << c.text;
    EXPECT_EQ(select.type(), c.type) << c.text;
    EXPECT_EQ(select.NormalisedRatioMeasure().value(), c.factor) << c.text;
  }
}

// Steps build on one select: first unset, then a factor, then a colour. The refusals at the end
// therefore run against a held colour, which must survive them.
TEST(ColourOrFactor, LocalValues) {
  KxColourOrFactor select;
  EXPECT_FALSE(select.setLocalValue(LocalValue(0.5)));  // a number needs its type name
  EXPECT_EQ(select.type(), KxColourOrFactor::Types::NotSet);
  EXPECT_TRUE(select.setLocalValue(withTypeName(LocalValue(0.75), "IfcNormalisedRatioMeasure")));
  EXPECT_EQ(select.NormalisedRatioMeasure().value(), 0.75);
  auto const colour = rgb(0, 1, 0);
  EXPECT_TRUE(select.setLocalValue(LocalValue(colour)));
  EXPECT_EQ(select.ColourRgb(), colour);
  // The plain pointer and the shared one lead to the same object; the select holds the colour
  // itself, not a copy.
  EXPECT_EQ(select.getEntity(), colour.get());
  EXPECT_EQ(select.getLocalValue(), LocalValue(colour));
  // A number under the colour's type name is refused without throwing.
  EXPECT_FALSE(select.setLocalValue(withTypeName(LocalValue(0.5), "IfcColourRgb")));
  // A type name that is nothing but the prefix leaves no name to look up and is refused like an
  // unknown one. The predefined colour is refused as well, although KxColour takes that class.
  EXPECT_FALSE(select.setLocalValue(withTypeName(LocalValue(0.5), "Ifc")));
  EXPECT_FALSE(select.setLocalValue(LocalValue(predefined("red"))));
  EXPECT_EQ(select.ColourRgb(), colour);
  // Asking for the alternative that is not held throws and does not return a default, so callers
  // have to look at type() first.
  EXPECT_THROW((void)select.NormalisedRatioMeasure(), zol::exception);
}

// The kind is compared before the content: colour, then factor, then unset, whatever the numbers
// are. Only within one kind do the values count, as 0.1 before 0.9, and two unset selects are
// equal.
TEST(ColourOrFactor, Order) {
  KxColourOrFactor const colour(rgb(0.5, 0.5, 0.5));
  KxColourOrFactor const small(KxNormalisedRatioMeasure(0.1));
  KxColourOrFactor const large(KxNormalisedRatioMeasure(0.9));
  KxColourOrFactor const none;
  EXPECT_TRUE(colour < small);
  EXPECT_TRUE(small < large);
  EXPECT_TRUE(large < none);
  EXPECT_FALSE(none < KxColourOrFactor());
  EXPECT_TRUE(KxColourOrFactor(KxColourOrFactor::Types::ColourRgb) < colour);  // no object first
}

TEST(ColourRgbList, TextAndOrder) {
  auto const list = std::make_shared<KxColourRgbList>();
  EXPECT_EQ(list->getAttributeAsString("ColourList"), "()");
  list->setColourList({{1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}});
  EXPECT_EQ(list->getAttributeAsString("ColourList"),
            "((1.000000, 0.000000, 0.000000), (0.000000, 0.000000, 1.000000))");
  {
    // The recorder is confined to this block so that it catches the report of the failed read and
    // nothing that follows. Lists of colours can be written as text but not read back, and the two
    // entries stay.
    zol::assert::ScopedRecorder recorder;
    EXPECT_FALSE(list->setAttributeFromString("ColourList", "((0.5, 0.5, 0.5))"));
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].message, "Not implemented");
    EXPECT_EQ(recorder.reports()[0].function, "zol::kx::setMemberFromStringPrimitive");
  }
  EXPECT_EQ(list->ColourList().size(), 2u);

  KxColourRgbList shorter;
  shorter.setColourList({{1.0, 0.0, 0.0}});
  // The shorter list equals the beginning of the longer one and so comes first. The second
  // comparison has equal lengths and is settled by the green component, 0.0 against 0.5.
  EXPECT_TRUE(shorter < *list);
  EXPECT_FALSE(*list < shorter);
  KxColourRgbList higher;
  higher.setColourList({{1.0, 0.5, 0.0}});
  EXPECT_TRUE(shorter < higher);
}

TEST(Colour, OrderAndCopies) {
  auto const red = rgb(1, 0, 0);
  KxColour const held(red);
  KxColour const empty(KxColour::Types::ColourSpecification);
  KxColour const named(predefined("red"));
  EXPECT_TRUE(empty < held);  // no object orders first
  EXPECT_FALSE(empty < KxColour(KxColour::Types::ColourSpecification));
  EXPECT_TRUE(held < named);  // a colour specification before a predefined colour
  EXPECT_TRUE(named < KxColour());
  // Two RGB colours are ordered by their components, not by the addresses of their objects: red
  // 0.5 comes before red 1.
  EXPECT_TRUE(KxColour(rgb(0.5, 0, 0)) < held);

  // The copies are kept in optionals because they have to be built with the settings inside the
  // block and be read after the settings are gone.
  std::optional<KxColour> copy, emptyCopy;
  {
    KxCopySettings settings;
    copy.emplace(held, settings);
    emptyCopy.emplace(empty, settings);
    settings.drainQueue();  // fills the copied objects
  }
  ASSERT_EQ(copy->type(), KxColour::Types::ColourSpecification);
  // The copy must own a new object with equal content. Getting the same pointer back would mean
  // that a later change to one colour shows in the other.
  EXPECT_NE(copy->ColourSpecification(), red);
  EXPECT_EQ(bytesOf(*copy), bytesOf(held));
  EXPECT_EQ(emptyCopy->type(), KxColour::Types::ColourSpecification);
  EXPECT_EQ(emptyCopy->getEntity(), nullptr);

  KxColour source(red);
  KxColour moved(std::move(source));
  EXPECT_EQ(moved.ColourSpecification(), red);
  // Moving resets the source to NotSet, so it does not keep a kind without its object. Reading it
  // here is intended, as this state is part of what the type promises.
  EXPECT_EQ(source.type(), KxColour::Types::NotSet);
}
