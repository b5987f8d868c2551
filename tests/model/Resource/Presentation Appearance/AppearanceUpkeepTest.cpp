// Both ends of the appearance relationships stay in step: styled items and
// their items, colour and texture maps and their face sets, texture maps and
// faces, texture coordinate indices and polygonal faces and maps, textures
// and the styles and coordinates that use them. One table row per
// relationship; every row is taken through linking, linking again,
// re-pointing, a second owner's claim and letting go, with both ends read
// through the generic value interface.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxTessellatedFaceSet.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "Resource/Presentation Appearance/KxIndexedColourMap.h"
#include "Resource/Presentation Appearance/KxIndexedPolygonalTextureMap.h"
#include "Resource/Presentation Appearance/KxIndexedTriangleTextureMap.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Presentation Appearance/KxSurfaceStyle.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleWithTextures.h"
#include "Resource/Presentation Appearance/KxSurfaceTexture.h"
#include "Resource/Presentation Appearance/KxTextureCoordinate.h"
#include "Resource/Presentation Appearance/KxTextureCoordinateIndices.h"
#include "Resource/Presentation Appearance/KxTextureMap.h"
#include "Resource/Topology/KxFace.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace zol::kx::resource::presentationappearance;
using departures::entity;
using departures::listOf;
using departures::make;

namespace {

using Link = std::function<void(KxBase&, std::shared_ptr<KxBase> const&)>;

/// A typed relationship operation called through the base interface.
template <class Owner, class Target>
Link call(void (Owner::*member)(std::shared_ptr<Target>)) {
  return [member](KxBase& owner, std::shared_ptr<KxBase> const& target) {
    (static_cast<Owner&>(owner).*member)(std::dynamic_pointer_cast<Target>(target));
  };
}

/// The objects an attribute names, read as a value: one entity, a list of
/// them, or nothing when it reads unset.
std::vector<KxBase const*> named(KxBase const& object, std::string const& attribute) {
  LocalValue const value = object.getLocalValue(attribute);
  std::vector<KxBase const*> objects;
  if (value.index() == LocalValue::EntityIndex) {
    if (auto const& target = value.get<std::shared_ptr<KxBase>>()) objects.push_back(target.get());
  } else if (value.index() == LocalValue::ListIndex) {
    for (LocalValue const& element : value.get<LocalValue::List>())
      if (element.index() == LocalValue::EntityIndex && element.get<std::shared_ptr<KxBase>>())
        objects.push_back(element.get<std::shared_ptr<KxBase>>().get());
  }
  return objects;
}

using Objects = std::vector<KxBase const*>;

struct LinkCase {
  char const* owner;    // IFC name of the class holding the forward attribute
  char const* forward;  // ... and its name
  char const* target;   // IFC name of the class holding the inverse
  char const* inverse;  // ... and its name
  Link link;            // set, insert or push back
  Link unlink;          // clear or erase
  bool listForward;     // the owner holds a list (else linking again re-points)
  bool singleInverse;   // the target names one owner (else a set of them)
  char const* foreign;  // a class that fits neither end
};

std::vector<LinkCase> const& linkCases() {
  auto const clearItem = [](KxBase& owner, std::shared_ptr<KxBase> const&) { static_cast<KxStyledItem&>(owner).clearItem(); };
  auto const setEmpty = [](Link link) {
    return [link](KxBase& owner, std::shared_ptr<KxBase> const&) { link(owner, nullptr); };
  };
  static std::vector<LinkCase> const cases = {
      {"IfcStyledItem", "Item", "IfcCartesianPoint", "StyledByItem", call(&KxStyledItem::setItem), clearItem, false,
       true, "IfcSurfaceStyle"},
      {"IfcIndexedColourMap", "MappedTo", "IfcTriangulatedFaceSet", "HasColours", call(&KxIndexedColourMap::setMappedTo),
       setEmpty(call(&KxIndexedColourMap::setMappedTo)), false, true, "IfcCartesianPoint"},
      {"IfcIndexedTriangleTextureMap", "MappedTo", "IfcTriangulatedFaceSet", "HasTextures",
       call(&KxIndexedTextureMap::setMappedTo), setEmpty(call(&KxIndexedTextureMap::setMappedTo)), false, false,
       "IfcCartesianPoint"},
      {"IfcIndexedPolygonalTextureMap", "MappedTo", "IfcPolygonalFaceSet", "HasTextures",
       call(&KxIndexedTextureMap::setMappedTo), setEmpty(call(&KxIndexedTextureMap::setMappedTo)), false, false,
       "IfcCartesianPoint"},
      {"IfcTextureMap", "MappedTo", "IfcFace", "HasTextureMaps", call(&KxTextureMap::setMappedTo),
       setEmpty(call(&KxTextureMap::setMappedTo)), false, false, "IfcCartesianPoint"},
      {"IfcTextureCoordinateIndices", "TexCoordsOf", "IfcIndexedPolygonalFace", "HasTexCoords",
       call(&KxTextureCoordinateIndices::setTexCoordsOf), setEmpty(call(&KxTextureCoordinateIndices::setTexCoordsOf)),
       false, true, "IfcCartesianPoint"},
      {"IfcIndexedPolygonalTextureMap", "TexCoordIndices", "IfcTextureCoordinateIndicesWithVoids", "ToTexMap",
       call(&KxIndexedPolygonalTextureMap::insertTexCoordIndices),
       call(&KxIndexedPolygonalTextureMap::eraseTexCoordIndices), true, true, "IfcCartesianPoint"},
      {"IfcSurfaceStyleWithTextures", "Textures", "IfcPixelTexture", "UsedInStyles",
       call(&KxSurfaceStyleWithTextures::pushBackTextures), call(&KxSurfaceStyleWithTextures::eraseTextures), true,
       false, "IfcCartesianPoint"},
      {"IfcTextureMap", "Maps", "IfcImageTexture", "IsMappedBy", call(&KxTextureCoordinate::pushBackMaps),
       call(&KxTextureCoordinate::eraseMaps), true, false, "IfcCartesianPoint"},
      {"IfcTextureCoordinateGenerator", "Maps", "IfcBlobTexture", "IsMappedBy", call(&KxTextureCoordinate::pushBackMaps),
       call(&KxTextureCoordinate::eraseMaps), true, false, "IfcCartesianPoint"},
  };
  return cases;
}

}  // namespace

