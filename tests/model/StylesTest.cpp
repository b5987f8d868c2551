// Styles: styles, layers and styled items pooled by value, and added to a model.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Styles.h"

using zol::kx::Data;
using zol::kx::Styles;
using zol::kx::resource::geometry::KxPolyline;
using zol::kx::resource::geometry::KxRepresentationItem;
using zol::kx::resource::presentationappearance::KxCurveStyle;
using zol::kx::resource::presentationappearance::KxFillAreaStyle;
using zol::kx::resource::presentationappearance::KxPresentationStyle;
using zol::kx::resource::presentationappearance::KxStyledItem;
using zol::kx::resource::presentationappearance::KxSurfaceStyle;
using zol::kx::resource::presentationappearance::KxTextStyle;
using zol::kx::resource::presentationorganization::KxLayeredItem;
using zol::kx::resource::presentationorganization::KxPresentationLayerAssignment;

namespace {

// Makes a style whose only set value is its name. Two calls with one name give separate objects
// that are equal by value, so a test can tell sharing a pooled object from mere equality by
// comparing pointers.
template <typename T>
std::shared_ptr<T> named(std::string const& name) {
  auto style = std::make_shared<T>();
  style->setName(name);
  return style;
}

// One style operation: equal values give the first pooled object, a new value
// is moved in, an empty argument leaves the pool alone.
template <typename T, typename Get, typename PoolOf>
void expectPooledByValue(Get get, PoolOf poolOf) {
  // A fresh pool for each kind, so the size checked at the end counts this kind's objects alone.
  Styles styles;
  auto first = named<T>("thin");
  // The raw address is noted before the call, because the moved pointer is empty afterwards and
  // could no longer be compared.
  T* const firstObject = first.get();
  auto const pooledFirst = get(styles, std::move(first));
  EXPECT_EQ(pooledFirst.get(), firstObject) << T::ifcName;
  EXPECT_FALSE(first) << T::ifcName << ": moved into the pool";

  // Equal in value to the pooled "thin" but a separate object, so getting `pooledFirst` back shows
  // a lookup by value. The caller's pointer must survive this call, unlike the first one.
  auto equal = named<T>("thin");
  T* const equalObject = equal.get();
  EXPECT_EQ(get(styles, std::move(equal)), pooledFirst) << T::ifcName;
  EXPECT_EQ(equal.get(), equalObject) << T::ifcName << ": left with the caller";

  // Adds the second pool entry. The final size of 2 is "thin" and "thick"; the equal style and the
  // empty pointer have added nothing.
  auto other = named<T>("thick");
  EXPECT_NE(get(styles, std::move(other)), pooledFirst) << T::ifcName;
  EXPECT_FALSE(get(styles, std::shared_ptr<T>())) << T::ifcName;
  EXPECT_EQ(poolOf(styles).size(), 2u) << T::ifcName;
}

// Sums three class families: layers, presentation styles and representation items. With `true` the
// derived classes count too, so a curve style is found under KxPresentationStyle and a styled item
// under KxRepresentationItem. A polyline added by mistake would also raise the sum.
std::size_t objectCount(Data& model) {
  return model.entitiesGet<KxPresentationLayerAssignment>(true).size() +
         model.entitiesGet<KxPresentationStyle>(true).size() + model.entitiesGet<KxRepresentationItem>(true).size();
}

}  // namespace

TEST(Styles, EachStyleKindPoolsEqualValuesOnce) {
  // `auto&&` binds to the caller's own pointer, so whether it ends up empty is decided by the
  // style operation and not by a copy made on the way. `-> auto&` hands back the pool itself;
  // plain `auto` would copy it.
  expectPooledByValue<KxCurveStyle>([](Styles& s, auto&& style) { return s.pCurveStyleGet(std::move(style)); },
                                    [](Styles& s) -> auto& { return s.curveStyles(); });
  expectPooledByValue<KxFillAreaStyle>([](Styles& s, auto&& style) { return s.pFillAreaStyleGet(std::move(style)); },
                                       [](Styles& s) -> auto& { return s.fillAreaStyles(); });
  expectPooledByValue<KxSurfaceStyle>([](Styles& s, auto&& style) { return s.pSurfaceStyleGet(std::move(style)); },
                                      [](Styles& s) -> auto& { return s.surfaceStyles(); });
  expectPooledByValue<KxTextStyle>([](Styles& s, auto&& style) { return s.pTextStyleGet(std::move(style)); },
                                   [](Styles& s) -> auto& { return s.textStyles(); });
}

