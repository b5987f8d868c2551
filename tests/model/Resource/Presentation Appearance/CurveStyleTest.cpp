// Curve styles, curve fonts and their selects: attribute text and values,
// visiting, order and copies.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data.h"
#include "DepartureRules.h"
#include "KxCopySettings.h"
#include "Property.h"
#include "Resource/Presentation Appearance/KxColour.h"
#include "Resource/Presentation Appearance/KxColourRgb.h"
#include "Resource/Presentation Appearance/KxCurveFontOrScaledCurveFontSelect.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "Resource/Presentation Appearance/KxCurveStyleFont.h"
#include "Resource/Presentation Appearance/KxCurveStyleFontAndScaling.h"
#include "Resource/Presentation Appearance/KxCurveStyleFontPattern.h"
#include "Resource/Presentation Appearance/KxCurveStyleFontSelect.h"
#include "Resource/Presentation Appearance/KxDraughtingPreDefinedCurveFont.h"
#include "Styles.h"

using namespace zol::kx;
using details::Unset;
using resource::presentationappearance::KxColour;
using resource::presentationappearance::KxColourRgb;
using resource::presentationappearance::KxCurveFontOrScaledCurveFontSelect;
using resource::presentationappearance::KxCurveStyle;
using resource::presentationappearance::KxCurveStyleFont;
using resource::presentationappearance::KxCurveStyleFontAndScaling;
using resource::presentationappearance::KxCurveStyleFontPattern;
using resource::presentationappearance::KxCurveStyleFontSelect;
using resource::presentationappearance::KxDraughtingPreDefinedCurveFont;

namespace {

using departures::listed;
using departures::visited;
using Seen = std::vector<std::pair<KxBase const*, std::string>>;

// The lengths are not checked, so a negative or zero length can be built as well; one test below
// relies on that.
std::shared_ptr<KxCurveStyleFontPattern> pattern(double visible, double invisible) {
  auto p = std::make_shared<KxCurveStyleFontPattern>();
  p->setVisibleSegmentLength(visible);
  p->setInvisibleSegmentLength(invisible);
  return p;
}

}  // namespace

// Unset has to look the same through each way of reading: no text, an Unset value and, for
// visitors, no objects. A select attribute without content must not pass for an empty object.
TEST(CurveStyle, NewStyleHasNoValues) {
  auto const style = std::make_shared<KxCurveStyle>();
  for (char const* name : {"CurveFont", "CurveWidth", "CurveColour", "ModelOrDraughting"}) {
    EXPECT_FALSE(style->getAttributeAsString(name).has_value()) << name;
    EXPECT_EQ(style->getLocalValue(name), LocalValue(Unset{})) << name;
    EXPECT_TRUE(style->isOptional(name)) << name;
  }
  // Among the style's own attributes only the flag is listed beside the name; font, width and
  // colour are missing from this list although they can be read by name above.
  EXPECT_EQ(listed(*style), (std::vector<std::string>{"Name", "ModelOrDraughting"}));
  EXPECT_TRUE(visited(*style, true).empty());
}

