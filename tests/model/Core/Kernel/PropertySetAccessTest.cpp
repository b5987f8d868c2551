// Finding and listing the property sets of a property holder through its
// traversal, for both kinds of property set a holder can hold.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Kernel/KxPropertySet.h"
#include "PropertiesInterface.h"
#include "Resource/Material/KxMaterialProperties.h"
#include "Resource/Property/KxPropertySingleValue.h"

namespace {

/// A holder that keeps its sets in a list and visits them in list order.
template <typename T>
class ListHolder : public zol::kx::PropertiesInterface<T> {
public:
  // Tests assign this list directly, so order, repeats and unnamed sets are whatever a test puts
  // in. Both traversals dereference each element, so the list must not hold a null pointer.
  std::vector<std::shared_ptr<T>> sets;

  void propertySetAdd(zol::kx::Data&, std::shared_ptr<T> set) override { sets.push_back(std::move(set)); }
  bool deletePropertySet(zol::kx::Data&, std::string const&) override { return false; }
  // Stops at the first set the predicate accepts and returns the stored pointer, so of two
  // matching sets the earlier one wins. A predicate that returns false throughout walks the whole
  // list and yields null.
  std::shared_ptr<T const> traversePropertySets(std::function<bool(T const&)> predicate) const override {
    for (auto const& set : sets)
      if (predicate(*set)) return set;
    return nullptr;
  }
  std::shared_ptr<T> traversePropertySetsNonConst(std::function<bool(T const&)> predicate) override {
    for (auto const& set : sets)
      if (predicate(*set)) return set;
    return nullptr;
  }
};

// Passing std::nullopt gives a set whose name is absent, which the lookup must cope with as well
// as with real names.
template <typename T>
std::shared_ptr<T> named(std::optional<std::string> name) {
  auto set = std::make_shared<T>();
  set->setName(std::move(name));
  return set;
}

template <typename T>
class PropertySetAccess : public ::testing::Test {};
using PropertySetKinds =
    ::testing::Types<zol::kx::core::kernel::KxPropertySet, zol::kx::resource::material::KxMaterialProperties>;
// Each TYPED_TEST below runs once per kind, with TypeParam standing for that kind.
TYPED_TEST_SUITE(PropertySetAccess, PropertySetKinds);

TYPED_TEST(PropertySetAccess, SetsAreFoundByTheirExactNameFirstOneFirst) {
  ListHolder<TypeParam> holder;
  auto const unnamed = named<TypeParam>(std::nullopt);
  auto const first = named<TypeParam>("Pset_WallCommon");
  auto const second = named<TypeParam>("Pset_WallCommon");
  auto const empty = named<TypeParam>("");
  // The unnamed set stands first, so the lookup has to get past a set without a name before it
  // reaches the two equal names, of which it must return the earlier.
  holder.sets = {unnamed, first, second, empty};
  EXPECT_EQ(holder.getPropertySetNonConst("Pset_WallCommon"), first);
  // The pointer converts to false when nothing matched; a difference in case alone is enough for
  // that.
  EXPECT_FALSE(holder.getPropertySetNonConst("pset_wallcommon"));
  EXPECT_EQ(holder.getPropertySetNonConst(""), empty);
  holder.sets = {unnamed};
  EXPECT_FALSE(holder.getPropertySetNonConst(""));

  // Listing works through a const holder, keeps the traversal order and drops nothing: the unnamed
  // set and both sets of the same name come back as the stored pointers.
  auto const& constHolder = holder;
  holder.sets = {first, unnamed, second};
  EXPECT_EQ(constHolder.getPropertySets(), (std::vector<std::shared_ptr<TypeParam>>{first, unnamed, second}));
}

TYPED_TEST(PropertySetAccess, AHolderWithoutSetsHasNone) {
  ListHolder<TypeParam> holder;
  EXPECT_FALSE(holder.getPropertySetNonConst("Pset_WallCommon"));
  EXPECT_TRUE(holder.getPropertySets().empty());
}

TYPED_TEST(PropertySetAccess, ASetWithoutASharedOwnerCannotBeListed) {
  TypeParam loose;
  ListHolder<TypeParam> holder;
  // The aliasing constructor pairs an empty owner with the address of loose, so the pointer is
  // usable but owns nothing and deletes nothing. loose is declared before the holder and therefore
  // outlives it.
  holder.sets = {std::shared_ptr<TypeParam>(std::shared_ptr<TypeParam>(), &loose)};
  // The traversal predicate receives only a reference, so listing has to get the owning pointer
  // from the set itself, and that fails for an object no shared pointer owns.
  EXPECT_THROW(holder.getPropertySets(), std::bad_weak_ptr);
}

}  // namespace

// A material's property set hands out its own Properties list, which adding
// and deleting change; a property is listed once however often it is added.
TEST(PropertySetAccess, MaterialPropertiesListTheirOwnProperties) {
  auto const set = std::make_shared<zol::kx::resource::material::KxMaterialProperties>();
  // The calls go through the interface base, so what is checked is the behaviour seen by code that
  // knows only a property holder.
  zol::kx::PropertyInterface<zol::kx::resource::property::KxProperty>& view = *set;
  auto const& properties = view.getProperties();
  EXPECT_TRUE(properties.empty());
  auto const density = std::make_shared<zol::kx::resource::property::KxPropertySingleValue>();
  density->setName("Density");
  auto const colour = std::make_shared<zol::kx::resource::property::KxPropertySingleValue>();
  colour->setName("Colour");
  view.addProperty(density);
  view.addProperty(density);
  view.addProperty(colour);
  view.addProperty(nullptr);
  // Addresses are compared, not contents: a copy with equal elements would fail here.
  EXPECT_EQ(&view.getProperties(), &set->Properties());
  // Four additions leave two entries, since the second density and the null pointer add nothing.
  EXPECT_EQ(set->Properties().size(), 2u);
  EXPECT_FALSE(view.deleteProperty("density"));
  EXPECT_TRUE(view.deleteProperty("Density"));  // taken, although another property remains
  EXPECT_EQ(set->Properties(), (std::vector<std::shared_ptr<zol::kx::resource::property::KxProperty>>{colour}));
  EXPECT_TRUE(view.deleteProperty("Colour"));
}
