// The per-class rules of the surfaces, the swept and trimmed surfaces and the
// curves on surfaces that a reader would not guess from the attribute's kind
// alone: which attributes are listed, optional, presented as lengths, which
// enumerations a subclass answers through its base, how an empty attribute
// reads and which have no text form. One row per rule, checked through the
// generic object interface only, on objects made by the factory.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KxFactory.h"
#include "Property.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace departures;

namespace {

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  std::vector<std::string> const representations{"CURVE3D", "PCURVE_S1", "PCURVE_S2"};
  static std::vector<RuleCase> const cases = {
      // Elementary surfaces: the placement is required and only a reference
      {"IfcCylindricalSurface", "Position", R::Required},
      {"IfcCylindricalSurface", "Position", R::NotListed},
      {"IfcCylindricalSurface", "Position", R::EmptyReadsEntity},
      {"IfcCylindricalSurface", "Position", R::ReportedNoText},
      {"IfcCylindricalSurface", "Position", R::NotPresented},
      {"IfcCylindricalSurface", "Radius", R::Listed},
      {"IfcCylindricalSurface", "Radius", R::Required},
      {"IfcCylindricalSurface", "Radius", R::LengthPresented},
      {"IfcCylindricalSurface", "Radius", R::Text, {"0.000000"}},
      {"IfcCylindricalSurface", "Radius", R::NotEnumerated},
      {"IfcPlane", "Position", R::Required},
      {"IfcPlane", "Position", R::EmptyReadsEntity},
      {"IfcSphericalSurface", "Radius", R::Listed},
      {"IfcSphericalSurface", "Radius", R::LengthPresented},
      {"IfcToroidalSurface", "MajorRadius", R::LengthPresented},
      {"IfcToroidalSurface", "MinorRadius", R::LengthPresented},
      {"IfcToroidalSurface", "MinorRadius", R::Required},
      {"IfcToroidalSurface", "MinorRadius", R::NotEnumerated},
      // Curve-bounded surfaces
      {"IfcCurveBoundedPlane", "BasisSurface", R::Required},
      {"IfcCurveBoundedPlane", "BasisSurface", R::EmptyReadsEntity},
      {"IfcCurveBoundedPlane", "OuterBoundary", R::NotListed},
      {"IfcCurveBoundedPlane", "OuterBoundary", R::ReportedNoText},
      {"IfcCurveBoundedPlane", "InnerBoundaries", R::Required},
      {"IfcCurveBoundedPlane", "InnerBoundaries", R::NotListed},
      {"IfcCurveBoundedPlane", "InnerBoundaries", R::EmptyReadsList},
      {"IfcCurveBoundedSurface", "BasisSurface", R::EmptyReadsEntity},
      {"IfcCurveBoundedSurface", "Boundaries", R::Required},
      {"IfcCurveBoundedSurface", "Boundaries", R::EmptyReadsList},
      {"IfcCurveBoundedSurface", "Boundaries", R::ReportedNoText},
      {"IfcCurveBoundedSurface", "ImplicitOuter", R::Listed},
      {"IfcCurveBoundedSurface", "ImplicitOuter", R::Required},
      {"IfcCurveBoundedSurface", "ImplicitOuter", R::Text, {"false"}},
      {"IfcCurveBoundedSurface", "ImplicitOuter", R::NotPresented},
      // Swept surfaces: the only optional attribute of all these classes
      {"IfcSurfaceOfRevolution", "Position", R::Optional},
      {"IfcSurfaceOfRevolution", "Position", R::EmptyReadsUnset},
      {"IfcSurfaceOfRevolution", "Position", R::NotListed},
      {"IfcSurfaceOfRevolution", "Position", R::ReportedNoText},  // and stays unset
      {"IfcSurfaceOfRevolution", "SweptCurve", R::Required},
      {"IfcSurfaceOfRevolution", "SweptCurve", R::EmptyReadsEntity},
      {"IfcSurfaceOfRevolution", "AxisPosition", R::Required},
      {"IfcSurfaceOfRevolution", "AxisPosition", R::ReportedNoText},
      {"IfcSurfaceOfLinearExtrusion", "Position", R::Optional},
      {"IfcSurfaceOfLinearExtrusion", "ExtrudedDirection", R::Required},
      {"IfcSurfaceOfLinearExtrusion", "ExtrudedDirection", R::EmptyReadsEntity},
      {"IfcSurfaceOfLinearExtrusion", "Depth", R::Listed},
      {"IfcSurfaceOfLinearExtrusion", "Depth", R::LengthPresented},
      {"IfcSurfaceOfLinearExtrusion", "Depth", R::Text, {"0.000000"}},
      // Rectangular trimmed surface: parameters are numbers without a unit
      {"IfcRectangularTrimmedSurface", "BasisSurface", R::NotListed},
      {"IfcRectangularTrimmedSurface", "BasisSurface", R::EmptyReadsEntity},
      {"IfcRectangularTrimmedSurface", "U1", R::Listed},
      {"IfcRectangularTrimmedSurface", "U1", R::Required},
      {"IfcRectangularTrimmedSurface", "V2", R::NotPresented},
      {"IfcRectangularTrimmedSurface", "Usense", R::Listed},
      {"IfcRectangularTrimmedSurface", "Vsense", R::Text, {"false"}},
      {"IfcRectangularTrimmedSurface", "Vsense", R::NotEnumerated},
      // Surface curves, seam and intersection curves answer the enumeration of their base
      {"IfcSurfaceCurve", "MasterRepresentation", R::Listed},
      {"IfcSurfaceCurve", "MasterRepresentation", R::Required},
      {"IfcSurfaceCurve", "MasterRepresentation", R::Enumerated, representations},
      {"IfcSurfaceCurve", "MasterRepresentation", R::Text, {"PCURVE_S2"}},
      {"IfcSurfaceCurve", "Curve3D", R::EmptyReadsEntity},
      {"IfcSurfaceCurve", "Curve3D", R::ReportedNoText},
      {"IfcSurfaceCurve", "AssociatedGeometry", R::NotListed},
      {"IfcSurfaceCurve", "AssociatedGeometry", R::Required},
      {"IfcSurfaceCurve", "AssociatedGeometry", R::EmptyReadsList},
      {"IfcSurfaceCurve", "AssociatedGeometry", R::ReportedNoText},
      {"IfcSeamCurve", "MasterRepresentation", R::Enumerated, representations},
      {"IfcSeamCurve", "Curve3D", R::NotEnumerated},
      {"IfcIntersectionCurve", "MasterRepresentation", R::Enumerated, representations},
      {"IfcIntersectionCurve", "MasterRepresentation", R::Listed},
      {"IfcPcurve", "BasisSurface", R::Required},
      {"IfcPcurve", "BasisSurface", R::EmptyReadsEntity},
      {"IfcPcurve", "ReferenceCurve", R::NotListed},
      {"IfcPcurve", "ReferenceCurve", R::NotEnumerated},
      // Composite curves on surfaces and boundary curves are composite curves
      {"IfcCompositeCurveOnSurface", "Segments", R::NotListed},
      {"IfcCompositeCurveOnSurface", "SelfIntersect", R::Listed},
      {"IfcBoundaryCurve", "Segments", R::EmptyReadsList},
      {"IfcOuterBoundaryCurve", "SelfIntersect", R::Required},
  };
  return cases;
}

}  // namespace

