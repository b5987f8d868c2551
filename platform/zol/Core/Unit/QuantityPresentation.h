#pragma once
// A value with its unit, as the host presents it: the number (in the unit,
// never converted), the unit (owned by the registry) and a copy of the
// presentation settings it was made with. Model classes hand presentations
// out as std::unique_ptr<QuantityPresentationBase>.

#include <memory>
#include <string>

#include "zol/Core/Unit/Qpp.h"
#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/Unit.h"

namespace zol::unit {

class QuantityPresentationBase {
public:
  // Copies qpp's settings for `context`. A negative zero is stored as +0.
  // When reports are on and the settings belong to another quantity than the
  // unit, reports the mismatch (kind 0) and still completes.
  QuantityPresentationBase(QppBase const& qpp, UnitBase const* unit, double value, std::string const& context);
  // The same with settings given directly (used by the factory).
  QuantityPresentationBase(QppSettings const& settings, UnitBase const* unit, double value);
  virtual ~QuantityPresentationBase();

  double value() const { return m_value; }
  void setValue(double value);  // a negative zero is stored as +0
  UnitBase const* unit() const { return m_unit; }
  QppSettings const& settings() const { return m_settings; }

private:
  double m_value;
  UnitBase const* m_unit;
  QppSettings m_settings;
};

// A presentation in the unit of tag U (an SiUnit or Unit). Adds no state: the
// dynamic type only tells which unit tag the presentation was made for.
template <class U>
class QuantityPresentation : public QuantityPresentationBase {
public:
  using QuantityPresentationBase::QuantityPresentationBase;
  ~QuantityPresentation() override = default;
};

// Presentations that the host configures per property ("SetName.PropertyName").
class QuantityPresentationFactory {
public:
  // Nothing is configured by default. `base` may be null. Gives an empty
  // pointer when the property is not configured, or when `base` is set and
  // its unit does not belong to the configured quantity. Otherwise a new
  // presentation with the configured settings, `base`'s unit and value; or,
  // without `base`, the configured quantity's SI unit and the value 0 (an
  // empty pointer when that quantity has no SI unit). The settings are
  // configured per property, not per context: `context` is not used.
  static std::unique_ptr<QuantityPresentationBase> createNewBaseUniqueFromIfcPropertyIdWithSanityCheck(
      QuantityPresentationBase const* base, std::string const& propertyId, std::string const& context);

  // Host side: configures (or reconfigures) the presentation of a property.
  static void configure(std::string propertyId, QuantityBase const& quantity, QppSettings settings);
};

}  // namespace zol::unit
