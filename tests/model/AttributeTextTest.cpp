// Text forms of attributes: getAttributeAsString / setAttributeFromString on
// real attributes of every value kind, and the reports of the kinds that have
// no text form.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Product Extension/KxSite.h"
#include "Resource/Actor/KxPerson.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Presentation Appearance/KxBlobTexture.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "Resource/Topology/KxFaceBound.h"
#include "Resource/Utility/KxOwnerHistory.h"
#include "Shared/Building Elements/KxDoor.h"
#include "Shared/Building Elements/KxWall.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

namespace {

// One write on a fresh object: an optional starting text, the text under test, whether it must be
// taken, and what the attribute must read as afterwards. A Radius started at "7" and given "1.5"
// is taken and reads "1.500000"; given "abc" it refuses and still reads "7.000000".
struct TextCase {
  // A factory and not an object, so each row starts from the defaults and no row sees another
  // row's write.
  std::function<std::shared_ptr<KxBase>()> make;
  char const* attribute;
  std::optional<std::string> initial;  // read first when set; the attribute stays unset otherwise
  std::string text;
  bool taken;
  // An empty optional means that the attribute gives no text at all; an empty string is a text
  // that is set but has no characters.
  std::optional<std::string> after;  // the attribute's text afterwards
};

// The lambda makes a shared_ptr<T>, which the declared function type converts to
// shared_ptr<KxBase>; this is what lets one table hold factories of different classes.
template <typename T>
std::function<std::shared_ptr<KxBase>()> maker() {
  return [] { return std::make_shared<T>(); };
}

// Expected report for lists and references. Such reports differ only in function and line, so
// these two are the parameters and the rest is fixed here.
RecordedAssert notImplemented(char const* function, int line) {
  return RecordedAssert{0, "Not implemented", function, "HelperFunctions", line};
}

}  // namespace

