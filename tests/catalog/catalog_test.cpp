/*
 * Tests the message catalog in four areas: the built-in English table checked against the source
 * table file, the fall-back rules for unknown ids and for translations equal to their id, the
 * shipped Chinese and English catalogs, and the refusal of damaged catalog files. CatalogFolder
 * compiles a small .po text with msgfmt into a private "xx" language folder. CatalogTest points
 * gettext at such a folder through LC_ALL and LANGUAGE before startCatalog is called, and TearDown
 * restarts the catalog on a missing folder. The file-check test builds a sound .mo, then damages
 * one header field or table entry at a time and expects a named defect for each.
 */
#include <gtest/gtest.h>
#include <libintl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_file_check.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

// Reads the tab-separated source table in file order, one row per line: the id is the text before
// the first tab and the English text is everything after it.
std::vector<std::pair<std::string, std::string>> expectedRows() {
    std::ifstream in(KQ_ENGLISH_TABLE);
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        rows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return rows;
}

// A private catalog folder holding one language "xx" built from `po` text.
class CatalogFolder {
public:
    explicit CatalogFolder(const std::string& po) {
        const auto messages = dir_ / "xx" / "LC_MESSAGES";
        fs::create_directories(messages);
        // The header entry under the empty msgid declares UTF-8, so the non-ASCII translations are
        // compiled as UTF-8.
        std::ofstream(dir_ / "xx.po")
            << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
            << po;
        const auto msgfmt = test::runProgram(
            KQ_MSGFMT, {"-o", (messages / "PrinterConfig.mo").string(), (dir_ / "xx.po").string()});
        EXPECT_EQ(msgfmt.status, 0) << msgfmt.err;
    }
    const fs::path& path() const { return dir_.path(); }
    fs::path file() const { return dir_ / "xx" / "LC_MESSAGES" / "PrinterConfig.mo"; }

private:
    test::TempDir dir_;
};

class CatalogTest : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv("LANGUAGE");
        // A folder that does not exist leaves only the built-in table, so the next test starts
        // from English.
        startCatalog(fs::path("/nonexistent"));
    }
    // gettext ignores LANGUAGE in the C locale, so pick the UTF-8 one.
    static void useLanguage(const char* language) {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setenv("LANGUAGE", language, 1);
    }
};

TEST_F(CatalogTest, BuiltinTableHasEveryRowInOrderAndLookupReturnsIt) {
    startCatalog(fs::path("/nonexistent"));
    const auto rows = expectedRows();
    // The row counts must match first, or the loop below could index past the end of
    // kBuiltinTable.
    ASSERT_EQ(rows.size(), kBuiltinRowCount);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(kBuiltinTable[i].id, rows[i].first) << "row " << i;
        EXPECT_EQ(kBuiltinTable[i].english, rows[i].second) << "row " << i;
        EXPECT_EQ(lookupText(rows[i].first), rows[i].second) << rows[i].first;
    }
    // Two rows that differ only by a trailing blank keep it.
    EXPECT_EQ(text("PO_GSTR_STATIC_IP"), "Local IP Address: ");
    EXPECT_EQ(text("PO_IDC_STATIC_UDP_LOCAL_IP"), "Local IP Address:");
}

TEST_F(CatalogTest, UnknownIdLeavesTheCallersTextAndIdsAreCaseSensitive) {
    startCatalog(fs::path("/nonexistent"));
    // When no row has the id, lookupText gives back the text the caller passed. A lower-case id
    // also matches no row.
    EXPECT_EQ(lookupText("PO_GSTR_NO_SUCH_TEXT", "layout text"), "layout text");
    EXPECT_EQ(lookupText("po_gstr_set_fail", "kept"), "kept");
    EXPECT_EQ(lookupText("PO_IDC_STATIC_QUEUE_NUMBER"), "");
    EXPECT_EQ(text("PO_GSTR_INVALID_IP"), "Invalid IP address");
}

