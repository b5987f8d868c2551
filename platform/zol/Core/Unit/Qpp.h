#pragma once
// Presentation profiles ("qpp") of a quantity and their settings: how the
// host wants numbers of that quantity shown. A profile keeps settings per
// context name; presentations copy the settings they were made with.

#include <map>
#include <shared_mutex>
#include <string>

namespace zol::unit {

class QuantityBase;
class UnitBase;

class QppSettings {
public:
  explicit QppSettings(QuantityBase const* quantity = nullptr) : m_quantity(quantity) {}

  // The quantity these settings belong to.
  QuantityBase const* quantity() const { return m_quantity; }

  bool displayValue() const { return m_displayValue; }
  bool displayUnit() const { return m_displayUnit; }
  void setDisplayValue(bool on) { m_displayValue = on; }
  void setDisplayUnit(bool on) { m_displayUnit = on; }

  // The text of a number that is already in `unit` (nothing is converted):
  // fixed notation with at most six decimals, trailing zeros and a trailing
  // point dropped, a negative zero written "0"; then, with displayUnit on and
  // a unit with a non-empty symbol, one blank and the symbol ("2.5 m"). With
  // displayValue off the number is left out: the symbol alone (or "" when
  // displayUnit is off too). `unit` may be null: no symbol. The decimal
  // point is always '.', whatever the process locale.
  std::string writeToString(double value, UnitBase const* unit) const;

  bool operator==(QppSettings const&) const = default;

private:
  QuantityBase const* m_quantity;
  bool m_displayValue = true;
  bool m_displayUnit = true;
};

class QppBase {
public:
  explicit QppBase(QuantityBase const& quantity);
  virtual ~QppBase();

  QppBase(QppBase const&) = delete;
  QppBase& operator=(QppBase const&) = delete;

  QuantityBase const& quantity() const { return *m_quantity; }

  // The settings for a context name. A context without settings of its own
  // gets those of the empty context, and without those the defaults (both
  // display switches on, belonging to this profile's quantity).
  QppSettings settingsFromContext(std::string const& context) const;

  // Host side: sets the settings of a context ("" is the default context).
  void setSettings(std::string const& context, QppSettings const& settings);

private:
  QuantityBase const* m_quantity;
  mutable std::shared_mutex m_mutex;
  std::map<std::string, QppSettings, std::less<>> m_settings;
};

}  // namespace zol::unit
