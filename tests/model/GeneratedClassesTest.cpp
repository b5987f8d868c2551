// Initial state, visiting, enumerations and selects of the generated classes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Control Extension/KxPerformanceHistory.h"
#include "Core/Kernel/KxActor.h"
#include "Core/Kernel/KxComplexPropertyTemplateTypeEnum.h"
#include "Core/Kernel/KxProcessSelect.h"
#include "Core/Kernel/KxProductSelect.h"
#include "Core/Kernel/KxPropertySetDefinitionSelect.h"
#include "Core/Kernel/KxPropertySetTemplateTypeEnum.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Process Extension/KxTask.h"
#include "KxFactory.h"
#include "KxVisitor.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Constraint/KxGridAxis.h"
#include "Resource/Geometry/KxBSplineSurfaceWithKnots.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Material/KxMaterialLayer.h"
#include "Resource/Presentation Appearance/KxFillAreaStyleTiles.h"
#include "Shared/Building Elements/KxDoorType.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Measure/KxDerivedMeasureValue.h"
#include "Resource/Measure/KxMeasureValue.h"
#include "Resource/Measure/KxSIUnit.h"
#include "Resource/Measure/KxValue.h"
#include "Resource/Presentation Appearance/KxFillStyleSelect.h"
#include "Resource/Presentation Appearance/KxSurfaceStyle.h"
#include "Shared/Building Elements/KxRoofTypeEnum.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "Shared/Component Elements/KxDiscreteAccessoryTypeEnum.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Exception.h"

using namespace zol::kx;
using namespace zol::kx::core::kernel;
using namespace zol::kx::resource::measure;
using shared::buildingelements::KxWall;

// The wall comes from the factory by the hash of its name and is cast to its class, which gives
// null if something else was made; the ASSERT stops there, as the checks after it dereference the
// pointer.
TEST(InitialState, NewObjectsHoldEmptyReferencesUnsetOptionalsAndDefaultValues) {
  auto const wall = std::dynamic_pointer_cast<KxWall>(Factory::objectFromIfcName(zol::StringHash("IfcWall")));
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->GlobalId(), zol::Guid());
  EXPECT_FALSE(wall->Name());
  EXPECT_FALSE(wall->PredefinedType());
  EXPECT_TRUE(wall->IsDecomposedBy().empty());
  EXPECT_TRUE(wall->ContainedInStructure().expired());
  EXPECT_TRUE(wall->HasOpenings().empty());
  EXPECT_FALSE(wall->OwnerHistory());

  EXPECT_EQ(shared::buildingelements::KxWallType().PredefinedType(),
            shared::buildingelements::KxWallTypeEnum::NOTDEFINED);

  // The braces copy each result into a list that lives as long as the loop, so the temporary
  // objects may end before the body runs. Both getters must return the same type for the list to
  // be deduced.
  for (auto const& point : {resource::geometry::KxCartesianPoint().Coordinates(),
                            resource::geometry::KxDirection().DirectionRatios()}) {
    EXPECT_EQ(point.dimension, 3u);
    EXPECT_EQ(point.values, (std::array<double, 3>{0.0, 0.0, 0.0}));
  }

  KxSIUnit const unit;
  EXPECT_EQ(unit.UnitType(), KxUnitEnum::USERDEFINED);
  EXPECT_EQ(unit.Name(), KxSIUnitName::WEBER);
  EXPECT_FALSE(unit.Prefix());

  resource::geometricmodel::KxBooleanResult const boolean;
  EXPECT_EQ(boolean.Operator(), resource::geometricmodel::KxBooleanOperator::UNION);
  EXPECT_EQ(boolean.FirstOperand().type(), resource::geometricmodel::KxBooleanOperand::Types::NotSet);

  EXPECT_EQ(resource::presentationappearance::KxSurfaceStyle().Side(),
            resource::presentationappearance::KxSurfaceSide::POSITIVE);
  EXPECT_EQ(resource::geometry::KxCircle().Radius(), 0.0);
  EXPECT_EQ(KxRelAggregates().RelatedObjects(), std::vector<std::shared_ptr<KxObjectDefinition>>{});

  shared::buildingelements::KxDoorType const door;
  EXPECT_EQ(door.PredefinedType(), shared::buildingelements::KxDoorTypeEnum::NOTDEFINED);
  EXPECT_EQ(door.OperationType(), shared::buildingelements::KxDoorTypeOperationEnum::NOTDEFINED);
  resource::geometry::KxBSplineSurfaceWithKnots const surface;
  EXPECT_EQ(surface.UDegree(), 0);
  EXPECT_EQ(surface.SurfaceForm(), resource::geometry::KxBSplineSurfaceForm::UNSPECIFIED);
  EXPECT_EQ(surface.UClosed(), zol::LogicalValue::False);
  EXPECT_EQ(surface.KnotSpec(), resource::geometry::KxKnotType::UNSPECIFIED);
  resource::presentationappearance::KxFillAreaStyleTiles const tiles;
  auto const& tiling = tiles.TilingPattern();
  EXPECT_EQ(tiling.size(), 2u);
  EXPECT_TRUE(!tiling[0] && !tiling[1]);
  EXPECT_FALSE(resource::geometricconstraint::KxGridAxis().SameSense());
  resource::material::KxMaterialLayer const layer;
  EXPECT_EQ(layer.LayerThickness(), 0.0);
  EXPECT_FALSE(layer.IsVentilated());
}