TEST(Styles, StyleOfAnyKindGoesToThePoolOfItsClass) {
  Styles styles;
  // Pooled through the operation for surface styles first; the general operation must then find
  // this same object for an equal "red" style.
  auto const surface = styles.pSurfaceStyleGet(named<KxSurfaceStyle>("red"));
  EXPECT_EQ(styles.pStyleGet(named<KxSurfaceStyle>("red")), surface);

  struct Case {
    std::shared_ptr<KxPresentationStyle> style;
    // Whether the style should come back as the result; if not, an empty pointer is expected.
    bool pooled;
  };
  for (auto const& [style, pooled] : {
           Case{named<KxCurveStyle>("a"), true},
           Case{named<KxFillAreaStyle>("a"), true},
           Case{named<KxTextStyle>("a"), true},
           Case{named<KxSurfaceStyle>("blue"), true},
           Case{nullptr, false},
           // the common base is no style of its own
           Case{named<KxPresentationStyle>("a"), false},
       }) {
    // `style` is a const lvalue here, so it cannot be moved from and is still there to compare
    // with the result. Each of these values is new to its pool, so a pooled style comes back as
    // the very object passed in.
    auto const result = styles.pStyleGet(style);
    EXPECT_EQ(result, pooled ? style : nullptr) << (style ? style->className() : "empty");
  }
  // One style each for curve, fill area and text. Surface has two, "red" from the start of the
  // test and "blue" from the list. The empty pointer and the plain base style left no entry in
  // these pools.
  EXPECT_EQ(styles.curveStyles().size(), 1u);
  EXPECT_EQ(styles.fillAreaStyles().size(), 1u);
  EXPECT_EQ(styles.textStyles().size(), 1u);
  EXPECT_EQ(styles.surfaceStyles().size(), 2u);
}

TEST(Styles, StyledItemsAreNewButShareThePooledStyles) {
  Styles styles;
  // Only the surface style is given. The three empty arguments add no entries, so the item's style
  // list has length 1 and holds no nulls.
  auto const first = styles.pStyleGet(nullptr, nullptr, named<KxSurfaceStyle>("red"), nullptr);
  ASSERT_TRUE(first);
  ASSERT_EQ(styles.surfaceStyles().size(), 1u);
  // The argument above was a temporary, so the pooled surface style is fetched from its pool to
  // compare with.
  auto const surface = *styles.surfaceStyles().begin();
  EXPECT_EQ(first->Styles(), std::vector<std::shared_ptr<KxPresentationStyle>>{surface});
  EXPECT_FALSE(first->Item());
  EXPECT_FALSE(first->Name());

  // The same request again gives a separate item, so a caller can set one item's target without
  // touching the other. The style lists compare by pointer, so their equality shows that both
  // items refer to one surface style.
  auto const second = styles.pStyleGet(nullptr, nullptr, named<KxSurfaceStyle>("red"), nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Styles(), first->Styles());
  EXPECT_EQ(styles.styledItems().size(), 1u) << "an equal styled item is not pooled twice";

  // All four kinds, in the order curve, fill area, surface, text.
  auto const curve = named<KxCurveStyle>("c");
  auto const fillArea = named<KxFillAreaStyle>("f");
  auto const text = named<KxTextStyle>("t");
  // Curve, fill area and text are new to their pools and come back as themselves, while the new
  // "red" object is replaced by the pooled `surface`. The style list differs from the earlier
  // item's, so the styled item pool grows to 2.
  auto const all = styles.pStyleGet(curve, fillArea, named<KxSurfaceStyle>("red"), text);
  EXPECT_EQ(all->Styles(), (std::vector<std::shared_ptr<KxPresentationStyle>>{curve, fillArea, surface, text}));
  EXPECT_EQ(styles.styledItems().size(), 2u);
}