TEST(AppearanceUpkeep, BothEndsStayInStep) {
  for (LinkCase const& c : linkCases()) {
    SCOPED_TRACE(std::string(c.owner) + "." + c.forward);
    auto const first = make(c.owner);
    auto const second = make(c.owner);
    auto const a = make(c.target);
    auto const b = make(c.target);
    ASSERT_TRUE(first && second && a && b);

    c.link(*first, a);
    c.link(*first, a);  // linking again keeps one entry on the target
    EXPECT_EQ(named(*a, c.inverse), Objects{first.get()});
    ASSERT_FALSE(named(*first, c.forward).empty());
    EXPECT_EQ(named(*first, c.forward).front(), a.get());

    // Linking another target: a single reference lets go of the first.
    c.link(*first, b);
    EXPECT_EQ(named(*b, c.inverse), Objects{first.get()});
    EXPECT_EQ(named(*a, c.inverse), c.listForward ? Objects{first.get()} : Objects{});

    // A second owner claims b: a single inverse names the newest; the first
    // owner letting go then leaves the second owner's link alone.
    c.link(*second, b);
    if (c.singleInverse)
      EXPECT_EQ(named(*b, c.inverse), Objects{second.get()});
    else
      EXPECT_EQ(named(*b, c.inverse).size(), 2u);
    EXPECT_EQ(named(*first, c.forward).back(), b.get());  // the first owner's forward list is not changed
    c.unlink(*first, b);
    EXPECT_EQ(named(*b, c.inverse), Objects{second.get()});
    if (!c.listForward) EXPECT_TRUE(named(*first, c.forward).empty());

    c.unlink(*second, b);
    EXPECT_TRUE(named(*b, c.inverse).empty());
  }
}

