/*
 * Holds the process-wide translation tables behind one shared mutex, so look-ups can run side by
 * side while set-up runs alone. A look-up first fetches the catalogue's context list, then asks
 * the admin for one context after another, and the lock is taken anew for each of these steps.
 */
#include "zol/Resource/Localization/Localization.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace zol {
namespace {

struct Tables {
  std::shared_mutex mutex;
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, std::vector<std::string>, std::less<>> contexts;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> translations;
};

Tables& tables() {
  // Built on first use, so static initialisers elsewhere can already fill or read the tables.
  static Tables t;
  return t;
}

class Admin final : public resource::localization::AdminInterface {
public:
  std::optional<std::string> localizeInContext(std::string_view context, std::string_view key) const override {
    auto& t = tables();
    std::shared_lock lock(t.mutex);
    auto dictionary = t.translations.find(context);
    if (dictionary == t.translations.end()) return std::nullopt;
    auto entry = dictionary->second.find(key);
    if (entry == dictionary->second.end()) return std::nullopt;
    // Copied while the lock is held, so the text outlives later changes to the tables.
    return entry->second;
  }
};

}  // namespace

namespace resource::localization {
AdminInterface const& getAdminInstance() {
  static Admin const admin;
  return admin;
}
}  // namespace resource::localization

namespace localization {

std::vector<std::string> const& Dictionaries::getContexts(std::string const& catalogue) {
  static std::vector<std::string> const empty;
  auto& t = tables();
  std::shared_lock lock(t.mutex);
  auto it = t.contexts.find(catalogue);
  return it == t.contexts.end() ? empty : it->second;
}

void Dictionaries::setContexts(std::string const& catalogue, std::vector<std::string> contexts) {
  auto& t = tables();
  std::unique_lock lock(t.mutex);
  t.contexts[catalogue] = std::move(contexts);
}

void Dictionaries::addTranslation(std::string const& context, std::string const& key, std::string const& text) {
  auto& t = tables();
  std::unique_lock lock(t.mutex);
  // A repeated key replaces the earlier text; an unknown context is created here.
  t.translations[context].insert_or_assign(key, text);
}

void Dictionaries::clear() {
  auto& t = tables();
  std::unique_lock lock(t.mutex);
  t.contexts.clear();
  t.translations.clear();
}

}  // namespace localization

std::string localize(std::string_view catalogue, std::string_view key) {
  // With no fallback given, a key that only the second context translates gets that text, and one
  // that none translates comes back itself.
  return resource::localization::getAdminInstance().localizeInContexts(
      localization::Dictionaries::getContexts(std::string(catalogue)), key, nullptr);
}

}  // namespace zol
