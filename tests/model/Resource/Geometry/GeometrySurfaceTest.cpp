// Surfaces and curves on surfaces: writes that narrow a reference to its
// class, refused writes that change nothing, empty references that are
// absent, the order and copies of surfaces, and the curve-on-surface select.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KxCopySettings.h"
#include "DepartureRules.h"
#include "KxFactory.h"
#include "Property.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxBoundaryCurve.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCompositeCurveOnSurface.h"
#include "Resource/Geometry/KxCurveBoundedPlane.h"
#include "Resource/Geometry/KxCurveBoundedSurface.h"
#include "Resource/Geometry/KxCurveOnSurface.h"
#include "Resource/Geometry/KxCylindricalSurface.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxIntersectionCurve.h"
#include "Resource/Geometry/KxOuterBoundaryCurve.h"
#include "Resource/Geometry/KxPcurve.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxPreferredSurfaceCurveRepresentation.h"
#include "Resource/Geometry/KxRectangularTrimmedSurface.h"
#include "Resource/Geometry/KxSeamCurve.h"
#include "Resource/Geometry/KxSphericalSurface.h"
#include "Resource/Geometry/KxSurfaceCurve.h"
#include "Resource/Geometry/KxSurfaceOfLinearExtrusion.h"
#include "Resource/Geometry/KxSurfaceOfRevolution.h"
#include "Resource/Geometry/KxToroidalSurface.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Exception.h"
#include "zol/Core/Math/Vector.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using details::Unset;
using zol::assert::ScopedRecorder;

namespace {

using testsupport::entities;
using testsupport::entity;
using testsupport::make;
using departures::visited;


}  // namespace

// --- Typed writes -----------------------------------------------------------------

// A reference takes an object of its class (or a subclass) and refuses any
// other: the write answers false and the attribute keeps what it held.
TEST(GeometrySurfaceValues, ReferencesTakeTheirClassAndRefuseOthersUnchanged) {
  // Each row names the class that owns the attribute and the class of the object offered to it.
  // Both are made fresh for the row, so no write carries over into the next one.
  struct Case {
    char const* ifcName;
    char const* attribute;
    char const* offered;
    bool taken;
  };
  // Several rows come in pairs that offer a fitting and a foreign class to one attribute.
  // IfcCurveBoundedPlane.BasisSurface refuses an IfcCylindricalSurface, while
  // IfcCurveBoundedSurface.BasisSurface takes one: the limit belongs to the attribute, and being a
  // surface is not enough.
  for (auto const& c : {
           Case{"IfcCylindricalSurface", "Position", "IfcAxis2Placement3D", true},
           Case{"IfcCylindricalSurface", "Position", "IfcAxis2Placement2D", false},
           Case{"IfcCurveBoundedPlane", "BasisSurface", "IfcPlane", true},
           Case{"IfcCurveBoundedPlane", "BasisSurface", "IfcCylindricalSurface", false},
           Case{"IfcCurveBoundedPlane", "OuterBoundary", "IfcBoundaryCurve", true},
           Case{"IfcCurveBoundedPlane", "OuterBoundary", "IfcPlane", false},
           Case{"IfcCurveBoundedSurface", "BasisSurface", "IfcCylindricalSurface", true},
           Case{"IfcCurveBoundedSurface", "BasisSurface", "IfcPcurve", false},
           Case{"IfcRectangularTrimmedSurface", "BasisSurface", "IfcPlane", true},
           Case{"IfcRectangularTrimmedSurface", "BasisSurface", "IfcPcurve", false},
           Case{"IfcSurfaceOfRevolution", "SweptCurve", "IfcArbitraryClosedProfileDef", true},
           Case{"IfcSurfaceOfRevolution", "SweptCurve", "IfcCartesianPoint", false},
           Case{"IfcSurfaceOfRevolution", "Position", "IfcAxis2Placement2D", false},
           Case{"IfcSurfaceOfRevolution", "AxisPosition", "IfcAxis1Placement", true},
           Case{"IfcSurfaceOfLinearExtrusion", "ExtrudedDirection", "IfcDirection", true},
           Case{"IfcSurfaceOfLinearExtrusion", "ExtrudedDirection", "IfcCartesianPoint", false},
           Case{"IfcSurfaceCurve", "Curve3D", "IfcPolyline", true},
           Case{"IfcSeamCurve", "Curve3D", "IfcPlane", false},
           Case{"IfcPcurve", "BasisSurface", "IfcToroidalSurface", true},
           Case{"IfcPcurve", "ReferenceCurve", "IfcIntersectionCurve", true},
           Case{"IfcPcurve", "ReferenceCurve", "IfcSphericalSurface", false},
       }) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " <- " + c.offered);
    auto const object = make(c.ifcName);
    auto const offered = make(c.offered);
    // A factory name that yields no object must end the test here, because the lines below
    // dereference both pointers.
    ASSERT_TRUE(object && offered);
    // The value is read and not assumed, since an empty reference does not read the same
    // everywhere: an optional one such as IfcSurfaceOfRevolution.Position reads as unset, a
    // required one as an entity value holding nothing.
    LocalValue const before = object->getLocalValue(c.attribute);
    EXPECT_EQ(object->setLocalValue(entity(offered), c.attribute), c.taken);
    LocalValue const after = object->getLocalValue(c.attribute);
    if (c.taken) {
      ASSERT_EQ(after.index(), LocalValue::EntityIndex);
      // The very pointer that was offered must come back, so the attribute shares the object and
      // does not store a copy of it.
      EXPECT_EQ(after.get<std::shared_ptr<KxBase>>(), offered);
    } else {
      EXPECT_TRUE(after == before);
    }
  }
}