// Every value kind reads the texts its form accepts and refuses the others
// without changing the attribute; none of this reports anything.
TEST(AttributeText, ValueKindsReadAndWriteTheirForms) {
  using resource::geometry::KxBSplineCurveWithKnots;
  using resource::geometry::KxCircle;
  using resource::presentationappearance::KxCurveStyle;
  using resource::topology::KxFaceBound;
  using shared::buildingelements::KxDoor;
  using shared::buildingelements::KxWall;
  // Some rows sit on a boundary. 2147483648 and -2147483649 are one step outside the 32-bit range,
  // 1e999 is too large for a double, and 1e-7 is taken although six decimals show it as 0.000000.
  // "7.9" gives the degree 7 because reading stops at the point. CurveForm without a starting text
  // still reads UNSPECIFIED after a refusal, as it is required and holds that name from the start.
  std::vector<TextCase> const cases = {
      // Reals: "%f" out, the leading number in.
      {maker<KxCircle>(), "Radius", "7", "1.5", true, "1.500000"},
      {maker<KxCircle>(), "Radius", "7", "-0.25", true, "-0.250000"},
      {maker<KxCircle>(), "Radius", "7", "1e-7", true, "0.000000"},
      {maker<KxCircle>(), "Radius", "7", "  3.25abc", true, "3.250000"},
      {maker<KxCircle>(), "Radius", "7", "abc", false, "7.000000"},
      {maker<KxCircle>(), "Radius", "7", "", false, "7.000000"},
      {maker<KxCircle>(), "Radius", "7", "1e999", false, "7.000000"},
      // Integers: read within 32 bits, trailing text ignored.
      {maker<KxBSplineCurveWithKnots>(), "Degree", "5", "2147483648", false, "5"},
      {maker<KxBSplineCurveWithKnots>(), "Degree", "5", "-2147483649", false, "5"},
      {maker<KxBSplineCurveWithKnots>(), "Degree", "5", "-12", true, "-12"},
      {maker<KxBSplineCurveWithKnots>(), "Degree", "5", "7.9", true, "7"},
      {maker<KxBSplineCurveWithKnots>(), "Degree", "5", "2147483647", true, "2147483647"},
      {maker<KxBSplineCurveWithKnots>(), "Degree", "5", "x", false, "5"},
      // Booleans and logicals: the exact words only.
      {maker<KxFaceBound>(), "Orientation", "false", "true", true, "true"},
      {maker<KxFaceBound>(), "Orientation", "false", "True", false, "false"},
      {maker<KxFaceBound>(), "Orientation", "false", " true", false, "false"},
      {maker<KxBSplineCurveWithKnots>(), "ClosedCurve", "false", "unknown", true, "unknown"},
      {maker<KxBSplineCurveWithKnots>(), "ClosedCurve", "true", "Unknown", false, "true"},
      // Enumerations: one of the names, exactly.
      {maker<KxBSplineCurveWithKnots>(), "CurveForm", std::nullopt, "POLYLINE_FORM", true, "POLYLINE_FORM"},
      {maker<KxBSplineCurveWithKnots>(), "CurveForm", "ELLIPTIC_ARC", "polyline_form", false, "ELLIPTIC_ARC"},
      {maker<KxBSplineCurveWithKnots>(), "CurveForm", std::nullopt, "NOSUCHFORM", false, "UNSPECIFIED"},
      // Texts take anything, the empty text included.
      {maker<KxWall>(), "Name", std::nullopt, "", true, ""},
      {maker<KxWall>(), "Name", "old", "a (b), c", true, "a (b), c"},
      // Unset optionals give no text and stay unset when the text is refused.
      {maker<KxDoor>(), "OverallHeight", std::nullopt, "abc", false, std::nullopt},
      {maker<KxDoor>(), "OverallHeight", std::nullopt, "2", true, "2.000000"},
      {maker<KxWall>(), "PredefinedType", std::nullopt, "NOSUCHTYPE", false, std::nullopt},
      {maker<KxWall>(), "PredefinedType", std::nullopt, "SOLIDWALL", true, "SOLIDWALL"},
      {maker<KxWall>(), "PredefinedType", "MOVABLE", "solidwall", false, "MOVABLE"},
      // A select attribute writes its bare value but reads only the typed form.
      {maker<KxCurveStyle>(), "CurveWidth", std::nullopt, "LengthMeasure(2.5)", true, "2.500000"},
      {maker<KxCurveStyle>(), "CurveWidth", "LengthMeasure(2.5)", "2.5", false, "2.500000"},
      {maker<KxCurveStyle>(), "CurveWidth", "LengthMeasure(2.5)", "LengthMeasure(abc)", false, "2.500000"},
      {maker<KxCurveStyle>(), "CurveWidth", "LengthMeasure(2.5)", "RatioMeasure(x)", false, "2.500000"},
      {maker<KxCurveStyle>(), "CurveWidth", "LengthMeasure(2.5)", "DescriptiveMeasure(a(b))", true, "a(b)"},
      {maker<KxCurveStyle>(), "CurveWidth", std::nullopt, "Length(3)", false, std::nullopt},
      // Names are exact and case-sensitive; inverse attributes have no text.
      {maker<KxWall>(), "name", std::nullopt, "x", false, std::nullopt},
      {maker<KxWall>(), "IsDefinedBy", std::nullopt, "x", false, std::nullopt},
      {maker<KxWall>(), "", std::nullopt, "x", false, std::nullopt},
  };
  // Spans the whole loop, so the single check after it covers the starting writes, the tested
  // writes and the reads of every row.
  ScopedRecorder recorder;
  for (TextCase const& c : cases) {
    auto const object = c.make();
    SCOPED_TRACE(std::string(object->className()) + "." + c.attribute + " <- \"" + c.text + "\"");
    // The starting text goes through the same setter. If it is refused, the test stops here, since
    // the two answers below would then be measured from a wrong starting state.
    if (c.initial) ASSERT_TRUE(object->setAttributeFromString(c.attribute, *c.initial));
    EXPECT_EQ(object->setAttributeFromString(c.attribute, c.text), c.taken);
    // Read after the write on the same object, so a refusal that still altered the attribute shows
    // up here.
    EXPECT_EQ(object->getAttributeAsString(c.attribute), c.after);
  }
  EXPECT_TRUE(recorder.reports().empty());
}