namespace {
// Records the classes it visits; stops at the class named in stopAt.
struct ChainRecorder : KxVisitorBase {
  std::vector<std::string> seen;
  std::string stopAt;
  // Records before it compares, so the class named in stopAt is the last entry in seen. The result
  // answers whether the walk goes on; an empty stopAt equals none of the names passed here and
  // lets it run to the end.
  bool note(std::string name) {
    seen.push_back(name);
    return name != stopAt;
  }
  // The end of the chain has nothing to continue to, so this overload returns nothing and bypasses
  // note(): stopAt = "KxBase" would have no effect.
  void visit(KxBase const&) override { seen.push_back("KxBase"); }
  // These overrides cover the classes of the two chains tested below. A class visited without an
  // override here leaves no entry in seen.
  bool visit(KxWall const&) override { return note("KxWall"); }
  bool visit(core::productextension::KxBuiltElement const&) override { return note("KxBuiltElement"); }
  bool visit(core::productextension::KxElement const&) override { return note("KxElement"); }
  bool visit(KxProduct const&) override { return note("KxProduct"); }
  bool visit(KxObject const&) override { return note("KxObject"); }
  bool visit(KxObjectDefinition const&) override { return note("KxObjectDefinition"); }
  bool visit(KxRoot const&) override { return note("KxRoot"); }
  bool visit(KxActor const&) override { return note("KxActor"); }
};
}  // namespace

TEST(Visiting, AcceptWalksFromTheClassUpAndStopsAtFalse) {
  struct Case {
    std::shared_ptr<KxBase> object;
    std::string stopAt;
    std::vector<std::string> expected;
  };
  // An empty stopAt expects the full chain of eight names. Stopping at KxElement expects three,
  // since the stopping class is recorded itself; an actor goes straight to KxObject, with no
  // KxProduct between.
  std::vector<Case> const cases = {
      {std::make_shared<KxWall>(), "",
       {"KxWall", "KxBuiltElement", "KxElement", "KxProduct", "KxObject", "KxObjectDefinition", "KxRoot", "KxBase"}},
      {std::make_shared<KxWall>(), "KxElement", {"KxWall", "KxBuiltElement", "KxElement"}},
      {std::make_shared<KxWall>(), "KxWall", {"KxWall"}},
      {std::make_shared<KxActor>(), "KxObject", {"KxActor", "KxObject"}},
  };
  for (auto const& c : cases) {
    ChainRecorder recorder;
    recorder.stopAt = c.stopAt;
    // The cast is needed because a pointer in a const case still yields a non-const object. The
    // static type is the base, so the first name recorded shows that the walk starts from the
    // object's real class.
    static_cast<KxBase const&>(*c.object).accept(recorder);
    EXPECT_EQ(recorder.seen, c.expected);
  }
}