// Each attribute takes only its own kind of value; a refused value, unset
// included for a required attribute, leaves the attribute as it was.
TEST(GeometrySurfaceValues, OnlyTheAttributesKindIsTaken) {
  struct Case {
    char const* ifcName;
    char const* attribute;
    // The kind is fixed by the argument the row constructs the value from, so 1.0, true and the
    // text "1.0" are three different kinds here.
    LocalValue value;
    bool taken;
  };
  // No kind is converted into another: the integer 3 is refused for a radius, the text "1.0" for a
  // number and 1.0 for a boolean. The accepted radius of 0.0 shows that a value of the right kind
  // is not held to a positive range by this write.
  std::vector<Case> const cases = {
      {"IfcSphericalSurface", "Radius", LocalValue(Unset{}), false},
      {"IfcSphericalSurface", "Radius", LocalValue(std::int64_t{3}), false},
      {"IfcSphericalSurface", "Radius", LocalValue(0.0), true},
      {"IfcToroidalSurface", "MajorRadius", LocalValue(std::string("1.0")), false},
      {"IfcRectangularTrimmedSurface", "U1", LocalValue(true), false},
      {"IfcRectangularTrimmedSurface", "Vsense", LocalValue(1.0), false},
      {"IfcRectangularTrimmedSurface", "Vsense", LocalValue(true), true},
      {"IfcCurveBoundedSurface", "ImplicitOuter", LocalValue(Unset{}), false},
      {"IfcSurfaceOfLinearExtrusion", "ExtrudedDirection", LocalValue(Unset{}), false},
      {"IfcSurfaceOfRevolution", "AxisPosition", LocalValue(Unset{}), false},
      {"IfcSurfaceOfRevolution", "Position", LocalValue(Unset{}), true},  // the one optional reference
      {"IfcCylindricalSurface", "Position", LocalValue(Unset{}), false},
      {"IfcCurveBoundedPlane", "InnerBoundaries", LocalValue(Unset{}), false},
      {"IfcSurfaceCurve", "MasterRepresentation", LocalValue(std::string("CURVE3D")), true},
      // A name that matches no enumerator is refused, not taken as the last one.
      {"IfcSurfaceCurve", "MasterRepresentation", LocalValue(std::string("SURFACE")), false},
      {"IfcSeamCurve", "MasterRepresentation", LocalValue(std::string("pcurve_s1")), false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    // Start from a value that differs from the fresh one, so that a refused
    // write cannot pass by writing the default.
    if (std::string(c.attribute) == "MasterRepresentation")
      ASSERT_TRUE(object->setLocalValue(LocalValue(std::string("PCURVE_S1")), c.attribute));
    // This read comes after the setup write above. For the MasterRepresentation rows it therefore
    // holds PCURVE_S1, while a fresh object reads PCURVE_S2, and a refused "SURFACE" has to leave
    // PCURVE_S1 standing.
    LocalValue const before = object->getLocalValue(c.attribute);
    EXPECT_EQ(object->setLocalValue(c.value, c.attribute), c.taken);
    // There are three outcomes to tell apart: a refused write is compared with the earlier value,
    // a taken one with the value written, and a taken unset by its kind alone.
    if (!c.taken) EXPECT_TRUE(object->getLocalValue(c.attribute) == before);
    else if (c.value.index() != LocalValue::UnsetIndex) EXPECT_TRUE(object->getLocalValue(c.attribute) == c.value);
    else EXPECT_EQ(object->getLocalValue(c.attribute).index(), LocalValue::UnsetIndex);
  }
}

// Reading from text: numbers by the C reading, booleans and enumerators only
// by their exact words; a refused text leaves the attribute as it was.
TEST(GeometrySurfaceValues, TextReadsTakeExactWordsAndRefusalsChangeNothing) {
  struct Case {
    char const* ifcName;
    char const* attribute;
    char const* text;
    std::optional<std::string> after;  // the text read back; none: refused, unchanged
  };
  // Accepted numbers are read back with six decimals, so "1" returns as "1.000000". The row with
  // "-1" shows that the sign is not checked, and an empty text counts as no number instead of
  // zero. For booleans neither "TRUE" nor "1" stands in for "true".
  for (auto const& c : {
           Case{"IfcSphericalSurface", "Radius", "2.5", "2.500000"},
           Case{"IfcSphericalSurface", "Radius", "-1", "-1.000000"},
           Case{"IfcToroidalSurface", "MinorRadius", "abc", std::nullopt},
           Case{"IfcCylindricalSurface", "Radius", "", std::nullopt},
           Case{"IfcSurfaceOfLinearExtrusion", "Depth", "1", "1.000000"},
           Case{"IfcRectangularTrimmedSurface", "V2", "0.25", "0.250000"},
           Case{"IfcRectangularTrimmedSurface", "Usense", "true", "true"},
           Case{"IfcRectangularTrimmedSurface", "Usense", "TRUE", std::nullopt},
           Case{"IfcCurveBoundedSurface", "ImplicitOuter", "TRUE", std::nullopt},
           Case{"IfcCurveBoundedSurface", "ImplicitOuter", "1", std::nullopt},
           Case{"IfcSurfaceCurve", "MasterRepresentation", "PCURVE_S1", "PCURVE_S1"},
           Case{"IfcIntersectionCurve", "MasterRepresentation", "pcurve_s1", std::nullopt},
           Case{"IfcSeamCurve", "MasterRepresentation", "SURFACE", std::nullopt},
       }) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " <- '" + c.text + "'");
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    auto const before = object->getAttributeAsString(c.attribute);
    // A text must exist beforehand. Without this check an attribute that has no text form could
    // pass the refused rows by comparing none with none.
    ASSERT_TRUE(before);
    // The recorder starts after the object is made and first read, so it sees just the write and
    // the read back. A refused text is an ordinary false answer and must not raise an assertion
    // report.
    ScopedRecorder recorder;
    EXPECT_EQ(object->setAttributeFromString(c.attribute, c.text), c.after.has_value());
    // When the row expects a refusal, the text read before the write is the expected text as well.
    EXPECT_EQ(object->getAttributeAsString(c.attribute), c.after ? c.after : before);
    EXPECT_TRUE(recorder.reports().empty());
  }
}

