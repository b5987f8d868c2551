#include "zol/Core/Unit/DefaultUnits.h"

#include <numbers>

#include "zol/Core/Unit/DoubleUnit.h"
#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/Unit.h"

namespace zol::unit {

void registerDefaultUnits() {
  // Quantity<id, L, M, T, I, Th, N, J>. Every quantity keeps its built-in
  // default profile (both display switches on). Factors are 1 except for the
  // degree and the molecular weight, whose units are not the SI ones.
  registerUnit<SiUnit<0, Quantity<0, 0, 0, 1, 0, 0, 0, 0>>>("s", 1.0);
  registerUnit<SiUnit<4, Quantity<1, 1, 0, 0, 0, 0, 0, 0>>>("m", 1.0);
  registerUnit<SiUnit<11, Quantity<2, 2, 0, 0, 0, 0, 0, 0>>>("m²", 1.0);
  registerUnit<SiUnit<14, Quantity<3, 3, 0, 0, 0, 0, 0, 0>>>("m³", 1.0);
  registerUnit<SiUnit<23, Quantity<4, 1, 0, -1, 0, 0, 0, 0>>>("m/s", 1.0);
  registerUnit<Radian>("rad", 1.0);
  registerUnit<Degree>("°", std::numbers::pi / 180.0);
  // Count, number and real values share the dimensionless quantity.
  registerUnit<SiUnit<19, Quantity<6, 0, 0, 0, 0, 0, 0, 0>>>("", 1.0);
  registerUnit<SiUnit<21, Quantity<8, 0, 0, 0, 0, 0, 0, 0>>>("", 1.0);
  registerUnit<SiUnit<37, Quantity<9, 0, 0, 0, 0, 1, 0, 0>>>("K", 1.0);
  // Pressure also serves planar forces.
  registerUnit<SiUnit<41, Quantity<10, -1, 1, -2, 0, 0, 0, 0>>>("Pa", 1.0);
  registerUnit<SiUnit<46, Quantity<11, 2, 1, -3, 0, 0, 0, 0>>>("W", 1.0);
  registerUnit<SiUnit<49, Quantity<12, 0, 1, -3, 0, -1, 0, 0>>>("W/(m²·K)", 1.0);
  registerUnit<SiUnit<33, Quantity<16, 3, 0, -1, 0, 0, 0, 0>>>("m³/s", 1.0);
  registerUnit<SiUnit<50, Quantity<17, 1, 1, -3, 0, -1, 0, 0>>>("W/(m·K)", 1.0);
  registerUnit<SiUnit<54, Quantity<21, -3, 1, 0, 0, 0, 0, 0>>>("kg/m³", 1.0);
  registerUnit<SiUnit<56, Quantity<23, 2, 0, -2, 0, -1, 0, 0>>>("J/(kg·K)", 1.0);
  registerUnit<SiUnit<70, Quantity<31, 0, 1, -1, 0, 0, 0, 0>>>("kg/s", 1.0);
  registerUnit<SiUnit<74, Quantity<34, 1, 1, -2, 0, 0, 0, 0>>>("N", 1.0);
  registerUnit<SiUnit<75, Quantity<35, 0, 1, -2, 0, 0, 0, 0>>>("N/m", 1.0);
  registerUnit<SiUnit<76, Quantity<36, 1, 1, -2, 0, 0, 0, 0>>>("N·m/m", 1.0);
  registerUnit<SiUnit<77, Quantity<37, 2, 1, -2, 0, 0, 0, 0>>>("N·m", 1.0);
  // The model library asks for the warping moment with time exponent -3;
  // the quantity is keyed by its exponents, so it must be this one.
  registerUnit<Unit<79, Quantity<38, 3, 1, -3, 0, 0, 0, 0>>>("N·m²", 1.0);
  registerUnit<SiUnit<80, Quantity<39, 0, 1, 0, 0, 0, 0, 0>>>("kg", 1.0);
  registerUnit<Unit<82, Quantity<40, 0, 1, 0, 0, 0, -1, 0>>>("g/mol", 0.001);
  registerUnit<SiUnit<83, Quantity<41, 0, 0, 0, 0, 0, 0, 1>>>("lm", 1.0);
  registerUnit<SiUnit<86, Quantity<43, -2, 0, 0, 0, 0, 0, 1>>>("lx", 1.0);
  registerUnit<Unit<88, Quantity<44, 2, 1, -3, -1, 0, 0, 0>>>("V", 1.0);
  registerUnit<Unit<90, Quantity<45, 2, 1, -3, -2, 0, 0, 0>>>("Ω", 1.0);
  registerUnit<SiUnit<92, Quantity<46, 0, 0, 0, 1, 0, 0, 0>>>("A", 1.0);
  registerUnit<SiUnit<94, Quantity<47, -1, 0, 0, 0, 0, 0, 0>>>("1/m", 1.0);
  registerUnit<Unit<96, Quantity<48, 0, 0, -1, 0, 0, 0, 0>>>("Hz", 1.0);
  registerUnit<SiUnit<97, Quantity<49, 0, 0, -1, 0, 0, 0, 0>>>("1/s", 1.0);
  registerUnit<SiUnit<101, Quantity<51, 2, 0, -2, 0, 0, 0, 0>>>("Gy", 1.0);
}

}  // namespace zol::unit
