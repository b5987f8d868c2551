// Each measure type with a quantity presentation presents its stored number,
// unconverted, in the unit of its quantity: the units below are written out
// here, apart from the generator's table, so that a wrong row shows.

#include <gtest/gtest.h>

#include <cmath>

#include "Resource/Measure/KxAbsorbedDoseMeasure.h"
#include "Resource/Measure/KxAreaMeasure.h"
#include "Resource/Measure/KxCountMeasure.h"
#include "Resource/Measure/KxCurvatureMeasure.h"
#include "Resource/Measure/KxElectricResistanceMeasure.h"
#include "Resource/Measure/KxForceMeasure.h"
#include "Resource/Measure/KxIlluminanceMeasure.h"
#include "Resource/Measure/KxLengthMeasure.h"
#include "Resource/Measure/KxLinearForceMeasure.h"
#include "Resource/Measure/KxLinearMomentMeasure.h"
#include "Resource/Measure/KxLuminousFluxMeasure.h"
#include "Resource/Measure/KxMassDensityMeasure.h"
#include "Resource/Measure/KxMassMeasure.h"
#include "Resource/Measure/KxMolecularWeightMeasure.h"
#include "Resource/Measure/KxNumericMeasure.h"
#include "Resource/Measure/KxPlanarForceMeasure.h"
#include "Resource/Measure/KxPlaneAngleMeasure.h"
#include "Resource/Measure/KxPressureMeasure.h"
#include "Resource/Measure/KxThermodynamicTemperatureMeasure.h"
#include "Resource/Measure/KxTimeMeasure.h"
#include "Resource/Measure/KxTorqueMeasure.h"
#include "Resource/Measure/KxVolumeMeasure.h"
#include "Resource/Measure/KxWarpingMomentMeasure.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Core/Unit/Unit.h"

namespace {

using namespace zol::kx::resource::measure;
using zol::unit::Quantity;

template <class Measure, class U>
void expectPresentedIn(double value) {
  Measure measure;
  measure.value() = static_cast<typename Measure::ValueType>(value);
  auto const presentation = measure.createQuantityPresentation();
  ASSERT_TRUE(presentation);
  EXPECT_EQ(presentation->unit(), U::get());
  EXPECT_EQ(presentation->value(), value);
}

TEST(MeasurePresentation, EveryPresentedMeasureUsesTheUnitOfItsQuantity) {
  zol::unit::registerDefaultUnits();
  expectPresentedIn<KxAbsorbedDoseMeasure, zol::unit::SiUnit<101, Quantity<51, 2, 0, -2, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxAreaMeasure, zol::unit::SiUnit<11, Quantity<2, 2, 0, 0, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxCountMeasure, zol::unit::SiUnit<19, Quantity<6, 0, 0, 0, 0, 0, 0, 0>>>(7);
  expectPresentedIn<KxCurvatureMeasure, zol::unit::SiUnit<94, Quantity<47, -1, 0, 0, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxElectricResistanceMeasure, zol::unit::Unit<90, Quantity<45, 2, 1, -3, -2, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxForceMeasure, zol::unit::SiUnit<74, Quantity<34, 1, 1, -2, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxIlluminanceMeasure, zol::unit::SiUnit<86, Quantity<43, -2, 0, 0, 0, 0, 0, 1>>>(1.5);
  expectPresentedIn<KxLengthMeasure, zol::unit::SiUnit<4, Quantity<1, 1, 0, 0, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxLinearForceMeasure, zol::unit::SiUnit<75, Quantity<35, 0, 1, -2, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxLinearMomentMeasure, zol::unit::SiUnit<76, Quantity<36, 1, 1, -2, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxLuminousFluxMeasure, zol::unit::SiUnit<83, Quantity<41, 0, 0, 0, 0, 0, 0, 1>>>(1.5);
  expectPresentedIn<KxMassDensityMeasure, zol::unit::SiUnit<54, Quantity<21, -3, 1, 0, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxMassMeasure, zol::unit::SiUnit<80, Quantity<39, 0, 1, 0, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxMolecularWeightMeasure, zol::unit::Unit<82, Quantity<40, 0, 1, 0, 0, 0, -1, 0>>>(1.5);
  expectPresentedIn<KxNumericMeasure, zol::unit::SiUnit<19, Quantity<6, 0, 0, 0, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxPlanarForceMeasure, zol::unit::SiUnit<41, Quantity<10, -1, 1, -2, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxPlaneAngleMeasure, zol::unit::SiUnit<17, Quantity<5, 0, 0, 0, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxPressureMeasure, zol::unit::SiUnit<41, Quantity<10, -1, 1, -2, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxThermodynamicTemperatureMeasure, zol::unit::SiUnit<37, Quantity<9, 0, 0, 0, 0, 1, 0, 0>>>(1.5);
  expectPresentedIn<KxTimeMeasure, zol::unit::SiUnit<0, Quantity<0, 0, 0, 1, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxTorqueMeasure, zol::unit::SiUnit<77, Quantity<37, 2, 1, -2, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxVolumeMeasure, zol::unit::SiUnit<14, Quantity<3, 3, 0, 0, 0, 0, 0, 0>>>(1.5);
  expectPresentedIn<KxWarpingMomentMeasure, zol::unit::Unit<79, Quantity<38, 3, 1, -3, 0, 0, 0, 0>>>(1.5);
}

TEST(MeasurePresentation, ANegativeZeroIsPresentedAsZero) {
  zol::unit::registerDefaultUnits();
  auto const presentation = KxPressureMeasure(-0.0).createQuantityPresentation();
  ASSERT_TRUE(presentation);
  EXPECT_FALSE(std::signbit(presentation->value()));
  EXPECT_EQ(presentation->unit(), KxPlanarForceMeasure::PresentationUnit::get());
}

}  // namespace