// Listing properties names the object through its owner: an object without
// one is refused at its first listed attribute, a class with none lists nothing.
TEST(GeometrySurfaceValues, ListingNeedsAnOwnerOnlyForListedAttributes) {
  // The sphere lives on the stack and no shared_ptr owns it. Listing its Radius needs a shared
  // pointer to the object, and that request throws std::bad_weak_ptr.
  KxSphericalSurface sphere;
  EXPECT_THROW(sphere.getLocalProperties(), std::bad_weak_ptr);
  // This plane has no owner either, but with no listed attribute the owner is never asked for, so
  // the call returns an empty list and does not throw.
  KxPlane plane;
  EXPECT_TRUE(plane.getLocalProperties().empty());
  // Creating the torus through make_shared gives it the owner the sphere lacked. Its two
  // properties are MajorRadius at index 0 and MinorRadius at index 1, and each checked property
  // refers back to that owner.
  auto const owned = std::make_shared<KxToroidalSurface>();
  auto const properties = owned->getLocalProperties();
  ASSERT_EQ(properties.size(), 2u);
  EXPECT_EQ(properties[1]->id.name, "MinorRadius");
  EXPECT_EQ(properties[1]->owner, owned);
}

// --- Lists of references -------------------------------------------------------------

// A list is converted whole before it replaces the old one: one element of a
// foreign class or kind refuses the whole list.
TEST(GeometrySurfaceLists, AListIsTakenWholeOrNotAtAll) {
  // These objects are shared by the rows below, while the object that receives the list is made
  // anew for each row.
  auto const outer = make("IfcOuterBoundaryCurve");
  auto const boundary = make("IfcBoundaryCurve");
  auto const polyline = make("IfcPolyline");
  auto const pcurve = make("IfcPcurve");
  struct Case {
    char const* ifcName;
    char const* attribute;
    LocalValue value;
    std::size_t storedCount;  // after the write; 1 is the list set up first
    bool taken;
  };
  // The fitting polyline comes first and the number second, so the refusal has to come after one
  // element has already been converted.
  LocalValue::List withDouble;
  withDouble.emplace_back(polyline);
  withDouble.emplace_back(2.0);
  // Boundaries takes boundary curves and refuses the more general IfcCompositeCurveOnSurface,
  // whereas InnerBoundaries also takes a polyline. A repeated object counts each time, so outer,
  // boundary, outer stores 3 elements. An empty list is a valid value that replaces the old one,
  // and a single entity is not wrapped into a list.
  std::vector<Case> const cases = {
      {"IfcCurveBoundedSurface", "Boundaries", entities({outer, boundary, outer}), 3, true},
      {"IfcCurveBoundedSurface", "Boundaries", entities({outer, polyline}), 1, false},
      {"IfcCurveBoundedSurface", "Boundaries", entities({make("IfcCompositeCurveOnSurface")}), 1, false},
      {"IfcCurveBoundedSurface", "Boundaries", entities({}), 0, true},
      {"IfcCurveBoundedPlane", "InnerBoundaries", entities({polyline, boundary}), 2, true},
      {"IfcCurveBoundedPlane", "InnerBoundaries", LocalValue(withDouble), 1, false},
      {"IfcCurveBoundedPlane", "InnerBoundaries", entity(polyline), 1, false},
      {"IfcSurfaceCurve", "AssociatedGeometry", entities({pcurve, make("IfcPlane")}), 1, false},
      {"IfcSurfaceCurve", "AssociatedGeometry", entities({pcurve, pcurve, pcurve}), 3, true},  // no bound kept
      {"IfcIntersectionCurve", "AssociatedGeometry", entities({}), 0, true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    std::string const attribute = c.attribute;
    // The starting list needs an element that the attribute accepts: a pcurve for
    // AssociatedGeometry, a boundary curve for Boundaries, and a polyline for the remaining
    // attribute, InnerBoundaries.
    auto const first = attribute == "AssociatedGeometry" ? pcurve : attribute == "Boundaries" ? outer : polyline;
    // Starting with one element makes both directions visible: a taken empty list must bring the
    // count from 1 to 0, and a refused list must leave it at 1.
    ASSERT_TRUE(object->setLocalValue(entities({first}), attribute));
    LocalValue const before = object->getLocalValue(attribute);
    EXPECT_EQ(object->setLocalValue(c.value, attribute), c.taken);
    LocalValue const after = object->getLocalValue(attribute);
    // The kind is required for every row, because a list without elements still reads as a list
    // and not as unset.
    ASSERT_EQ(after.index(), LocalValue::ListIndex);
    EXPECT_EQ(after.get<LocalValue::List>().size(), c.storedCount);
    if (!c.taken) EXPECT_TRUE(after == before);
  }
}

// An empty element is kept in its place, read as an empty entity value, left
// out of traversal, kept empty by copies and ordered before a set element.
TEST(GeometrySurfaceLists, EmptyElementsAreAbsentButKeepTheirPlace) {
  auto const outer = std::make_shared<KxOuterBoundaryCurve>();
  auto const surface = std::make_shared<KxCurveBoundedSurface>();
  // The null element goes in through the generic write, so this also shows that converting a list
  // does not treat an empty reference as a foreign class.
  ASSERT_TRUE(surface->setLocalValue(entities({outer, nullptr}), "Boundaries"));
  ASSERT_EQ(surface->Boundaries().size(), 2u);
  EXPECT_EQ(surface->Boundaries()[1], nullptr);

  LocalValue const value = surface->getLocalValue("Boundaries");
  ASSERT_EQ(value.get<LocalValue::List>().size(), 2u);
  // The element is an entity value whose pointer is null. Code that walks such a list must test
  // the pointer and cannot rely on the kind alone.
  EXPECT_EQ(value.get<LocalValue::List>()[1].get<std::shared_ptr<KxBase>>(), nullptr);

  using Seen = std::vector<std::pair<KxBase const*, std::string>>;
  // Two elements are stored but one visit is expected: the callback is not run for the empty
  // place.
  EXPECT_EQ(visited(*surface, true), (Seen{{outer.get(), "Boundaries"}}));

  // deepCopy returns a pointer to a base class. The static cast holds because the copy has the
  // same class as the object it was made from.
  auto const copy = std::static_pointer_cast<KxCurveBoundedSurface>(surface->deepCopy());
  ASSERT_EQ(copy->Boundaries().size(), 2u);
  ASSERT_TRUE(copy->Boundaries()[0]);
  // The set element has to be a new object. If the pointers were equal, the copy would still share
  // its boundary with the original.
  EXPECT_NE(copy->Boundaries()[0], outer);
  EXPECT_EQ(copy->Boundaries()[1], nullptr);

  // Both surfaces hold the same two entries in opposite order, so the list lengths are equal and
  // the first place decides: nothing on this side, the outer curve on the other.
  KxCurveBoundedSurface emptyFirst;
  emptyFirst.setBoundaries({nullptr, outer});
  EXPECT_TRUE(emptyFirst < *surface);
  EXPECT_FALSE(*surface < emptyFirst);
}

// --- Order, copies and traversal -------------------------------------------------------

TEST(GeometrySurfaceOrder, AttributesDecideInSchemaOrderAfterTheBase) {
  // The blocks below give these same objects to both sides of a comparison. A shared reference
  // compares equal, which leaves the decision to the attribute under test.
  auto const placement = std::make_shared<KxAxis2Placement3D>();
  auto const profile = std::make_shared<resource::profile::KxArbitraryClosedProfileDef>();
  auto const direction = std::make_shared<KxDirection>();
  auto const small = std::make_shared<KxPolyline>();
  auto const large = std::make_shared<KxPolyline>();
  large->setPoints(std::vector<zol::math::_3d::Point>{{0, 0, 0}, {1, 0, 0}}, false);
  // Later blocks rely on this order of the two polylines, one without points and one with two, so
  // it is established before anything is built on it.
  ASSERT_TRUE(*small < *large);

  {  // one inner boundary after none, whatever the curves
    // The outer boundaries are the same object, so the inner lists decide, with 0 elements against
    // 1.
    KxCurveBoundedPlane none, one;
    none.setOuterBoundary(large);
    one.setOuterBoundary(large);
    one.setInnerBoundaries({small});
    EXPECT_TRUE(none < one);
    EXPECT_FALSE(one < none);
  }
  {  // radius decides between equal positions; skipping it makes them equal
    KxSphericalSurface a, b;
    a.setPosition(placement);
    b.setPosition(placement);
    a.setRadius(1.0);
    b.setRadius(2.0);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    // With the radius left out, the shared position is all that remains, so neither sphere comes
    // before the other. The empty predicate in the last check skips nothing and gives the ordinary
    // order again.
    SkipPredicate const skipRadius = departures::skipping("Radius");
    EXPECT_FALSE(a.isLessThanSkipAttributesImpl(b, skipRadius));
    EXPECT_FALSE(b.isLessThanSkipAttributesImpl(a, skipRadius));
    EXPECT_TRUE(a.isLessThanSkipAttributesImpl(b, {}));
  }
  {  // an empty position before a set one decides before the radius
    // The radii point the other way on purpose of the check: 5.0 here against the fresh 0.0 of the
    // placed sphere. If the radius were compared first, the unplaced sphere would come second.
    KxSphericalSurface unplaced, placed;
    unplaced.setRadius(5.0);
    placed.setPosition(placement);
    EXPECT_TRUE(unplaced < placed);
  }
  {  // major radius before minor radius
    // The pairs are 1.0 and 9.0 against 2.0 and the fresh 0.0. Comparing the minor radius first
    // would reverse the result.
    KxToroidalSurface a, b;
    a.setMajorRadius(1.0);
    a.setMinorRadius(9.0);
    b.setMajorRadius(2.0);
    EXPECT_TRUE(a < b);
  }
  {  // the senses last, false first
    // Two fresh surfaces differ in nothing until Vsense is set, so that one flag decides the first
    // comparison.
    KxRectangularTrimmedSurface a, b;
    b.setVsense(true);
    EXPECT_TRUE(a < b);
    // U1 is now 1.0 against 0.0, which puts this surface later although its Vsense is still false.
    a.setU1(1.0);
    EXPECT_FALSE(a < b);  // U1 decides before Vsense
  }
  {  // linear extrusions with the same profile, position and direction order by depth
    KxSurfaceOfLinearExtrusion a, b;
    // Depth is compared after the profile, position and direction, so all three must be equal on
    // both sides for 1.0 against 2.0 to matter.
    for (auto* s : {&a, &b}) {
      s->setSweptCurve(profile);
      s->setPosition(placement);
      s->setExtrudedDirection(direction);
    }
    a.setDepth(2.0);
    b.setDepth(1.0);
    EXPECT_TRUE(b < a);
  }
  {  // pcurves on the same surface order by their reference curves
    auto const plane = std::make_shared<KxPlane>();
    // The basis surface is compared before the reference curve. Sharing one plane lets the order
    // of the small and large polylines show through.
    KxPcurve a, b;
    a.setBasisSurface(plane);
    b.setBasisSurface(plane);
    a.setReferenceCurve(large);
    b.setReferenceCurve(small);
    EXPECT_TRUE(b < a);
  }
  {  // boundary curves order as their composite-curve parts: equal parts, neither first
    // Nothing is set on either curve at first, so both directions must answer false. Then one
    // differing attribute of the composite-curve part is enough to order them.
    KxBoundaryCurve a, b;
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    b.setSelfIntersect(zol::LogicalValue::True);
    EXPECT_TRUE(a < b);
  }
}

// A deep copy has to give every set reference a new object, keep plain values, and still rank
// equal to its original, since the order compares contents and not addresses.
TEST(GeometrySurfaceCopy, ReferencesAreCopiedOnceAndValuesTakenOver) {
  auto const plane = std::make_shared<KxPlane>();
  // The placement adds a second level below the trimmed surface, so the test also catches a copy
  // that stops at the directly referenced plane.
  plane->setPosition(std::make_shared<KxAxis2Placement3D>());
  auto const trimmed = std::make_shared<KxRectangularTrimmedSurface>();
  trimmed->setBasisSurface(plane);
  trimmed->setU1(0.5);
  trimmed->setV2(-1.5);
  trimmed->setUsense(true);

  auto const copy = std::static_pointer_cast<KxRectangularTrimmedSurface>(trimmed->deepCopy());
  ASSERT_TRUE(copy->BasisSurface());
  EXPECT_NE(copy->BasisSurface(), plane);
  // BasisSurface can hold surfaces of several classes, so the copy is cast down to reach Position.
  // The original is a plane, hence its copy is one too.
  auto const copiedPlane = std::static_pointer_cast<KxPlane>(copy->BasisSurface());
  ASSERT_TRUE(copiedPlane->Position());
  EXPECT_NE(copiedPlane->Position(), plane->Position());
  EXPECT_EQ(copy->U1(), 0.5);
  EXPECT_EQ(copy->V2(), -1.5);
  EXPECT_TRUE(copy->Usense());
  // Checking both directions is what shows equality under an order that offers only less-than.
  EXPECT_FALSE(*copy < *trimmed);
  EXPECT_FALSE(*trimmed < *copy);

  // A surface curve whose pcurve list names one pcurve twice gets one copy, twice.
  auto const pcurve = std::make_shared<KxPcurve>();
  auto const curve = std::make_shared<KxSeamCurve>();
  // The null in the third place must survive as well, so that the copied list keeps its length of
  // 3 and its positions.
  curve->setAssociatedGeometry({pcurve, pcurve, nullptr});
  // CURVE3D differs from the PCURVE_S2 of a fresh object, so a copy that left the value out would
  // be noticed.
  curve->setMasterRepresentation(KxPreferredSurfaceCurveRepresentation::CURVE3D);
  auto const curveCopy = std::static_pointer_cast<KxSeamCurve>(curve->deepCopy());
  ASSERT_EQ(curveCopy->AssociatedGeometry().size(), 3u);
  EXPECT_NE(curveCopy->AssociatedGeometry()[0], pcurve);
  // Equality of the first two elements shows that one copy is reused within a single deepCopy.
  // Making one copy for each mention would break the sharing that the original had.
  EXPECT_EQ(curveCopy->AssociatedGeometry()[0], curveCopy->AssociatedGeometry()[1]);
  EXPECT_EQ(curveCopy->AssociatedGeometry()[2], nullptr);
  EXPECT_EQ(curveCopy->MasterRepresentation().value(), KxPreferredSurfaceCurveRepresentation::CURVE3D);
}

// Visits follow the schema order of the attributes and skip empty references. Each expected entry
// pairs the object reached with the name of the attribute that led to it.
TEST(GeometrySurfaceTraversal, SetReferencesAreVisitedInSchemaOrder) {
  using Seen = std::vector<std::pair<KxBase const*, std::string>>;
  auto const profile = std::make_shared<resource::profile::KxArbitraryClosedProfileDef>();
  auto const placement = std::make_shared<KxAxis2Placement3D>();
  auto const axis = std::make_shared<KxAxis1Placement>();
  KxSurfaceOfRevolution revolution;
  // The axis is set before the swept curve, the reverse of the expected visits, so the result
  // cannot come from the order of the setter calls.
  revolution.setAxisPosition(axis);
  revolution.setSweptCurve(profile);
  EXPECT_EQ(visited(revolution, true), (Seen{{profile.get(), "SweptCurve"}, {axis.get(), "AxisPosition"}}));
  // Once the optional position is set, it appears between the two others and not at the end.
  revolution.setPosition(placement);
  EXPECT_EQ(visited(revolution, true),
            (Seen{{profile.get(), "SweptCurve"}, {placement.get(), "Position"}, {axis.get(), "AxisPosition"}}));

  auto const plane = std::make_shared<KxPlane>();
  auto const outer = std::make_shared<KxPolyline>();
  auto const inner = std::make_shared<KxPolyline>();
  KxCurveBoundedPlane bounded;
  // The same inner curve is listed twice around an empty place. Traversal reports it twice, so a
  // caller that wants each object once has to filter repeats itself.
  bounded.setInnerBoundaries({inner, nullptr, inner});
  bounded.setBasisSurface(plane);
  bounded.setOuterBoundary(outer);
  EXPECT_EQ(visited(bounded, true), (Seen{{plane.get(), "BasisSurface"},
                                    {outer.get(), "OuterBoundary"},
                                    {inner.get(), "InnerBoundaries"},
                                    {inner.get(), "InnerBoundaries"}}));

  auto const curve3d = std::make_shared<KxPolyline>();
  auto const pcurve = std::make_shared<KxPcurve>();
  KxIntersectionCurve intersection;
  // The empty element comes first here, and it must be passed over without ending the walk through
  // the list.
  intersection.setAssociatedGeometry({nullptr, pcurve});
  EXPECT_EQ(visited(intersection, true), (Seen{{pcurve.get(), "AssociatedGeometry"}}));
  intersection.setCurve3D(curve3d);
  EXPECT_EQ(visited(intersection, true), (Seen{{curve3d.get(), "Curve3D"}, {pcurve.get(), "AssociatedGeometry"}}));

  // Both references of a fresh pcurve are required, yet they are empty and so produce no visit.
  KxPcurve empty;
  EXPECT_TRUE(visited(empty, true).empty());
}

// --- The preferred representation of a surface curve ------------------------------

TEST(GeometrySurfaceCurveRepresentation, NamesAreExactAndInOrder) {
  using Representation = KxPreferredSurfaceCurveRepresentation;
  EXPECT_EQ(Representation::enumNames(), (std::vector<std::string>{"CURVE3D", "PCURVE_S1", "PCURVE_S2"}));
  EXPECT_EQ(Representation::enumFromName("PCURVE_S1"), Representation::PCURVE_S1);
  EXPECT_EQ(Representation::enumFromName("pcurve_s1"), std::nullopt);
  // A null name is a permitted argument and answers none, just like a name that matches nothing.
  EXPECT_EQ(Representation::enumFromName(nullptr), std::nullopt);
  // A default-constructed value is the last enumerator. That is why the read below starts from
  // CURVE3D, where a fall back to the default would show.
  EXPECT_EQ(Representation().value(), Representation::PCURVE_S2);

  Representation value(Representation::CURVE3D);
  // The target is passed by reference and must be written only after the name has matched.
  EXPECT_FALSE(Representation::setFromString(value, "SURFACE"));
  EXPECT_EQ(value.value(), Representation::CURVE3D);
  EXPECT_TRUE(Representation::setFromString(value, "PCURVE_S1"));
  EXPECT_EQ(value.value(), Representation::PCURVE_S1);
}

// --- The curve-on-surface select -----------------------------------------------------

TEST(GeometryCurveOnSurface, NamesAreExact) {
  using T = KxCurveOnSurface::Types;
  // The select uses names without the Ifc prefix, and NotSet is a name like the others. Case and
  // surrounding blanks count, so "Pcurve " with a trailing space matches nothing.
  EXPECT_EQ(KxCurveOnSurface::enumFromName("Pcurve"), T::Pcurve);
  EXPECT_EQ(KxCurveOnSurface::enumFromName("NotSet"), T::NotSet);
  EXPECT_EQ(KxCurveOnSurface::enumFromName("pcurve"), std::nullopt);
  EXPECT_EQ(KxCurveOnSurface::enumFromName("Pcurve "), std::nullopt);
  EXPECT_EQ(KxCurveOnSurface::enumFromName(nullptr), std::nullopt);
  // The reverse lookup returns a C string, so the characters are compared here and not the
  // addresses.
  EXPECT_STREQ(KxCurveOnSurface::nameFromEnum(T::Pcurve), "Pcurve");
  EXPECT_STREQ(KxCurveOnSurface::nameFromEnum(T::NotSet), "NotSet");
  EXPECT_STREQ(KxCurveOnSurface::nameFromEnum(T::CompositeCurveOnSurface), "CompositeCurveOnSurface");
}

// An object picks the alternative of its class; anything else, an empty
// object included, is refused and the select keeps what it held.
TEST(GeometryCurveOnSurface, ValuesPickTheAlternativeOfTheirClass) {
  using T = KxCurveOnSurface::Types;
  auto const held = std::make_shared<KxPcurve>();
  struct Case {
    char const* name;
    LocalValue value;
    std::optional<T> type;  // none: refused
  };
  // Subclasses pick the alternative of their base: boundary curves count as composite curves on
  // surface, and seam and intersection curves as surface curves. The reverse does not hold, so a
  // plain IfcCompositeCurve is refused.
  std::vector<Case> const cases = {
      {"boundary curve", entity(make("IfcBoundaryCurve")), T::CompositeCurveOnSurface},
      {"outer boundary curve", entity(make("IfcOuterBoundaryCurve")), T::CompositeCurveOnSurface},
      {"composite curve on surface", entity(make("IfcCompositeCurveOnSurface")), T::CompositeCurveOnSurface},
      {"pcurve", entity(make("IfcPcurve")), T::Pcurve},
      {"intersection curve", entity(make("IfcIntersectionCurve")), T::SurfaceCurve},
      {"seam curve", entity(make("IfcSeamCurve")), T::SurfaceCurve},
      {"polyline", entity(make("IfcPolyline")), std::nullopt},
      {"plain composite curve", entity(make("IfcCompositeCurve")), std::nullopt},
      {"empty object", entity(std::shared_ptr<KxBase>()), std::nullopt},
      {"unset", LocalValue(Unset{}), std::nullopt},
      {"number", LocalValue(1.0), std::nullopt},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a held pcurve, so a refusal can be checked against both a known
    // alternative and a known object.
    KxCurveOnSurface select(held);
    EXPECT_EQ(select.setLocalValue(c.value), c.type.has_value());
    if (c.type) {
      EXPECT_EQ(select.type(), *c.type);
      // getEntity hands out a raw pointer to the object that was written, whichever alternative it
      // landed in.
      EXPECT_EQ(select.getEntity(), c.value.get<std::shared_ptr<KxBase>>().get());
      EXPECT_TRUE(select.getLocalValue() == c.value);  // no type name either way
    } else {
      EXPECT_EQ(select.type(), T::Pcurve);
      EXPECT_EQ(select.Pcurve(), held);
    }
  }
}

// Only setTypeFromString switches the alternative; a text read never takes an
// object, and a refused text leaves the select exactly as it was.
TEST(GeometryCurveOnSurface, TextSwitchesOnlyThroughTheTypeName) {
  using T = KxCurveOnSurface::Types;
  auto const curve = std::make_shared<KxSurfaceCurve>();
  struct Case {
    char const* text;
    // A plain function pointer lets a row choose the read it exercises. The lambdas below convert
    // to it only as long as they capture nothing.
    bool (*read)(KxCurveOnSurface&, std::string const&);
    bool result;
    T type;
  };
  auto const typeRead = [](KxCurveOnSurface& s, std::string const& t) { return s.setTypeFromString(t); };
  auto const fullRead = [](KxCurveOnSurface& s, std::string const& t) { return s.setFromString(t); };
  auto const valueRead = [](KxCurveOnSurface& s, std::string const& t) { return s.setValueOnTypeFromString(t); };
  // The rows with "Pcurve(#5)" and "Pcurve()" name a valid alternative but offer no object that
  // can be taken. The select must remain a surface curve, so a full read may not leave the
  // alternative switched when the value part fails.
  for (auto const& c : {
           Case{"Pcurve", typeRead, true, T::Pcurve},
           Case{"SurfaceCurve", typeRead, true, T::SurfaceCurve},  // also when held: the object is dropped
           Case{"NotSet", typeRead, true, T::NotSet},
           Case{"pcurve", typeRead, false, T::SurfaceCurve},
           Case{"SurfaceCurve(#5)", fullRead, false, T::SurfaceCurve},
           Case{"Pcurve(#5)", fullRead, false, T::SurfaceCurve},
           Case{"Pcurve()", fullRead, false, T::SurfaceCurve},
           Case{"SurfaceCurve", fullRead, false, T::SurfaceCurve},
           Case{"Unknown(1)", fullRead, false, T::SurfaceCurve},
           Case{"#5", valueRead, false, T::SurfaceCurve},
       }) {
    SCOPED_TRACE(c.text);
    KxCurveOnSurface select(curve);
    EXPECT_EQ(c.read(select, c.text), c.result);
    EXPECT_EQ(select.type(), c.type);
    // The type alone does not tell whether the object survived. For "SurfaceCurve" through
    // typeRead the type stays the same but the result is true, so this is false and the object
    // must be gone; for the refused "pcurve" it is true and the curve must still be held.
    bool const keeps = c.type == T::SurfaceCurve && !c.result;
    EXPECT_EQ(select.getEntity(), keeps ? curve.get() : nullptr);
  }
}

TEST(GeometryCurveOnSurface, EmptyAlternativesAreAbsent) {
  // The recorder is declared first so that it covers every read in the test, including the text
  // reads that answer none.
  ScopedRecorder recorder;
  KxCurveOnSurface const unset;
  // Three states are distinguished: no alternative at all, an alternative without an object, and
  // an alternative holding one.
  KxCurveOnSurface const empty(KxCurveOnSurface::Types::Pcurve);
  KxCurveOnSurface const held(std::make_shared<KxPcurve>());
  EXPECT_EQ(unset.getLocalValue().index(), LocalValue::UnsetIndex);
  LocalValue const value = empty.getLocalValue();
  // An empty alternative reads as an entity value with a null pointer, while a select without an
  // alternative reads as unset. Callers can therefore tell the two apart.
  ASSERT_EQ(value.index(), LocalValue::EntityIndex);
  EXPECT_EQ(value.get<std::shared_ptr<KxBase>>(), nullptr);
  EXPECT_EQ(value.typeName(), std::nullopt);
  EXPECT_EQ(empty.getEntity(), nullptr);
  int targets = 0;
  // The callback must not run for the empty alternative, so the counter stays at 0.
  empty.forEachTarget([&](std::shared_ptr<KxBase> const&, zol::object::PropertyId const&) { ++targets; },
                      zol::object::PropertyId("BasisCurve"));
  EXPECT_EQ(targets, 0);
  // Even the select that holds a pcurve has no text form, with either value of the flag.
  for (auto const* select : {&unset, &empty, &held}) {
    EXPECT_EQ(select->getAsString(false), std::nullopt);
    EXPECT_EQ(select->getAsString(true), std::nullopt);
  }
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(GeometryCurveOnSurface, OrderCopiesAndMoves) {
  using T = KxCurveOnSurface::Types;
  auto const small = std::make_shared<KxPcurve>();
  auto const large = std::make_shared<KxPcurve>();
  // One set reference is enough to order the two pcurves, because an empty reference comes before
  // a set one.
  large->setReferenceCurve(std::make_shared<KxPolyline>());
  KxCurveOnSurface const composite(std::make_shared<KxBoundaryCurve>());
  KxCurveOnSurface const emptyPcurve(T::Pcurve);
  KxCurveOnSurface const smallPcurve(small), largePcurve(large);
  KxCurveOnSurface const surfaceCurve(std::make_shared<KxSurfaceCurve>());
  KxCurveOnSurface const notSet;
  // Ascending: alternative first, then an empty object before a held one, then the objects.
  std::vector<KxCurveOnSurface const*> const ascending{&composite, &emptyPcurve, &smallPcurve,
                                                       &largePcurve, &surfaceCurve, &notSet};
  // All 36 ordered pairs are compared, each select with itself included, so both directions and
  // the case of equal operands are covered. NotSet comes after every real alternative.
  for (std::size_t i = 0; i < ascending.size(); ++i)
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      SCOPED_TRACE(std::to_string(i) + " < " + std::to_string(j));
      EXPECT_EQ(*ascending[i] < *ascending[j], i < j);
    }
  // Two separate selects on the same alternative and without an object are equal, so neither comes
  // first.
  EXPECT_FALSE(KxCurveOnSurface(T::Pcurve) < emptyPcurve);

  // The optionals are declared outside the block so that the copies outlive the settings they are
  // made with.
  std::optional<KxCurveOnSurface> copy, emptyCopy;
  {
    KxCopySettings settings;
    copy.emplace(largePcurve, settings);
    emptyCopy.emplace(emptyPcurve, settings);
    // The queue is drained while the settings still exist, before the checks below look inside the
    // copies.
    settings.drainQueue();
  }
  ASSERT_EQ(copy->type(), T::Pcurve);
  ASSERT_TRUE(copy->Pcurve());
  EXPECT_NE(copy->Pcurve(), large);
  ASSERT_TRUE(copy->Pcurve()->ReferenceCurve());
  // The curve behind the copied pcurve must be new as well, so the copy reaches past the object
  // held directly.
  EXPECT_NE(copy->Pcurve()->ReferenceCurve(), large->ReferenceCurve());
  EXPECT_EQ(emptyCopy->type(), T::Pcurve);
  EXPECT_EQ(emptyCopy->getEntity(), nullptr);

  KxCurveOnSurface source(large);
  KxCurveOnSurface moved(std::move(source));
  EXPECT_EQ(moved.Pcurve(), large);
  // Move construction resets its source to NotSet, so reading the source afterwards has a defined
  // answer here.
  EXPECT_EQ(source.type(), T::NotSet);
  // An accessor for an alternative that is not the current one throws and does not return null.
  // Check type() first, or use getEntity when the alternative does not matter.
  EXPECT_THROW(moved.SurfaceCurve(), zol::exception);

  // A move assignment leaves the source on its alternative, holding nothing.
  KxCurveOnSurface target(std::make_shared<KxSurfaceCurve>());
  target = std::move(moved);
  EXPECT_EQ(target.Pcurve(), large);
  // This differs from move construction, which left its source on NotSet: here the alternative
  // stays Pcurve and just the object is gone.
  EXPECT_EQ(moved.type(), T::Pcurve);
  EXPECT_EQ(moved.getEntity(), nullptr);
  // Assigning a default-constructed select is a way to clear one, dropping the alternative
  // together with the object.
  target = KxCurveOnSurface();
  EXPECT_EQ(target.type(), T::NotSet);
}
