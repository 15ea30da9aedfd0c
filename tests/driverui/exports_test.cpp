// The library's dynamic symbol table defines the two server entry points and
// nothing else: hosts find them by name, and no helper of the library can
// clash with a host's symbols.

#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// An offset running past the end gives a zeroed T instead of reading out of bounds, so a cut-off
// file yields fewer symbols rather than a crash.
template <typename T>
T readAt(const std::vector<char>& file, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= file.size()) std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

// Scans the section headers for the dynamic symbol table; its sh_link field names the string table
// holding the symbol names.
std::set<std::string> definedDynamicSymbols(const std::vector<char>& file) {
    std::set<std::string> names;
    const auto header = readAt<Elf64_Ehdr>(file, 0);
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        const auto section = readAt<Elf64_Shdr>(file, header.e_shoff + i * std::size_t{header.e_shentsize});
        if (section.sh_type != SHT_DYNSYM) continue;
        const auto strings =
            readAt<Elf64_Shdr>(file, header.e_shoff + section.sh_link * std::size_t{header.e_shentsize});
        for (std::size_t at = section.sh_offset;
             at + sizeof(Elf64_Sym) <= section.sh_offset + section.sh_size; at += sizeof(Elf64_Sym)) {
            const auto symbol = readAt<Elf64_Sym>(file, at);
            const unsigned binding = ELF64_ST_BIND(symbol.st_info);
            // Imports (SHN_UNDEF) and local symbols are skipped, leaving only the names this
            // library defines for others to bind to.
            if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
            const std::size_t name = strings.sh_offset + symbol.st_name;
            // strnlen is bounded by the end of the file, so a name without a terminator still
            // stops at the file's end.
            if (name < file.size())
                names.insert(
                    std::string(file.data() + name, strnlen(file.data() + name, file.size() - name)));
        }
    }
    return names;
}

TEST(DriverUiExports, SharedLibraryDefinesExactlyTheTwoEntryPoints) {
    std::ifstream in(KQ_DRIVERUI_LIBRARY, std::ios::binary);
    ASSERT_TRUE(in) << KQ_DRIVERUI_LIBRARY;
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file is checked to be a 64-bit ELF before it is parsed with the Elf64 structures.
    ASSERT_GE(file.size(), sizeof(Elf64_Ehdr));
    ASSERT_EQ(std::memcmp(file.data(), ELFMAG, SELFMAG), 0);
    ASSERT_EQ(file[EI_CLASS], ELFCLASS64);

    // Comparing the whole set fails both when an entry point is missing and when any other symbol
    // is exported.
    EXPECT_EQ(definedDynamicSymbols(file), (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject"}));
}

}  // namespace