TEST_F(CatalogTest, CatalogTranslationWinsUnlessItEqualsTheId) {
    CatalogFolder folder(
        "msgid \"PO_GSTR_SET_SUCCESS\"\nmsgstr \"设置成功\"\n\n"
        "msgid \"PO_GSTR_SET_FAIL\"\nmsgstr \"PO_GSTR_SET_FAIL\"\n\n"
        "msgid \"PO_GSTR_STOP_BITS\"\nmsgstr \"停止位:\"\n");
    useLanguage("xx");
    // LANGUAGE names xx and the folder holds only xx, so these lookups go through the compiled
    // catalog.
    startCatalog(folder.path());
    EXPECT_EQ(text("PO_GSTR_SET_SUCCESS"), "设置成功");
    EXPECT_EQ(text("PO_GSTR_SET_FAIL"), "Set fail");  // equal to its id: not a translation
    EXPECT_EQ(lookupText("PO_GSTR_STOP_BITS", "Stop bits:"), "停止位:");
    EXPECT_EQ(text("PO_GSTR_OPEN_COM_FAIL"), "Open com fail");  // not in the catalog
}

TEST_F(CatalogTest, ShippedChineseCatalogTranslatesEveryRow) {
    const auto lang = fs::path(KQ_BIN_DIR_AT_BUILD) / "Lang";
    ASSERT_TRUE(fs::exists(lang / "zh_CN" / "LC_MESSAGES" / "PrinterConfig.mo"));
    useLanguage("zh_CN");
    startCatalog(lang);
    for (const auto& row : kBuiltinTable) {
        const std::string id{row.id};
        // dgettext returns the id itself when the catalog has no entry for it, so an unchanged id
        // marks an untranslated row.
        EXPECT_NE(std::string(dgettext(kTextDomain, id.c_str())), id) << id << " has no translation";
    }
    for (const auto& row : kExtraTexts) {
        const std::string id{row.id};
        EXPECT_NE(std::string(dgettext(kTextDomain, id.c_str())), id) << id << " has no translation";
    }
    for (const auto& row : kWindowTexts) {
        const std::string id{row.id};
        EXPECT_NE(std::string(dgettext(kTextDomain, id.c_str())), id) << id << " has no translation";
    }
}

