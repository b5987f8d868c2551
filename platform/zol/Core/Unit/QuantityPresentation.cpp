#include "zol/Core/Unit/QuantityPresentation.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "zol/Core/Assert/Assert.h"

namespace zol::unit {
namespace {

// -0.0 + 0.0 is +0.0; every other value, NaN included, passes unchanged.
double withoutNegativeZero(double value) { return value == 0.0 ? 0.0 : value; }

void checkCompatible(QppSettings const& settings, UnitBase const* unit) {
  if (!zol::assert::Assert::isEnabled())
    return;
  QuantityBase const* const unitQuantity = unit ? &unit->quantity() : nullptr;
  if (settings.quantity() != unitQuantity)
    zol::assert::report(0, "zol::unit::QuantityPresentationBase::QuantityPresentationBase",
                        "Core/Unit/QuantityPresentation", 58,
                        "QuantityPresentation: QppSetting and internal unit are incompatible.");
}

struct Configured {
  QuantityBase const* quantity;
  QppSettings settings;
};

struct FactoryTable {
  std::shared_mutex mutex;
  std::unordered_map<std::string, Configured> entries;
};

FactoryTable& factoryTable() {
  static FactoryTable table;
  return table;
}

}  // namespace

QuantityPresentationBase::QuantityPresentationBase(QppBase const& qpp, UnitBase const* unit, double value,
                                                   std::string const& context)
    : QuantityPresentationBase(qpp.settingsFromContext(context), unit, value) {}

QuantityPresentationBase::QuantityPresentationBase(QppSettings const& settings, UnitBase const* unit, double value)
    : m_value(withoutNegativeZero(value)), m_unit(unit), m_settings(settings) {
  checkCompatible(m_settings, m_unit);
}

QuantityPresentationBase::~QuantityPresentationBase() = default;

void QuantityPresentationBase::setValue(double value) { m_value = withoutNegativeZero(value); }

std::unique_ptr<QuantityPresentationBase> QuantityPresentationFactory::createNewBaseUniqueFromIfcPropertyIdWithSanityCheck(
    QuantityPresentationBase const* base, std::string const& propertyId, std::string const& /*context*/) {
  Configured configured{nullptr, QppSettings{}};
  {
    FactoryTable& table = factoryTable();
    std::shared_lock lock(table.mutex);
    auto it = table.entries.find(propertyId);
    if (it == table.entries.end())
      return nullptr;
    configured = it->second;
  }
  // The presentation keeps the unit it came in, so callers may store its
  // number unchanged; only the display settings change.
  UnitBase const* unit = nullptr;
  double value = 0.0;
  if (base != nullptr) {
    unit = base->unit();
    if (unit == nullptr || &unit->quantity() != configured.quantity)
      return nullptr;
    value = base->value();
  } else {
    unit = configured.quantity->siUnit();
    if (unit == nullptr)
      return nullptr;
  }
  return std::make_unique<QuantityPresentationBase>(configured.settings, unit, value);
}

void QuantityPresentationFactory::configure(std::string propertyId, QuantityBase const& quantity,
                                            QppSettings settings) {
  FactoryTable& table = factoryTable();
  std::unique_lock lock(table.mutex);
  table.entries.insert_or_assign(std::move(propertyId), Configured{&quantity, settings});
}

}  // namespace zol::unit