TEST(Visiting, NonConstVisitorSeesTheSameChain) {
  struct Counter : KxVisitorBaseNonConst {
    int visits = 0;
    bool reachedBase = false;
    void visit(KxBase&) override { reachedBase = true; }
    // The comma expression counts the visit and then returns true; a false here would end the walk
    // early and leave reachedBase false. Of the classes in the chain just these two are counted,
    // hence the expected 2.
    bool visit(KxRelAggregates&) override { return ++visits, true; }
    bool visit(KxRelDecomposes&) override { return ++visits, true; }
  } counter;
  KxRelAggregates relationship;
  relationship.accept(counter);
  EXPECT_EQ(counter.visits, 2);
  EXPECT_TRUE(counter.reachedBase);
}

TEST(Enumerations, KeepByteOrderThenUserDefinedAndNotDefined) {
  using shared::componentelements::KxDiscreteAccessoryTypeEnum;
  using shared::buildingelements::KxRoofTypeEnum;
  // Byte order puts capital letters (M is 0x4D, P is 0x50) before the underscore (0x5F), so
  // POINTMACHINE comes before POINT_MACHINE, and HIPPED_GABLE_ROOF at 7 before HIP_ROOF at 8.
  EXPECT_LT(KxDiscreteAccessoryTypeEnum::POINTMACHINEMOUNTINGDEVICE,
            KxDiscreteAccessoryTypeEnum::POINT_MACHINE_LOCKING_DEVICE);
  EXPECT_LT(KxDiscreteAccessoryTypeEnum::RAILPAD, KxDiscreteAccessoryTypeEnum::RAIL_LUBRICATION);
  EXPECT_EQ(KxRoofTypeEnum::HIPPED_GABLE_ROOF, 7);
  EXPECT_EQ(KxRoofTypeEnum::HIP_ROOF, 8);

  // The numbers are pinned as well as the order. This enumeration has NOTDEFINED but no
  // USERDEFINED, so that name gives a result that tests false although other enumerations know it.
  EXPECT_EQ(KxPropertySetTemplateTypeEnum::enumFromName("QTO_TYPEDRIVENONLY"), 7);
  EXPECT_EQ(KxPropertySetTemplateTypeEnum::enumFromName("NOTDEFINED"), 9);
  EXPECT_FALSE(KxPropertySetTemplateTypeEnum::enumFromName("USERDEFINED"));
  EXPECT_EQ(KxPropertySetTemplateTypeEnum().value(), KxPropertySetTemplateTypeEnum::NOTDEFINED);
  // Names match exactly: other case, a trailing blank, an empty text and a null pointer are
  // refused alike. The cast gives the null the type of the other entries, without which the list's
  // element type could not be deduced.
  for (char const* refused : {"p_complex", "P_COMPLEX ", "", static_cast<char const*>(nullptr)}) {
    EXPECT_FALSE(KxComplexPropertyTemplateTypeEnum::enumFromName(refused));
  }
  EXPECT_STREQ(core::controlextension::KxPerformanceHistoryTypeEnum::nameFromEnum(
                   core::controlextension::KxPerformanceHistoryTypeEnum::Enum(1)),
               "NOTDEFINED");
  EXPECT_STREQ(KxComplexPropertyTemplateTypeEnum::nameFromEnum(KxComplexPropertyTemplateTypeEnum::Enum(5)), "");
  EXPECT_EQ(core::controlextension::KxPerformanceHistoryTypeEnum::enumNames(),
            (std::vector<std::string>{"USERDEFINED", "NOTDEFINED"}));
}

