#pragma once
// Translations: a catalogue names, in order of preference, the contexts
// (dictionaries) it looks in; each context maps keys to texts. The host fills
// the tables; the default state is empty, so every look-up falls back.
//
// Open -> choices: the virtual look-up is named localizeInContext; zol::localize
// gives the key itself when no context has it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zol::resource::localization {

class AdminInterface {
public:
  virtual ~AdminInterface() = default;

  // The text of `key` in `context`, when that context translates it.
  virtual std::optional<std::string> localizeInContext(std::string_view context, std::string_view key) const = 0;

  // The first context, in list order, that translates the key decides; none does:
  // `fallback()` when set, else the key itself.
  std::string localizeInContexts(std::vector<std::string> const& contexts, std::string_view key,
                                 std::function<std::string()> fallback) const {
    for (auto const& context : contexts)
      if (auto text = localizeInContext(context, key)) return std::move(*text);
    return fallback ? fallback() : std::string(key);
  }
};

// The process-wide admin.
AdminInterface const& getAdminInstance();

}  // namespace zol::resource::localization

namespace zol::localization {

class Dictionaries {
public:
  // Context names of the catalogue, in order of preference; an unknown catalogue
  // gives an empty list. The reference stays valid until the catalogue is set
  // again or the tables are cleared, so set-up must not run while it is in use.
  static std::vector<std::string> const& getContexts(std::string const& catalogue);

  // Host side.
  static void setContexts(std::string const& catalogue, std::vector<std::string> contexts);
  static void addTranslation(std::string const& context, std::string const& key, std::string const& text);
  static void clear();
};

}  // namespace zol::localization

namespace zol {

// The text of `key` in the first context of `catalogue` that has it, else the key.
std::string localize(std::string_view catalogue, std::string_view key);

}  // namespace zol