// The English catalog mends the built-in table's slips for English readers;
// the table itself keeps them, and ids it does not list keep their text.
TEST_F(CatalogTest, EnglishCatalogShowsTheMendedTexts) {
    const auto lang = fs::path(KQ_BIN_DIR_AT_BUILD) / "Lang";
    ASSERT_TRUE(fs::exists(lang / "en" / "LC_MESSAGES" / "PrinterConfig.mo"));
    for (const char* language : {"en", "en_US", "en_GB"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        startCatalog(lang);
        EXPECT_EQ(text("PO_PRINTER_SET_DLG_HEART_TIME"), "Heat Time");
        EXPECT_EQ(text("PO_IDC_STATIC_BIG5_E"), "Emulation Mode:");
        EXPECT_EQ(text("PO_GSTR_HOTTIME_NUMBER_ERR"), "The value must be at least 300");
        EXPECT_EQ(text("PO_GSTR_PARAM_SET_SELECT_PRINTER"), "Please select a printer found by the search");
        EXPECT_EQ(text("PO_GSTR_LOGO_LIST_MAX"), "The logo list is full (64)");
        EXPECT_EQ(text("PO_GSTR_SEARCH"), "Search Printers");  // not listed: built-in
    }
    // englishText reads the built-in table, which keeps the unmended text.
    EXPECT_EQ(englishText("PO_PRINTER_SET_DLG_HEART_TIME"), "Heart Time");
}

// A stale entry (an id the program no longer has) would go unnoticed otherwise.
TEST_F(CatalogTest, ShippedCatalogsOnlyTranslateKnownIds) {
    for (const char* po : {"en.po", "zh_CN.po"}) {
        std::ifstream in(fs::path(KQ_SOURCE_DIR_AT_BUILD) / "po" / po);
        ASSERT_TRUE(in) << po;
        for (std::string line; std::getline(in, line);) {
            // Skips every line that is not a msgid, and also the header's empty msgid.
            if (!line.starts_with("msgid \"") || line == "msgid \"\"") continue;
            // Drops the seven characters of msgid and its opening quote, plus the closing quote.
            // For example, msgid "PO_X" has size 12, giving substr(7, 4) = PO_X.
            const std::string id = line.substr(7, line.size() - 8);
            // englishText is empty for these two ids too, so this check cannot tell them from
            // unknown ids; they are exempted.
            EXPECT_FALSE(englishText(id).empty() && id != "PO_GSTR_STOP_BITS" &&
                         id != "PO_IDC_STATIC_QUEUE_NUMBER")
                << po << ": " << id;
        }
    }
}

// Catalogs found by fuzzing: one damaged in its tables crashed the C
// library at the first text, and is not read now; one whose tables are sound
// gave empty translations, which count as none. The texts stay in English.
TEST_F(CatalogTest, DamagedCatalogsLeaveTheTextsInEnglish) {
    for (const char* catalog : {KQ_DAMAGED_CATALOG, KQ_EMPTY_TRANSLATION_CATALOG}) {
        test::TempDir dir;
        fs::create_directories(dir / "xx" / "LC_MESSAGES");
        fs::copy_file(catalog, dir / "xx" / "LC_MESSAGES" / "PrinterConfig.mo");
        useLanguage("xx");
        // Every built-in row must come back as its English text, whether the catalog was refused
        // or its translations were empty.
        startCatalog(dir.path());
        for (const auto& row : kBuiltinTable)
            EXPECT_EQ(lookupText(row.id), row.english) << catalog << ": " << row.id;
    }
}

// Reads four bytes starting at offset as a little-endian 32-bit word. setWord writes a word the
// same way.
std::uint32_t wordAt(const std::vector<std::byte>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

void setWord(std::vector<std::byte>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::byte>(value >> (8 * i));
}

TEST(CatalogFileCheck, SoundCatalogsPassAndEachDamageIsNamed) {
    EXPECT_EQ(catalogFileDefect(fs::path(KQ_BIN_DIR_AT_BUILD) / "Lang/zh_CN/LC_MESSAGES/PrinterConfig.mo"),
              std::nullopt);
    const CatalogFolder folder(
        "msgid \"PO_GSTR_SET_FAIL\"\nmsgstr \"failed %1\"\n\n"
        "msgid \"PO_GSTR_INVALID_IP\"\nmsgstr \"bad address\"\n");
    std::ifstream in(folder.file(), std::ios::binary);
    const std::vector<char> text{std::istreambuf_iterator<char>{in}, {}};
    std::vector<std::byte> sound(text.size());
    std::memcpy(sound.data(), text.data(), text.size());
    ASSERT_EQ(catalogFileDefect(sound), std::nullopt);
    // In the .mo header, offset 8 holds the string count and offset 12 the original-string table
    // offset. Offset 16 holds the translation table offset, 20 the hash table size and 24 the hash
    // table offset.
    const std::uint32_t count = wordAt(sound, 8);
    const std::uint32_t hashSize = wordAt(sound, 20);
    const std::uint32_t hashOffset = wordAt(sound, 24);
    // The hash cases below need a table with slots to overwrite.
    ASSERT_GT(hashSize, 2U);

    struct Case {
        const char* defect;
        std::function<void(std::vector<std::byte>&)> damage;
    };
    // Each case copies the sound bytes and damages one thing. A table entry is a length word
    // followed by an offset word. The second translation case points the first translation at the
    // last byte of the file, and the original-string case gives the first original a length of
    // 2^30. The major revision sits in the upper 16 bits of word 4. Hash slots hold a string index
    // plus one, with 0 meaning empty, so count + 1 names no string.
    const std::vector<Case> cases{
        {"shorter than a catalog header", [](auto& b) { b.resize(20); }},
        {"not a catalog file", [](auto& b) { setWord(b, 0, 0x12345678); }},
        {"unknown catalog revision", [](auto& b) { setWord(b, 4, 2U << 16); }},
        {"a translation outside the file",
         [](auto& b) { setWord(b, 16, static_cast<std::uint32_t>(b.size())); }},
        {"a translation outside the file",
         [](auto& b) { setWord(b, wordAt(b, 16) + 4, static_cast<std::uint32_t>(b.size()) - 1); }},
        {"an original string outside the file", [](auto& b) { setWord(b, wordAt(b, 12), 1U << 30); }},
        {"a hash entry past the strings", [&](auto& b) { setWord(b, hashOffset, count + 1); }},
        {"a hash table without an empty slot",
         [&](auto& b) {
             // Setting every slot to 1 leaves no empty slot to end a probe.
             for (std::uint32_t i = 0; i < hashSize; ++i) setWord(b, hashOffset + 4 * i, 1);
         }},
        {"a hash table whose size is not prime", [](auto& b) { setWord(b, 20, 4); }},
    };
    for (const auto& c : cases) {
        auto damaged = sound;
        c.damage(damaged);
        EXPECT_EQ(catalogFileDefect(damaged), c.defect);
    }
    // A missing path gives the read defect rather than a damage name.
    EXPECT_EQ(catalogFileDefect(fs::path("/nonexistent.mo")), "cannot be read");
}

}  // namespace
}  // namespace kq