TEST(Enumerations, TextReadsStopAtNulAndKeepTheValueOnFailure) {
  KxComplexPropertyTemplateTypeEnum value(KxComplexPropertyTemplateTypeEnum::P_COMPLEX);
  EXPECT_FALSE(value.setFromString("Q_complex"));
  EXPECT_EQ(value, KxComplexPropertyTemplateTypeEnum::P_COMPLEX);
  // The explicit length of 14 keeps the NUL and what follows in the string: 9 characters, the NUL
  // and 4 more. The read sees Q_COMPLEX alone and succeeds.
  EXPECT_TRUE(value.setFromString(std::string("Q_COMPLEX\0tail", 14)));
  EXPECT_EQ(value, KxComplexPropertyTemplateTypeEnum::Q_COMPLEX);
  // Made from a text that names nothing, a value holds the last enumerator.
  EXPECT_EQ(KxPropertySetTemplateTypeEnum(std::string("nothing")).value(), KxPropertySetTemplateTypeEnum::NOTDEFINED);
}

TEST(Selects, EntityAlternativesAndAccessors) {
  // The alternative follows from the pointer's type, not from whether it points at anything: a
  // null process gives type Process with no entity.
  KxProcessSelect select{std::shared_ptr<KxProcess>()};
  EXPECT_EQ(select.type(), KxProcessSelect::Types::Process);
  EXPECT_EQ(select.getEntity(), nullptr);
  EXPECT_EQ(select.Process(), nullptr);
  // Asking for an alternative the select does not hold throws, while asking for the held one
  // returns its pointer, null or not.
  EXPECT_THROW(select.TypeProcess(), zol::exception);
  // The call is repeated to read the message, which EXPECT_THROW does not hand out; the line above
  // is the one that proves the throw.
  try {
    select.TypeProcess();
  } catch (zol::exception const& e) {
    EXPECT_STREQ(e.what(), "Not of correct type");
  }

  auto const task = std::make_shared<core::processextension::KxTask>();
  select = KxProcessSelect(task);
  EXPECT_EQ(select.getEntity(), task.get());
  select.set(KxProcessSelect::Types::Process);  // drops the target
  EXPECT_EQ(select.Process(), nullptr);

  KxProcessSelect moved(KxProcessSelect{task});
  // The two kinds of move leave different states behind: the constructor resets its source to
  // NotSet, the assignment leaves the source's alternative in place and takes just the object.
  KxProcessSelect source(std::move(moved));
  EXPECT_EQ(moved.type(), KxProcessSelect::Types::NotSet);
  KxProcessSelect target;
  target = std::move(source);
  EXPECT_EQ(source.type(), KxProcessSelect::Types::Process);  // the alternative stays, without its object
  EXPECT_EQ(source.getEntity(), nullptr);
  EXPECT_EQ(target.getEntity(), task.get());
}

TEST(Selects, NamesAndTypesFromText) {
  EXPECT_STREQ(KxProductSelect::nameFromEnum(KxProductSelect::Types::NotSet), "NotSet");
  EXPECT_FALSE(KxProductSelect::enumFromName(nullptr));
  KxProductSelect select;
  struct Case {
    char const* name;
    bool taken;
  };
  // The accepted name comes first, so that the check after the loop shows the two refused ones
  // left the type alone. Case counts, and the Ifc prefix is not part of a name.
  for (Case c : {Case{"TypeProduct", true}, Case{"typeproduct", false}, Case{"IfcTypeProduct", false}}) {
    EXPECT_EQ(select.setTypeFromString(c.name), c.taken) << c.name;
  }
  EXPECT_EQ(select.type(), KxProductSelect::Types::TypeProduct);

  // Entities are never read from text; a refused read leaves the select as it was.
  for (char const* text : {"Product(#12)", "Product", "Product(#12", "NotSet()"}) {
    // Three of the texts name Product while the select holds TypeProduct, so a read that changed
    // the type before failing would show.
    EXPECT_FALSE(select.setFromString(text)) << text;
    EXPECT_EQ(select.type(), KxProductSelect::Types::TypeProduct) << text;
  }
  EXPECT_FALSE(select.getAsString(true));
  EXPECT_FALSE(select.getAsString(false));
}

