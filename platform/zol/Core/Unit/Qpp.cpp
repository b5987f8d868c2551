#include "zol/Core/Unit/Qpp.h"

#include <charconv>
#include <mutex>
#include <system_error>

#include "zol/Core/Unit/Unit.h"

namespace zol::unit {
namespace {

// Fixed notation, at most six decimals, no trailing zeros or point, "-0" as
// "0". to_chars is locale-independent, unlike printf.
std::string numberText(double value) {
  char buffer[400];  // the largest double has 309 integer digits
  auto const [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (error != std::errc{})
    return {};
  std::string text(buffer, end);
  if (text.find('.') != std::string::npos) {  // not for "inf" or "nan"
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
      text.pop_back();
  }
  if (text == "-0")
    text = "0";
  return text;
}

}  // namespace

std::string QppSettings::writeToString(double value, UnitBase const* unit) const {
  std::string const symbol = (m_displayUnit && unit != nullptr) ? unit->symbol() : std::string{};
  if (!m_displayValue)
    return symbol;
  std::string text = numberText(value);
  if (!symbol.empty()) {
    text += ' ';
    text += symbol;
  }
  return text;
}

QppBase::QppBase(QuantityBase const& quantity) : m_quantity(&quantity) {}

QppBase::~QppBase() = default;

QppSettings QppBase::settingsFromContext(std::string const& context) const {
  std::shared_lock lock(m_mutex);
  auto it = m_settings.find(context);
  if (it == m_settings.end())
    it = m_settings.find(std::string_view{});
  return it != m_settings.end() ? it->second : QppSettings(m_quantity);
}

void QppBase::setSettings(std::string const& context, QppSettings const& settings) {
  std::unique_lock lock(m_mutex);
  m_settings.insert_or_assign(context, settings);
}

}  // namespace zol::unit
