#include "catalog/catalog.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <system_error>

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

}  // namespace

void startCatalog(const std::filesystem::path& catalogDir) {
    std::setlocale(LC_ALL, "");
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
    return {};
}

std::string lookupText(std::string_view id, std::string callerText) {
    const std::string key{id};
    const char* translated = dgettext(kTextDomain, key.c_str());
    if (translated != nullptr && key != translated) return translated;
    const auto english = englishText(id);
    return english.empty() ? callerText : std::string{english};
}

}  // namespace kq