// Looks at the held alternative directly, because the text "2.500000" gives only the value and
// does not tell which measure holds it.
TEST(AttributeText, SelectTextDependsOnTheHeldAlternative) {
  auto const style = std::make_shared<resource::presentationappearance::KxCurveStyle>();
  // The word before the parenthesis picks the alternative, and the part inside becomes its value.
  ASSERT_TRUE(style->setAttributeFromString("CurveWidth", "LengthMeasure(2.5)"));
  EXPECT_EQ(style->CurveWidth().type(), resource::presentationappearance::KxSizeSelect::Types::LengthMeasure);
  EXPECT_EQ(style->CurveWidth().LengthMeasure().value(), 2.5);
  // A refused text keeps alternative and value, also across alternatives.
  EXPECT_FALSE(style->setAttributeFromString("CurveWidth", "RatioMeasure(abc)"));
  // RatioMeasure is a known alternative but "abc" is no number. The select must not switch to the
  // ratio before the value has been read.
  EXPECT_EQ(style->CurveWidth().type(), resource::presentationappearance::KxSizeSelect::Types::LengthMeasure);
  EXPECT_EQ(style->CurveWidth().LengthMeasure().value(), 2.5);
}

TEST(AttributeText, GlobalIdRoundTrips) {
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  // A new wall's GlobalId is not missing: it gives the text of a default-made Guid and not an
  // empty optional.
  EXPECT_EQ(wall->getAttributeAsString("GlobalId"), zol::Guid().toString(false));
  zol::Guid const id = zol::Guid::generate();
  std::string const text = id.toString(false);
  ASSERT_TRUE(wall->setAttributeFromString("GlobalId", text));
  EXPECT_EQ(wall->GlobalId(), id);
  EXPECT_EQ(wall->getAttributeAsString("GlobalId"), text);
  // An empty, a malformed and a too short text. The id set above must survive each of them whole.
  for (char const* refused : {"", "not a guid", "0123"}) {
    EXPECT_FALSE(wall->setAttributeFromString("GlobalId", refused)) << refused;
    EXPECT_EQ(wall->GlobalId(), id) << refused;
  }
  // The 22-character exchange form is read as well.
  auto const other = std::make_shared<shared::buildingelements::KxWall>();
  ASSERT_TRUE(other->setAttributeFromString("GlobalId", id.toString(true)));
  EXPECT_EQ(other->GlobalId(), id);
}

// Unset, filled and empty lists are told apart in text: no text, "(A, B, C)" and "()".
TEST(AttributeText, ListsJoinTheirElements) {
  auto const person = std::make_shared<resource::actor::KxPerson>();
  EXPECT_EQ(person->getAttributeAsString("MiddleNames"), std::nullopt);
  person->setMiddleNames(std::vector<std::string>{"A", "B", "C"});
  EXPECT_EQ(person->getAttributeAsString("MiddleNames"), "(A, B, C)");
  person->setMiddleNames(std::vector<std::string>{});
  EXPECT_EQ(person->getAttributeAsString("MiddleNames"), "()");

  auto const curve = std::make_shared<resource::geometry::KxBSplineCurveWithKnots>();
  curve->setKnots({1.0, 2.0});
  // Elements are written by the rule of their own kind, so knots show six decimals just as a
  // single real does.
  EXPECT_EQ(curve->getAttributeAsString("Knots"), "(1.000000, 2.000000)");

  auto const points = std::make_shared<resource::geometricmodel::KxCartesianPointList2D>();
  points->setCoordList(std::vector<zol::math::_2d::Point>{{0.0, 1.0}, {2.0, 3.0}});
  // Each point is written as a list of its own coordinates, which gives the nested parentheses.
  EXPECT_EQ(points->getAttributeAsString("CoordList"), "((0.000000, 1.000000), (2.000000, 3.000000))");
}

// List texts go one way only: even the form that a list writes is refused when it is given back,
// with one report per call.
TEST(AttributeText, ListsAreNotReadFromText) {
  auto const person = std::make_shared<resource::actor::KxPerson>();
  auto const curve = std::make_shared<resource::geometry::KxBSplineCurveWithKnots>();
  // The curve's list is filled and the person's is unset, so the refusal is checked from both
  // starting states.
  curve->setKnots({1.0});
  ScopedRecorder recorder;
  EXPECT_FALSE(person->setAttributeFromString("MiddleNames", "(A, B)"));
  EXPECT_EQ(person->MiddleNames(), std::nullopt);  // an unset list stays unset
  EXPECT_FALSE(curve->setAttributeFromString("Knots", "(1.0, 2.0)"));
  EXPECT_EQ(curve->Knots(), std::vector<double>{1.0});
  // Both calls end in the same function, so two equal records are expected, one for the texts and
  // one for the reals.
  EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>(2, notImplemented("zol::kx::setMemberFromStringPrimitive", 234))));
}