TEST(GeometrySurfaceDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// Names are matched exactly; a class without the attribute answers neutrally,
// so the rows above are not satisfied by accident of an unknown name.
TEST(GeometrySurfaceDepartures, UnknownAndMiscasedNamesAnswerNeutrally) {
  struct Case {
    char const* ifcName;
    char const* attribute;
  };
  for (auto const& c : {Case{"IfcSphericalSurface", "radius"}, Case{"IfcPlane", "Radius"},
                        Case{"IfcRectangularTrimmedSurface", "Position"}, Case{"IfcPcurve", "MasterRepresentation"},
                        Case{"IfcCurveBoundedPlane", "Boundaries"}}) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    checkRule({c.ifcName, c.attribute, Rule::Unknown});
    // A text with a number is refused as well.
    EXPECT_FALSE(make(c.ifcName)->setAttributeFromString(c.attribute, "1.0"));
  }
}

// The listed value attributes come after those of the bases, in schema order;
// classes without value attributes of their own list what their base lists.
TEST(GeometrySurfaceDepartures, ListedValueAttributesFollowTheBasesInSchemaOrder) {
  std::vector<std::string> const base = listed(*make("IfcPlane"));
  auto const with = [&](std::vector<std::string> const& own) {
    std::vector<std::string> all = base;
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  expectListedInOrder({
      {"IfcCylindricalSurface", with({"Radius"})},
      {"IfcSphericalSurface", with({"Radius"})},
      {"IfcToroidalSurface", with({"MajorRadius", "MinorRadius"})},
      {"IfcCurveBoundedPlane", base},
      {"IfcCurveBoundedSurface", with({"ImplicitOuter"})},
      {"IfcSurfaceOfRevolution", base},
      {"IfcSurfaceOfLinearExtrusion", with({"Depth"})},
      {"IfcRectangularTrimmedSurface", with({"U1", "V1", "U2", "V2", "Usense", "Vsense"})},
  });
  // A seam curve and an intersection curve list exactly what a surface curve lists.
  EXPECT_EQ(listed(*make("IfcSeamCurve")), listed(*make("IfcSurfaceCurve")));
  EXPECT_EQ(listed(*make("IfcIntersectionCurve")), listed(*make("IfcSurfaceCurve")));
  EXPECT_EQ(listed(*make("IfcBoundaryCurve")), listed(*make("IfcCompositeCurve")));
}
