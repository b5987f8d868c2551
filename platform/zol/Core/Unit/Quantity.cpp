#include "zol/Core/Unit/Quantity.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

#include "zol/Core/Unit/Qpp.h"
#include "zol/Core/Unit/Unit.h"

namespace zol::unit {
namespace {

struct QuantityText {
  QuantityId id;
  std::string_view name;     // also the description
  std::string_view xmlName;  // lower camel case
};

constexpr QuantityText kTexts[] = {
    {QuantityId::Time, "Time", "time"},
    {QuantityId::Length, "Length", "length"},
    {QuantityId::Area, "Area", "area"},
    {QuantityId::Volume, "Volume", "volume"},
    {QuantityId::LinearVelocity, "LinearVelocity", "linearVelocity"},
    {QuantityId::PlaneAngle, "PlaneAngle", "planeAngle"},
    {QuantityId::Dimensionless, "Dimensionless", "dimensionless"},
    {QuantityId::Ratio, "Ratio", "ratio"},
    {QuantityId::ThermodynamicTemperature, "ThermodynamicTemperature", "thermodynamicTemperature"},
    {QuantityId::Pressure, "Pressure", "pressure"},
    {QuantityId::Power, "Power", "power"},
    {QuantityId::ThermalTransmittance, "ThermalTransmittance", "thermalTransmittance"},
    {QuantityId::VolumetricFlowRate, "VolumetricFlowRate", "volumetricFlowRate"},
    {QuantityId::ThermalConductivity, "ThermalConductivity", "thermalConductivity"},
    {QuantityId::MassDensity, "MassDensity", "massDensity"},
    {QuantityId::SpecificHeatCapacity, "SpecificHeatCapacity", "specificHeatCapacity"},
    {QuantityId::MassFlowRate, "MassFlowRate", "massFlowRate"},
    {QuantityId::Force, "Force", "force"},
    {QuantityId::LinearForce, "LinearForce", "linearForce"},
    {QuantityId::LinearMoment, "LinearMoment", "linearMoment"},
    {QuantityId::Torque, "Torque", "torque"},
    {QuantityId::WarpingMoment, "WarpingMoment", "warpingMoment"},
    {QuantityId::Mass, "Mass", "mass"},
    {QuantityId::MolecularWeight, "MolecularWeight", "molecularWeight"},
    {QuantityId::LuminousFlux, "LuminousFlux", "luminousFlux"},
    {QuantityId::Illuminance, "Illuminance", "illuminance"},
    {QuantityId::ElectricVoltage, "ElectricVoltage", "electricVoltage"},
    {QuantityId::ElectricResistance, "ElectricResistance", "electricResistance"},
    {QuantityId::ElectricCurrent, "ElectricCurrent", "electricCurrent"},
    {QuantityId::Curvature, "Curvature", "curvature"},
    {QuantityId::Frequency, "Frequency", "frequency"},
    {QuantityId::RotationalFrequency, "RotationalFrequency", "rotationalFrequency"},
    {QuantityId::AbsorbedDose, "AbsorbedDose", "absorbedDose"},
};

QuantityText const* findText(QuantityId id) {
  auto it = std::find_if(std::begin(kTexts), std::end(kTexts), [id](QuantityText const& t) { return t.id == id; });
  return it == std::end(kTexts) ? nullptr : &*it;
}

// Guards the quantity table and every quantity's unit and profile lists.
std::shared_mutex& registryMutex() {
  static std::shared_mutex mutex;
  return mutex;
}

}  // namespace

std::string_view sXmlNameFromId(QuantityId id) {
  QuantityText const* text = findText(id);
  return text ? text->xmlName : std::string_view{};
}

std::string QuantityBase::sNameFromId(QuantityId id) {
  QuantityText const* text = findText(id);
  return text ? std::string(text->name) : std::string{};
}

std::string QuantityBase::sDescriptionFromId(QuantityId id) { return sNameFromId(id); }

QuantityBase::QuantityBase(Exponents exponents)
    : m_exponents(exponents), m_builtInQpp(std::make_unique<QppBase>(*this)) {}

QuantityBase::~QuantityBase() = default;

UnitBase const* QuantityBase::unitFromTypeInfo(std::type_info const& tag) const {
  std::shared_lock lock(registryMutex());
  std::type_index const key(tag);
  for (auto const& [unitTag, unit] : m_units)
    if (unitTag == key)
      return unit.get();
  return nullptr;
}

QppBase const& QuantityBase::qppDefault() const {
  std::shared_lock lock(registryMutex());
  return m_qpps.empty() ? *m_builtInQpp : *m_qpps.front();
}

UnitBase const& QuantityBase::addUnit(std::type_info const& tag, std::unique_ptr<UnitBase> unit, bool siTag) {
  // A unit of another quantity would make every presentation in it report
  // incompatible settings; refuse it where the mistake is made.
  if (!unit || &unit->quantity() != this)
    throw std::invalid_argument("unit must be set and belong to this quantity");
  std::unique_lock lock(registryMutex());
  std::type_index const key(tag);
  for (auto const& [unitTag, existing] : m_units)
    if (unitTag == key)
      return *existing;
  UnitBase const& added = *unit;
  m_units.emplace_back(key, std::move(unit));
  if (siTag && m_siUnit == nullptr)
    m_siUnit = &added;
  return added;
}

UnitBase const* QuantityBase::siUnit() const {
  std::shared_lock lock(registryMutex());
  return m_siUnit;
}

QppBase& QuantityBase::addQpp(std::unique_ptr<QppBase> qpp) {
  std::unique_lock lock(registryMutex());
  m_qpps.push_back(std::move(qpp));
  return *m_qpps.back();
}

QuantityBase* QuantityBase::Registration::get(std::type_info const& type) const {
  std::shared_lock lock(registryMutex());
  auto it = m_quantities.find(std::type_index(type));
  return it == m_quantities.end() ? nullptr : it->second.get();
}

QuantityBase& QuantityBase::Registration::registerQuantity(std::unique_ptr<QuantityBase>&& quantity) {
  std::unique_lock lock(registryMutex());
  auto [it, inserted] = m_quantities.try_emplace(std::type_index(typeid(*quantity)));
  if (inserted)
    it->second = std::move(quantity);
  return *it->second;
}

QuantityBase::Registration const& QuantityBase::registered() { return registeredNonConst(); }

QuantityBase::Registration& QuantityBase::registeredNonConst() {
  // Never destroyed: units and quantities handed out stay valid until the
  // process ends, also for code that runs during static destruction.
  static Registration* const registration = new Registration;
  return *registration;
}

}  // namespace zol::unit