// References have no text form: one report per call, set or not, and the
// reference is never changed.
TEST(AttributeText, ReferencesReportAndStayUnchanged) {
  auto const owner = std::make_shared<resource::utility::KxOwnerHistory>();
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  auto const relation = std::make_shared<core::kernel::KxRelAggregates>();
  relation->setRelatedObjects({wall});
  struct Case {
    std::shared_ptr<KxBase> object;
    char const* attribute;
  };
  auto const unsetWall = std::make_shared<shared::buildingelements::KxWall>();
  wall->setOwnerHistory(owner);
  // The cases are a set reference, an unset one, a required reference left empty and a list of
  // references. All four expect the same pair of reports, so the report depends on the kind of
  // attribute and not on what it holds.
  for (Case const& c : {Case{wall, "OwnerHistory"}, Case{unsetWall, "OwnerHistory"}, Case{relation, "RelatingObject"},
                        Case{relation, "RelatedObjects"}}) {
    SCOPED_TRACE(c.attribute);
    // A new recorder for each case, cleared between the read and the write, shows that each call
    // gives exactly one report.
    ScopedRecorder recorder;
    EXPECT_EQ(c.object->getAttributeAsString(c.attribute), std::nullopt);
    EXPECT_EQ(recorder.reports(), std::vector<RecordedAssert>{notImplemented("zol::kx::getMemberAsStringObject", 381)});
    recorder.clear();
    EXPECT_FALSE(c.object->setAttributeFromString(c.attribute, "#12"));
    EXPECT_EQ(recorder.reports(), std::vector<RecordedAssert>{notImplemented("zol::kx::setMemberFromStringObject", 254)});
  }
  // Checked after the loop, when all writes have been refused: the set history, the missing
  // history and the list are still as they were built.
  EXPECT_EQ(wall->OwnerHistory(), owner);
  EXPECT_EQ(unsetWall->OwnerHistory(), nullptr);
  EXPECT_EQ(relation->RelatedObjects(), (std::vector<std::shared_ptr<core::kernel::KxObjectDefinition>>{wall}));
}

// Binary data and aggregate defined types report once per call (kind 1) and
// leave the attribute as it was.
TEST(AttributeText, TypesWithoutTextFormReport) {
  auto const texture = std::make_shared<resource::presentationappearance::KxBlobTexture>();
  auto const site = std::make_shared<core::productextension::KxSite>();
  ScopedRecorder recorder;
  EXPECT_EQ(texture->getAttributeAsString("RasterCode"), std::nullopt);
  EXPECT_FALSE(texture->setAttributeFromString("RasterCode", "0A"));
  EXPECT_EQ(site->getAttributeAsString("RefLatitude"), std::nullopt);  // unset: no report
  // Unlike the read above, the write reports although the attribute is unset.
  EXPECT_FALSE(site->setAttributeFromString("RefLatitude", "(1, 2, 3)"));
  EXPECT_EQ(site->RefLatitude(), std::nullopt);
  // The type names are fixed texts, spacing included. The method name is appended below, so both
  // reports on the bytes share one prefix.
  std::string const bytes = "zol::kx::BaseType<class std::vector<unsigned char,class std::allocator<unsigned char> > >";
  std::string const integers = "zol::kx::BaseType<class std::vector<__int64,class std::allocator<__int64> > >";
  // Four calls give three reports, in call order: reading the bytes, writing the bytes, writing
  // the integers. The read of the unset latitude adds none.
  EXPECT_EQ(recorder.reports(),
            (std::vector<RecordedAssert>{{1, "Not implemented for this type", bytes + "::getAsString", "BaseType", 283},
                                         {1, "Not implemented for this type", bytes + "::setFromString", "BaseType", 228},
                                         {1, "Not implemented for this type", integers + "::setFromString", "BaseType", 228}}));
}