TEST(AppearanceUpkeep, ValuesLinkThroughTheSameUpkeepAndForeignObjectsChangeNothing) {
  for (LinkCase const& c : linkCases()) {
    SCOPED_TRACE(std::string(c.owner) + "." + c.forward);
    auto const owner = make(c.owner);
    auto const a = make(c.target);
    auto const b = make(c.target);
    auto const valueOf = [&](std::shared_ptr<KxBase> target) {
      return c.listForward ? listOf({entity(std::move(target))}) : entity(std::move(target));
    };
    ASSERT_TRUE(owner->setLocalValue(valueOf(a), c.forward));
    EXPECT_EQ(named(*a, c.inverse), Objects{owner.get()});
    ASSERT_TRUE(owner->setLocalValue(valueOf(b), c.forward));  // replaces, so a lets go
    EXPECT_TRUE(named(*a, c.inverse).empty());
    EXPECT_EQ(named(*b, c.inverse), Objects{owner.get()});

    // An object of a class that does not fit is refused: both ends as they were.
    EXPECT_FALSE(owner->setLocalValue(valueOf(make(c.foreign)), c.forward));
    EXPECT_EQ(named(*owner, c.forward), Objects{b.get()});
    EXPECT_EQ(named(*b, c.inverse), Objects{owner.get()});
  }
}

TEST(AppearanceUpkeep, AnOwnerWithoutSharedOwnershipThrowsBeforeChangingAnything) {
  auto const item = make("IfcCartesianPoint");
  auto const styled = std::make_shared<KxStyledItem>();
  styled->setItem(std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem>(item));

  KxStyledItem unowned;
  EXPECT_THROW(unowned.setItem(std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem>(item)),
               std::bad_weak_ptr);
  EXPECT_EQ(unowned.Item(), nullptr);
  EXPECT_EQ(named(*item, "StyledByItem"), Objects{styled.get()});

  auto const faces = std::dynamic_pointer_cast<resource::geometricmodel::KxTessellatedFaceSet>(make("IfcTriangulatedFaceSet"));
  KxIndexedColourMap unownedMap;
  EXPECT_THROW(unownedMap.setMappedTo(faces), std::bad_weak_ptr);
  EXPECT_EQ(unownedMap.MappedTo(), nullptr);
  EXPECT_TRUE(named(*faces, "HasColours").empty());
}

TEST(AppearanceUpkeep, StyledItemPresentsItsStylesInOrderAndSkipsEmptyEntries) {
  auto const item = std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem>(make("IfcCartesianPoint"));
  auto const surface = std::dynamic_pointer_cast<KxPresentationStyle>(make("IfcSurfaceStyle"));
  auto const curve = std::dynamic_pointer_cast<KxPresentationStyle>(make("IfcCurveStyle"));
  auto const styled = std::make_shared<KxStyledItem>();
  styled->setStyles({curve, nullptr, surface, surface});
  styled->setItem(item);
  std::vector<KxPresentationStyle const*> presented;
  item->forEachPresentationStyle([&](KxPresentationStyle const& style) { presented.push_back(&style); });
  EXPECT_EQ(presented, (std::vector<KxPresentationStyle const*>{curve.get(), surface.get(), surface.get()}));

  // A list holding anything but objects is refused whole.
  EXPECT_FALSE(styled->setLocalValue(listOf({entity(make("IfcSurfaceStyle")), LocalValue(std::string("x"))}), "Styles"));
  EXPECT_EQ(styled->Styles().size(), 4u);

  styled->clearItem();
  presented.clear();
  item->forEachPresentationStyle([&](KxPresentationStyle const& style) { presented.push_back(&style); });
  EXPECT_TRUE(presented.empty());
}