TEST(Styles, LayersByValueAndByNameAndIdentifier) {
  Styles styles;
  EXPECT_FALSE(styles.pLayerGet(std::shared_ptr<KxPresentationLayerAssignment>()));
  auto const walls = std::make_shared<KxPresentationLayerAssignment>("Walls", "", "");
  EXPECT_EQ(styles.pLayerGet(walls), walls);
  EXPECT_EQ(styles.pLayerGet(std::make_shared<KxPresentationLayerAssignment>("Walls", "", "")), walls);

  // With an identifier the layer is found by name and identifier.
  auto const identified = styles.pLayerGet("Walls", "A-WALL");
  ASSERT_TRUE(identified);
  EXPECT_NE(identified, walls) << "a layer without identifier never matches one";
  EXPECT_EQ(identified->Identifier(), std::optional<std::string>("A-WALL"));
  EXPECT_FALSE(identified->Description());
  EXPECT_TRUE(identified->AssignedItems().empty());
  // Both parts must match: the same pair finds the layer again, while a change of either the
  // identifier or the name gives another one.
  EXPECT_EQ(styles.pLayerGet("Walls", "A-WALL"), identified);
  EXPECT_NE(styles.pLayerGet("Walls", "B-WALL"), identified);
  EXPECT_NE(styles.pLayerGet("Slabs", "A-WALL"), identified);

  // Without one, the pooled layer is shared only while it equals a new one.
  auto const plain = styles.pLayerGet("Slabs", "");
  // An empty identifier argument is stored as no identifier at all, not as an empty string.
  EXPECT_FALSE(plain->Identifier());
  EXPECT_EQ(styles.pLayerGet("Slabs", ""), plain);
  // Changes the pooled object in place. A new "Slabs" layer has no assigned items, so the two are
  // no longer equal and the next request gets a different layer.
  plain->setAssignedItems({KxLayeredItem(std::shared_ptr<KxRepresentationItem>(std::make_shared<KxPolyline>()))});
  EXPECT_NE(styles.pLayerGet("Slabs", ""), plain);
}

TEST(Styles, CopyStylesAddsWhatTheModelLacks) {
  auto const model = std::make_shared<Data>();
  Styles styles;
  auto const curve = styles.pCurveStyleGet(named<KxCurveStyle>("c"));
  auto const layer = styles.pLayerGet("Walls", "A-WALL");
  auto const item = styles.pStyleGet(nullptr, nullptr, named<KxSurfaceStyle>("red"), nullptr);
  auto const polyline = std::make_shared<KxPolyline>();
  // Gives the styled item a target that is never added to the model, so the test can tell whether
  // copying follows references.
  item->setItem(polyline);
  // Put into the model beforehand, so that copying meets one pooled object that is already there.
  model->entityAdd(curve, false);

  styles.copyStyles(*model);
  // These vectors hold shared pointers and compare by address, so the checks also show that the
  // model shares the pooled objects instead of holding copies.
  EXPECT_EQ(model->entitiesGet<KxCurveStyle>(false), std::vector{curve}) << "held already: not added again";
  EXPECT_EQ(model->entitiesGet<KxPresentationLayerAssignment>(false), std::vector{layer});
  EXPECT_EQ(model->entitiesGet<KxSurfaceStyle>(false), std::vector{*styles.surfaceStyles().begin()});
  EXPECT_EQ(model->entitiesGet<KxStyledItem>(false), std::vector{item});
  EXPECT_FALSE(model->hasEntity(*polyline)) << "what pooled objects refer to is not added";
  // The four are the curve style, the layer, the surface style and the styled item.
  EXPECT_EQ(objectCount(*model), 4u);

  styles.copyStyles(*model);
  EXPECT_EQ(objectCount(*model), 4u) << "a second call adds nothing";

  // Pooled after the earlier calls, so copying may be repeated as the pools grow: only this style
  // is added, and the count goes from 4 to 5.
  auto const text = styles.pTextStyleGet(named<KxTextStyle>("t"));
  styles.copyStyles(*model);
  EXPECT_EQ(model->entitiesGet<KxTextStyle>(false), std::vector{text});
  EXPECT_EQ(objectCount(*model), 5u);
}