// Each refused text is followed by a look at the attribute, because a read that fails halfway must
// not leave a changed kind behind. The flag accepts "true" but not "TRUE".
TEST(CurveStyle, AttributesFromText) {
  auto const style = std::make_shared<KxCurveStyle>();
  // A failed read leaves the flag as it was: unset.
  EXPECT_FALSE(style->setAttributeFromString("ModelOrDraughting", "TRUE"));
  EXPECT_FALSE(style->ModelOrDraughting().has_value());
  EXPECT_TRUE(style->setAttributeFromString("ModelOrDraughting", "true"));
  EXPECT_EQ(style->getAttributeAsString("ModelOrDraughting"), "true");

  // The type name is needed to tell which kind of width the number is. It is left out again when
  // the attribute is written as text, so the text read and the text written differ.
  EXPECT_TRUE(style->setAttributeFromString("CurveWidth", "LengthMeasure(0.25)"));
  EXPECT_EQ(style->getAttributeAsString("CurveWidth"), "0.250000");
  Data data;
  // A width is held at this point, and still no SI value is given: the attribute is a select,
  // unlike the plain lengths of a font pattern tested further down.
  EXPECT_FALSE(style->getAttributeAsSiUnit(data, "CurveWidth").has_value());

  // No font is read from text; a failed read leaves the font as it was.
  EXPECT_FALSE(style->setAttributeFromString("CurveFont", "CurveStyleFont(#12)"));
  EXPECT_EQ(style->CurveFont().type(), KxCurveFontOrScaledCurveFontSelect::Types::NotSet);
  // The text names a valid kind, yet the select stays NotSet: the kind must not be switched before
  // the whole text has been understood.
  EXPECT_FALSE(style->setAttributeFromString("CurveColour", "ColourSpecification(#3)"));
  EXPECT_EQ(style->CurveColour().type(), KxColour::Types::NotSet);
}

TEST(CurveStyle, SelectAttributesFromValuesAndVisiting) {
  auto const style = std::make_shared<KxCurveStyle>();
  auto const font = std::make_shared<KxDraughtingPreDefinedCurveFont>();
  font->setName("dashed");
  auto const colour = std::make_shared<KxColourRgb>(zol::generate::draw::Color{1.0f, 0.0f, 0.0f});
  // The font fits no alternative of the outer select directly. It is wrapped in the inner font
  // select, which in turn records that it is a predefined font, so two kinds are set by one value.
  EXPECT_TRUE(style->setLocalValue(LocalValue(font), "CurveFont"));
  ASSERT_EQ(style->CurveFont().type(), KxCurveFontOrScaledCurveFontSelect::Types::CurveStyleFontSelect);
  EXPECT_EQ(style->CurveFont().CurveStyleFontSelect().type(), KxCurveStyleFontSelect::Types::PreDefinedCurveFont);
  // Reading undoes the nesting: the value is the font object itself, with no trace of the two
  // selects around it.
  EXPECT_EQ(style->getLocalValue("CurveFont"), LocalValue(font));
  EXPECT_TRUE(style->setLocalValue(LocalValue(colour), "CurveColour"));
  EXPECT_EQ(style->CurveColour().getColour().red, 255);

  // A refused value keeps the font.
  EXPECT_FALSE(style->setLocalValue(LocalValue(pattern(1, 1)), "CurveFont"));
  // A pattern is only a part of a font and fits neither level. The refusal must leave both levels
  // alone, not just the outer one.
  EXPECT_EQ(style->getLocalValue("CurveFont"), LocalValue(font));

  // Visiting goes through the selects to the objects inside and reports them under the name of the
  // style's attribute, font before colour. The order is fixed, as the checks below go by position.
  auto const seen = visited(*style, true);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (Seen::value_type{font.get(), "CurveFont"}));
  EXPECT_EQ(seen[1], (Seen::value_type{colour.get(), "CurveColour"}));
}

// Unset, false and true are three separate states in ascending order. If unset and false compared
// equal, the shared styles below would merge them and one style would silently take the other's
// flag.
TEST(CurveStyle, UnsetAndFalseFlagsAreDifferentStyles) {
  auto const unset = std::make_shared<KxCurveStyle>();
  auto const off = std::make_shared<KxCurveStyle>();
  off->setModelOrDraughting(false);
  auto const on = std::make_shared<KxCurveStyle>();
  on->setModelOrDraughting(true);
  EXPECT_TRUE(*unset < *off);
  EXPECT_TRUE(*off < *on);
  EXPECT_FALSE(*off < *unset);
  Styles styles;
  // The collection keeps one object for each distinct style and finds it through the order checked
  // above. The first two calls register their own objects; the third brings a new style equal to
  // the unset one and gets the earlier object back.
  EXPECT_EQ(styles.pCurveStyleGet(std::shared_ptr<KxCurveStyle>(unset)), unset);
  EXPECT_EQ(styles.pCurveStyleGet(std::shared_ptr<KxCurveStyle>(off)), off);
  EXPECT_EQ(styles.pCurveStyleGet(std::make_shared<KxCurveStyle>()), unset);
}

