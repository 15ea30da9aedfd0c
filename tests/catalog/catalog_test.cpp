#include <gtest/gtest.h>
#include <libintl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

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
        std::ofstream(dir_ / "xx.po")
            << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
            << po;
        const auto msgfmt = test::runProgram(
            KQ_MSGFMT, {"-o", (messages / "PrinterConfig.mo").string(), (dir_ / "xx.po").string()});
        EXPECT_EQ(msgfmt.status, 0) << msgfmt.err;
    }
    const fs::path& path() const { return dir_.path(); }

private:
    test::TempDir dir_;
};

class CatalogTest : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv("LANGUAGE");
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
        EXPECT_NE(std::string(dgettext(kTextDomain, id.c_str())), id) << id << " has no translation";
    }
    for (const auto& row : kExtraTexts) {
        const std::string id{row.id};
        EXPECT_NE(std::string(dgettext(kTextDomain, id.c_str())), id) << id << " has no translation";
    }
}

}  // namespace
}  // namespace kq
