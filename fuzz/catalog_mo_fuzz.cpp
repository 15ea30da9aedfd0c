// A hostile catalog file in the programs' catalog folder: every text looked
// up still comes back (translated, or the built-in English), and filling its
// places never reads or writes outside it.
//
// gettext keeps a catalog it has loaded for the life of the process, so each
// input goes into a folder of its own, which is removed again after use.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/builtin_table.h"
#include "catalog/catalog.h"
#include "catalog/text_arguments.h"

// The C library's parser of the plural-forms expression in a catalog's
// header leaks a node when the expression is malformed: 32 bytes per
// catalog loaded, not ours to mend.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libc.so.6\n";
}

namespace {

std::filesystem::path scratch;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // gettext ignores LANGUAGE in the C locale; C.UTF-8 is always there.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("LANGUAGE", "xx", 1);
    scratch = std::filesystem::temp_directory_path() / ("kq-catalog-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    std::atexit([] { std::filesystem::remove_all(scratch); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static unsigned long run = 0;
    const auto dir = scratch / std::to_string(run++);
    const auto messages = dir / "xx" / "LC_MESSAGES";
    std::filesystem::create_directories(messages);
    std::ofstream{messages / (std::string{kq::kTextDomain} + ".mo"), std::ios::binary}.write(
        reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    kq::startCatalog(dir);
    for (const auto& row : kq::kBuiltinTable) {
        const std::string text = kq::lookupText(row.id);
        if (text.empty()) std::abort();
        static_cast<void>(kq::fillArguments(text, {"first", "second"}));
    }
    // An id nobody knows keeps the caller's text unless the file has it.
    static_cast<void>(kq::lookupText("NOT_AN_ID", "caller"));
    std::filesystem::remove_all(dir);
    return 0;
}
