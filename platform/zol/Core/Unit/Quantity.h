#pragma once
// Physical quantities and the process-wide registry that holds them.
//
// Every quantity is a class (Quantity<Id, exponents...>) and is registered
// under its run-time type identity. A registered quantity keeps its units
// (keyed by the type identity of their SiUnit/Unit tags) and its presentation
// profiles. Nothing is ever removed: code caches unit pointers for the life of
// the process, so the registry itself is never destroyed either.
//
// Thread safety: one registry mutex guards the quantity table and the unit and
// profile lists of every quantity; lookups take it shared, registrations take
// it exclusively. Registering is allowed at any time, also while other
// threads look things up.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zol::unit {

// Numbers of the quantities this layer knows by name. Other numbers may be
// used in Quantity<> as well; they simply have empty names.
enum class QuantityId : std::int32_t {
  Time = 0,
  Length = 1,
  Area = 2,
  Volume = 3,
  LinearVelocity = 4,
  PlaneAngle = 5,
  Dimensionless = 6,
  Ratio = 8,
  ThermodynamicTemperature = 9,
  Pressure = 10,
  Power = 11,
  ThermalTransmittance = 12,
  VolumetricFlowRate = 16,
  ThermalConductivity = 17,
  MassDensity = 21,
  SpecificHeatCapacity = 23,
  MassFlowRate = 31,
  Force = 34,
  LinearForce = 35,
  LinearMoment = 36,
  Torque = 37,
  WarpingMoment = 38,
  Mass = 39,
  MolecularWeight = 40,
  LuminousFlux = 41,
  Illuminance = 43,
  ElectricVoltage = 44,
  ElectricResistance = 45,
  ElectricCurrent = 46,
  Curvature = 47,
  Frequency = 48,
  RotationalFrequency = 49,
  AbsorbedDose = 51,
};

// The quantity's name in lower camel case ("length", "planeAngle"); "" for an
// unknown id.
std::string_view sXmlNameFromId(QuantityId id);

class UnitBase;
class QppBase;

// Dimension exponents in the order length, mass, time, electric current,
// thermodynamic temperature, amount of substance, luminous intensity.
using Exponents = std::array<std::int32_t, 7>;

class QuantityBase {
public:
  explicit QuantityBase(Exponents exponents);
  virtual ~QuantityBase();
  virtual std::string_view xmlName() const = 0;
  virtual std::string name() const = 0;
  virtual std::string description() const = 0;

  QuantityBase(QuantityBase const&) = delete;
  QuantityBase& operator=(QuantityBase const&) = delete;

  // The unit registered in this quantity under the tag's type identity, or
  // null. A unit once returned stays valid for the life of the process.
  UnitBase const* unitFromTypeInfo(std::type_info const& tag) const;

  // The default presentation profile: the first profile the host added, or a
  // built-in one with default settings when the host added none.
  QppBase const& qppDefault() const;

  // Name and description texts (the same text); "" for an unknown id.
  static std::string sNameFromId(QuantityId id);
  static std::string sDescriptionFromId(QuantityId id);

  class Registration {
  public:
    // The quantity registered under the type identity, or null. The same
    // type always gives the same object.
    QuantityBase* get(std::type_info const& type) const;
    // Takes `quantity` over when nothing is registered under its dynamic type
    // and returns it. Otherwise leaves `quantity` owning its object (the
    // caller destroys it) and returns the quantity already registered.
    QuantityBase& registerQuantity(std::unique_ptr<QuantityBase>&& quantity);

    Registration(Registration const&) = delete;
    Registration& operator=(Registration const&) = delete;

  private:
    friend class QuantityBase;
    Registration() = default;
    std::unordered_map<std::type_index, std::unique_ptr<QuantityBase>> m_quantities;
  };

  static Registration const& registered();
  static Registration& registeredNonConst();

  // Host side.
  Exponents const& exponents() const { return m_exponents; }
  // Adds a unit under the tag's type identity, once: a second add for the
  // same tag keeps the first unit and returns it. `siTag` marks the tag as
  // the quantity's SI unit tag; the first such unit is siUnit().
  UnitBase const& addUnit(std::type_info const& tag, std::unique_ptr<UnitBase> unit, bool siTag = false);
  // The unit added under an SI tag, or null when there is none.
  UnitBase const* siUnit() const;
  // Adds a presentation profile; the first one added becomes qppDefault().
  QppBase& addQpp(std::unique_ptr<QppBase> qpp);

private:
  Exponents m_exponents;
  std::vector<std::pair<std::type_index, std::unique_ptr<UnitBase>>> m_units;
  std::vector<std::unique_ptr<QppBase>> m_qpps;
  UnitBase const* m_siUnit = nullptr;
  std::unique_ptr<QppBase> m_builtInQpp;  // used while m_qpps is empty
};

// One class per quantity. The id is not stored in the object: the virtual
// name operations use the template constant.
template <std::int32_t Id, std::int32_t L, std::int32_t M, std::int32_t T, std::int32_t I, std::int32_t Th,
          std::int32_t N, std::int32_t J>
class Quantity : public QuantityBase {
public:
  static constexpr std::int32_t quantityId = Id;
  static constexpr Exponents exponentValues{L, M, T, I, Th, N, J};

  Quantity() : QuantityBase(exponentValues) {}

  std::string_view xmlName() const override { return sXmlNameFromId(static_cast<QuantityId>(Id)); }
  std::string name() const override { return sNameFromId(static_cast<QuantityId>(Id)); }
  std::string description() const override { return sDescriptionFromId(static_cast<QuantityId>(Id)); }

  // The registered quantity of this class, registered here when missing;
  // never null. Asks the registry on every call: callers that need speed
  // cache the units, not the quantity.
  static QuantityBase* get() {
    if (QuantityBase* found = registered().get(typeid(Quantity)))
      return found;
    std::unique_ptr<QuantityBase> created = std::make_unique<Quantity>();
    // Another thread may have registered the same quantity meanwhile; then
    // `created` still owns its object and frees it here.
    return &registeredNonConst().registerQuantity(std::move(created));
  }
};

}  // namespace zol::unit
