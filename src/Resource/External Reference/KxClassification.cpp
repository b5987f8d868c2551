// KxClassification: the edition date as a calendar date over its stored text.

#include "Resource/External Reference/KxClassification.h"

namespace zol::kx::resource::externalreference {

namespace {
/// The one text form in which an edition date is written and read.
zol::datetime::DateTimeFormat classificationEditionDateFormat() {
  return zol::datetime::DateTimeFormat(zol::datetime::SpecialFormat::IsoDate);
}
}  // namespace

void KxClassification::setEditionDate(zol::datetime::DateTime const& date) {
  std::string text = classificationEditionDateFormat().toString(date);
  if (text.empty()) return;
  setEditionDate(std::optional<std::string>(std::move(text)));
}

std::optional<zol::datetime::DateTime> KxClassification::getEditionDate() const {
  if (!EditionDate()) return std::nullopt;
  return classificationEditionDateFormat().fromString(*EditionDate());
}

}  // namespace zol::kx::resource::externalreference