TEST(CurveStyleFont, PatternListValues) {
  auto const font = std::make_shared<KxCurveStyleFont>();
  auto const dash = pattern(2.0, 1.0);
  // An empty pointer is a permitted entry and keeps its place, so positions in the list stay the
  // same after setting and reading.
  LocalValue::List const entries{LocalValue(dash), LocalValue(std::shared_ptr<KxCurveStyleFontPattern>())};
  EXPECT_TRUE(font->setLocalValue(LocalValue(entries), "PatternList"));
  ASSERT_EQ(font->PatternList().size(), 2u);
  EXPECT_EQ(font->PatternList()[0], dash);
  EXPECT_EQ(font->PatternList()[1], nullptr);
  // The empty entry reads back as an empty pointer to the base class, because a value holds
  // objects through KxBase.
  EXPECT_EQ(font->getLocalValue("PatternList"),
            LocalValue(LocalValue::List{LocalValue(dash), LocalValue(std::shared_ptr<KxBase>())}));
  // Visitors get the dash alone. Empty entries are passed over here, although the list itself
  // still counts two.
  EXPECT_EQ(visited(*font, true), (Seen{{dash.get(), "PatternList"}}));

  // An element of another class than a pattern, a number or no list refuses
  // the whole value.
  EXPECT_FALSE(font->setLocalValue(
      LocalValue(LocalValue::List{LocalValue(dash), LocalValue(std::make_shared<KxCurveStyleFont>())}), "PatternList"));
  EXPECT_FALSE(font->setLocalValue(LocalValue(LocalValue::List{LocalValue(2.0)}), "PatternList"));
  // Unset does not empty the list, it is refused. The count below proves that none of the three
  // refusals replaced the entries, not even the one whose first element was a fitting pattern.
  EXPECT_FALSE(font->setLocalValue(LocalValue(Unset{}), "PatternList"));
  EXPECT_EQ(font->PatternList().size(), 2u);
  EXPECT_FALSE(font->getAttributeAsString("PatternList").has_value());
  EXPECT_EQ(listed(*font), std::vector<std::string>{"Name"});
}

// The empty entry sits between two patterns, so a copy that dropped it would move the dot to index
// 1 and fail on the size.
TEST(CurveStyleFont, CopiesItsPatternsAndKeepsEmptyEntries) {
  auto const font = std::make_shared<KxCurveStyleFont>();
  font->setName("dash dot");
  auto const dash = pattern(2.0, 1.0);
  auto const dot = pattern(0.1, 1.0);
  font->setPatternList({dash, nullptr, dot});
  KxCopySettings settings;
  // The cast is unchecked and relies on deepCopy returning an object of the class it was called
  // on. No drainQueue call follows, so the patterns must already be filled when deepCopy returns.
  auto const copy = std::static_pointer_cast<KxCurveStyleFont>(font->deepCopy(settings));
  ASSERT_EQ(copy->PatternList().size(), 3u);
  // The pattern is a new object with the old lengths; sharing it would let a change to the copy
  // reach the original font.
  EXPECT_NE(copy->PatternList()[0], dash);
  EXPECT_EQ(copy->PatternList()[0]->VisibleSegmentLength(), 2.0);
  EXPECT_EQ(copy->PatternList()[1], nullptr);
  EXPECT_EQ(copy->PatternList()[2]->VisibleSegmentLength(), 0.1);
  EXPECT_EQ(copy->Name(), "dash dot");
}

