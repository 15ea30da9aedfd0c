#include "catalog/catalog.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <system_error>

#include "catalog/catalog_file_check.h"

namespace kq {
namespace {

std::filesystem::path executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

std::filesystem::path installedLocaleDir(const std::filesystem::path& exeDir) {
    // The installed layout (<prefix>/bin and <prefix>/share/locale by default),
    // relative to the program, so a moved or staged installation finds its
    // catalogs too.
    return (exeDir / KQ_LOCALE_DIR_FROM_BIN).lexically_normal();
}

// False after startCatalog() found a damaged catalog: texts are then the
// built-in English ones.
bool catalogUsable = true;

// The first damaged catalog of our domain in `catalogDir`, any language:
// the C library picks the file by the user's language settings, and reading
// a damaged one crashes it, so a damaged file in any language stops every
// translation (English remains).
std::optional<std::filesystem::path> damagedCatalog(const std::filesystem::path& catalogDir) {
    std::error_code ec;
    for (const auto& language : std::filesystem::directory_iterator(catalogDir, ec)) {
        const auto file = language.path() / "LC_MESSAGES" / (std::string{kTextDomain} + ".mo");
        if (std::filesystem::exists(file, ec) && catalogFileDefect(file)) return file;
    }
    return std::nullopt;
}

}  // namespace

void startCatalog(const std::filesystem::path& catalogDir) {
    std::setlocale(LC_ALL, "");
    const auto damaged = damagedCatalog(catalogDir);
    catalogUsable = !damaged;
    if (damaged)
        std::fprintf(stderr, "%s: %s; the texts stay in English\n", damaged->c_str(),
                     catalogFileDefect(*damaged).value_or("damaged").c_str());
    bindtextdomain(kTextDomain, catalogDir.c_str());
    textdomain(kTextDomain);
    bind_textdomain_codeset(kTextDomain, "UTF-8");
}

void startCatalog() {
    const auto exeDir = executableDir();
    std::error_code ec;
    const auto beside = exeDir / "Lang";
    startCatalog(std::filesystem::is_directory(beside, ec) ? beside : installedLocaleDir(exeDir));
}

std::string_view englishText(std::string_view id) {
    for (const auto& row : kBuiltinTable)
        if (row.id == id) return row.english;
    for (const auto& row : kExtraTexts)
        if (row.id == id) return row.english;
    for (const auto& row : kWindowTexts)
        if (row.id == id) return row.english;
    return {};
}

std::string lookupText(std::string_view id, std::string callerText) {
    const std::string key{id};
    const char* translated = catalogUsable ? dgettext(kTextDomain, key.c_str()) : nullptr;
    // An empty translation (a damaged catalog can hold one) would show an
    // empty message: it counts as none.
    if (translated != nullptr && *translated != '\0' && key != translated) return translated;
    const auto english = englishText(id);
    return english.empty() ? callerText : std::string{english};
}

}  // namespace kq
