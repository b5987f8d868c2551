#pragma once
// The fixed texts of the model library's assertion reports: for every
// reporting operation its kind, function text, file text and line, and its
// message where the message is a fixed text. This header defines their form
// and the calls that report them; the texts themselves live beside the code
// that reports them, one header per module folder
// (`Resource/Profile/ProfileReportTexts.h`, ...; the framework's and the
// geometry processor's in `FrameworkReportTexts.h`), and `KxReportTexts.h`
// gathers them all for hosts and tests.
//
// These are fixed values. Hosts and tests compare them with the reports they
// receive, so they are part of the library's interface and must not change:
// not when a function is renamed, a source file moves or lines are added
// above a report. They are not this compiler's __func__ or __LINE__: function
// texts are spelt the way the host's compiler spells signatures, and a report
// whose line is not fixed passes 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "zol/Core/Assert/Assert.h"

namespace zol::kx::reports {

/// Where a report comes from, as its receiver sees it.
struct ReportSite {
  std::int32_t kind;  // 1: not implemented for this value or type; 0: every other report
  std::string_view function;
  std::string_view file;
  std::int32_t line;
};

/// A report whose message is a fixed text as well.
struct FixedReport {
  ReportSite site;
  std::string_view message;
};

/// A report site inside a class template. The function text names the
/// template's instance: the template, "<", the argument as the host's
/// compiler spells it, ">" (preceded by a space when the argument itself ends
/// in ">"), then the operation.
struct TemplateReportSite {
  std::int32_t kind;
  std::string_view templateName;
  std::string_view operation;
  std::string_view file;
  std::int32_t line;

  std::string function(std::string_view argument) const {
    std::string text(templateName);
    text += '<';
    text += argument;
    if (!argument.empty() && argument.back() == '>') text += ' ';
    text += '>';
    text += operation;
    return text;
  }
};

/// Reports `message` from `site` when reports are enabled.
inline void report(ReportSite const& site, std::string_view message) {
  zol::assert::report(site.kind, site.function, site.file, site.line, message);
}
inline void report(FixedReport const& fixed) { report(fixed.site, fixed.message); }
/// Reports from the instance of `site`'s template for `argument`; the
/// function text is built only when reports are enabled.
inline void report(TemplateReportSite const& site, std::string_view argument, std::string_view message) {
  if (!zol::assert::Assert::isEnabled()) return;
  std::string const function = site.function(argument);
  zol::assert::Assert::addAssert({site.kind, message, function, site.file, site.line});
}

/// The readable name of a run-time type, namespaces included
/// ("zol::kx::resource::geometry::KxVector").
std::string readableTypeName(std::type_info const& type);

/// Reports `message` followed by the readable name of `type` ("... not
/// implemented for class: " reports of base bodies); the text is built only
/// when reports are enabled.
inline void reportForType(ReportSite const& site, std::string_view message, std::type_info const& type) {
  if (!zol::assert::Assert::isEnabled()) return;
  std::string text(message);
  text += readableTypeName(type);
  report(site, text);
}

}  // namespace zol::kx::reports
