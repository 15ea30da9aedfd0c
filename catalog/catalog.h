#pragma once
// Display texts: a gettext catalog of domain "PrinterConfig" first, then the
// built-in English texts. Texts are UTF-8 throughout.

#include <filesystem>
#include <string>
#include <string_view>

#include "catalog/message_id.h"

namespace kq {

inline constexpr const char* kTextDomain = "PrinterConfig";

// Sets the locale from the environment and binds the text domain to the
// catalogs in "Lang/" beside the executable, or to the installed share/locale
// when that folder does not exist. Call once before the first lookup.
void startCatalog();

// The same, with an explicit catalog folder (tests and tools).
void startCatalog(const std::filesystem::path& catalogDir);

// The translation of `id`; else its built-in English text; else `callerText`
// unchanged. A translation equal to the id itself, or empty, counts as none.
std::string lookupText(std::string_view id, std::string callerText = {});

inline std::string text(MessageId id) {
    return lookupText(id.key());
}

// The built-in English text of `id` alone, without asking the catalog.
std::string_view englishText(std::string_view id);

}  // namespace kq