// With a default Data the SI value equals the stored number, so -2.0 comes back as it is, sign
// included, and zero counts as a value and not as missing.
TEST(CurveStyleFontPattern, LengthsAreMeasures) {
  auto const p = pattern(-2.0, 0.0);  // stored as given
  Data data;
  EXPECT_EQ(p->getAttributeAsSiUnit(data, "VisibleSegmentLength"), -2.0);
  EXPECT_EQ(p->getAttributeAsSiUnit(data, "InvisibleSegmentLength"), 0.0);
  EXPECT_TRUE(p->hasQuantityPresentationLocal("VisibleSegmentLength"));
  EXPECT_TRUE(p->hasQuantityPresentationLocal("InvisibleSegmentLength"));
  EXPECT_EQ(p->getAttributeAsString("VisibleSegmentLength"), "-2.000000");
  EXPECT_EQ(listed(*p), (std::vector<std::string>{"VisibleSegmentLength", "InvisibleSegmentLength"}));
  KxCurveStyleFontAndScaling scaling;
  // The scaling of a font is a plain factor without a unit, so it must not be offered for display
  // as a quantity, in contrast to the two lengths above.
  EXPECT_FALSE(scaling.hasQuantityPresentationLocal("CurveFontScaling"));
}

TEST(CurveFontSelects, NamesAndNesting) {
  EXPECT_EQ(KxCurveFontOrScaledCurveFontSelect::enumFromName("CurveStyleFontSelect"),
            KxCurveFontOrScaledCurveFontSelect::Types::CurveStyleFontSelect);
  // Names are matched with case, and a null name is answered with nothing instead of being read.
  EXPECT_FALSE(KxCurveFontOrScaledCurveFontSelect::enumFromName("curvestylefontselect").has_value());
  EXPECT_FALSE(KxCurveFontOrScaledCurveFontSelect::enumFromName(nullptr).has_value());
  EXPECT_STREQ(KxCurveFontOrScaledCurveFontSelect::nameFromEnum(KxCurveFontOrScaledCurveFontSelect::Types::NotSet),
               "NotSet");

  KxCurveFontOrScaledCurveFontSelect select(std::make_shared<KxCurveStyleFontAndScaling>());
  // The name belongs to the inner select. Setting it switches the outer kind to the nested select
  // and then the inner kind, and the scaled font held before is dropped, which is why no entity is
  // left.
  EXPECT_TRUE(select.setTypeFromString("PreDefinedCurveFont"));
  ASSERT_EQ(select.type(), KxCurveFontOrScaledCurveFontSelect::Types::CurveStyleFontSelect);
  EXPECT_EQ(select.CurveStyleFontSelect().type(), KxCurveStyleFontSelect::Types::PreDefinedCurveFont);
  EXPECT_EQ(select.getEntity(), nullptr);
  EXPECT_TRUE(select.setTypeFromString("NotSet"));
  EXPECT_EQ(select.type(), KxCurveFontOrScaledCurveFontSelect::Types::NotSet);
  // A name known at neither level is refused and reported by the return value, not by an
  // exception.
  EXPECT_FALSE(select.setTypeFromString("Pattern"));

  // Not const, unlike its neighbour, because it is moved from at the end of the test.
  KxCurveFontOrScaledCurveFontSelect scaled(std::make_shared<KxCurveStyleFontAndScaling>());
  KxCurveFontOrScaledCurveFontSelect const nested(KxCurveStyleFontSelect(std::make_shared<KxCurveStyleFont>()));
  // The order goes by kind: a scaled font first, then a nested font select, and the unset select
  // last.
  EXPECT_TRUE(scaled < nested);
  EXPECT_TRUE(nested < KxCurveFontOrScaledCurveFontSelect());
  EXPECT_FALSE(scaled.getAsString(true).has_value());

  KxCurveFontOrScaledCurveFontSelect const moved(std::move(scaled));
  EXPECT_EQ(moved.type(), KxCurveFontOrScaledCurveFontSelect::Types::CurveStyleFontAndScaling);
  // The source ends up NotSet after the move, so it no longer claims a kind whose object has gone
  // to the new select.
  EXPECT_EQ(scaled.type(), KxCurveFontOrScaledCurveFontSelect::Types::NotSet);
}