TEST(Selects, ValueAlternativesReadAndWriteText) {
  KxMeasureValue measure;
  EXPECT_TRUE(measure.setFromString("LengthMeasure(2.5)"));
  EXPECT_EQ(measure.type(), KxMeasureValue::Types::LengthMeasure);
  EXPECT_EQ(measure.LengthMeasure().value(), 2.5);
  EXPECT_EQ(measure.getAsString(false), "2.500000");
  EXPECT_EQ(measure.getAsString(true), "LengthMeasure(2.500000)");
  // A failed read keeps the old alternative and value.
  EXPECT_FALSE(measure.setFromString("AreaMeasure(abc)"));
  EXPECT_EQ(measure.type(), KxMeasureValue::Types::LengthMeasure);
  EXPECT_EQ(measure.LengthMeasure().value(), 2.5);
  // A bare number is refused even though a length is held: the text must name its alternative.
  EXPECT_FALSE(measure.setFromString("2.5"));

  // Nested selects: KxValue takes the names of its nested selects.
  KxValue value;
  // Just the outermost brackets belong to the syntax; the inner pair is part of the label. The
  // alternative becomes SimpleValue, the nested select that knows Label, and the text is written
  // with the inner name, not with SimpleValue.
  EXPECT_TRUE(value.setFromString("Label(hello (world))"));
  EXPECT_EQ(value.type(), KxValue::Types::SimpleValue);
  EXPECT_EQ(value.getAsString(false), "hello (world)");
  EXPECT_EQ(value.getAsString(true), "Label(hello (world))");
  EXPECT_TRUE(value.setFromString("SectionModulusMeasure(3)"));
  EXPECT_EQ(value.DerivedMeasureValue().type(), KxDerivedMeasureValue::Types::SectionModulusMeasure);
  // The order is by bytes here too: capital M comes before small a.
  EXPECT_LT(KxDerivedMeasureValue::Types::SectionModulusMeasure,
            KxDerivedMeasureValue::Types::SectionalAreaIntegralMeasure);

  // A fill style tries the colour's names first.
  resource::presentationappearance::KxFillStyleSelect fill;
  EXPECT_TRUE(fill.setTypeFromString("PreDefinedColour"));
  EXPECT_EQ(fill.type(), resource::presentationappearance::KxFillStyleSelect::Types::Colour);
}

TEST(Selects, ListAlternativeHasNoTextForm) {
  zol::assert::ScopedRecorder recorder;
  // Made from a type alone, the select has the alternative but no value. Reading the entity files
  // no report; the two text calls file one each, hence two in all.
  KxPropertySetDefinitionSelect select(KxPropertySetDefinitionSelect::Types::PropertySetDefinitionSet);
  EXPECT_EQ(select.getEntity(), nullptr);
  EXPECT_FALSE(select.getAsString(false));
  EXPECT_FALSE(select.setValueOnTypeFromString("x"));
  auto const reports = recorder.reports();
  ASSERT_EQ(reports.size(), 2u);
  // The reports are compared whole, so this spelling of the type, spaces included, and the numbers
  // below must match exactly.
  std::string const type =
      "zol::kx::BaseType<class std::vector<class std::shared_ptr<class zol::kx::core::kernel::KxPropertySetDefinition>,"
      "class std::allocator<class std::shared_ptr<class zol::kx::core::kernel::KxPropertySetDefinition> > > >";
  EXPECT_EQ(reports[0], (zol::assert::RecordedAssert{1, "Not implemented for this type", type + "::getAsString",
                                                      "BaseType", 283}));
  EXPECT_EQ(reports[1], (zol::assert::RecordedAssert{1, "Not implemented for this type", type + "::setFromString",
                                                      "BaseType", 228}));
}
