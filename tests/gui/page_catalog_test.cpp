#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "catalog/catalog.h"
#include "connection/views/serial_port_dialog.h"
#include "modal_answerer.h"
#include "page_harness.h"
#include "qt_environment.h"
#include "settings/views/big5_page.h"
#include "settings/views/bluetooth_page.h"
#include "settings/views/heat_time_page.h"
#include "settings/views/printer_settings_dialog.h"
#include "settings/views/sequence_number_page.h"
#include "settings/views/serial_framing_page.h"
#include "shell/message_box_notifier.h"
#include "support/paths.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"
#include "widgets/page_helpers.h"

namespace kq {
namespace {

// A shipped catalog for the length of one test; the built-in English and
// the process locale come back afterwards.
class ShippedCatalog : public ::testing::Test {
protected:
    explicit ShippedCatalog(const char* language) : language_(language) {}

    void SetUp() override {
        const auto lang = test::binDir() / "Lang";
        ASSERT_TRUE(std::filesystem::exists(lang / language_ / "LC_MESSAGES" / "PrinterConfig.mo")) << lang;
        if (const char* all = std::getenv("LC_ALL")) previousLcAll_ = all;
        previousLocale_ = std::setlocale(LC_ALL, nullptr);
        // gettext ignores LANGUAGE in the C locale.
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setenv("LANGUAGE", language_, 1);
        startCatalog(lang);
    }
    void TearDown() override {
        ::unsetenv("LANGUAGE");
        if (previousLcAll_)
            ::setenv("LC_ALL", previousLcAll_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
        startCatalog(std::filesystem::path("/nonexistent"));
        std::setlocale(LC_ALL, previousLocale_.c_str());
    }

private:
    const char* language_;
    std::optional<std::string> previousLcAll_;
    std::string previousLocale_;
};

class ChineseCatalog : public ShippedCatalog {
protected:
    ChineseCatalog() : ShippedCatalog("zh_CN") {}
};

class EnglishCatalog : public ShippedCatalog {
protected:
    EnglishCatalog() : ShippedCatalog("en") {}
};

template <class Page>
QString labelText(test::PageHarness<Page>& h, const char* name) {
    return h.template find<QLabel>(name).text();
}

TEST_F(ChineseCatalog, LabelsFollowTheCatalogAndTextsWithoutAnIdKeepTheLayout) {
    test::PageHarness<SerialFramingPage> serial;
    EXPECT_EQ(labelText(serial, "parityLabel"), uiText("PO_GSTR_PARITY"));
    EXPECT_NE(labelText(serial, "parityLabel"), "Parity:");
    // An id without built-in English text is still translated by the catalog.
    EXPECT_EQ(labelText(serial, "stopBitsLabel"), "停止位：");
    EXPECT_EQ(serial.find<QAbstractButton>("setButton").text(), uiText("PO_GSTR_SET"));
    EXPECT_NE(serial.find<QAbstractButton>("setButton").text(), "Set");

    test::PageHarness<BluetoothPage> bluetooth;
    EXPECT_EQ(labelText(bluetooth, "deviceNameLabel"), uiText("PO_IDC_STATIC_KBT_DEV_NAME"));
    EXPECT_NE(labelText(bluetooth, "deviceNameLabel"), "Device Name:");
    EXPECT_EQ(labelText(bluetooth, "serialLabel"), "Serial:");

    test::PageHarness<SequenceNumberPage> sequence;
    EXPECT_EQ(labelText(sequence, "sequenceNumberLabel"), "序列号：");
}

TEST_F(ChineseCatalog, MessageBoxButtonsAreTranslatedWithTheText) {
    MessageBoxNotifier notifier;
    test::ModalAnswerer answerer;
    notifier.show({NoticeKind::Success, "PO_GSTR_SET_SUCCESS", {}});
    ASSERT_EQ(answerer.seen().size(), 1U);
    const auto& box = answerer.seen()[0];
    EXPECT_EQ(box.text, uiText("PO_GSTR_SET_SUCCESS"));
    EXPECT_TRUE(box.buttonTexts.contains(uiText("PO_GSTR_OK"))) << box.buttonTexts.join(",").toStdString();
    EXPECT_TRUE(box.buttonTexts.contains(uiText("PO_GSTR_MSGBOX_CANCEL")));
    EXPECT_FALSE(box.buttonTexts.contains("OK"));
    EXPECT_FALSE(box.buttonTexts.contains("Cancel"));
}

TEST_F(ChineseCatalog, PortSettingsChoicesAreTranslatedToo) {
    SerialPortDialog dialog("/dev/ttyS0", LineSettings{});
    auto* parity = dialog.findChild<QComboBox*>("parityCombo");
    auto* flow = dialog.findChild<QComboBox*>("flowControlCombo");
    ASSERT_NE(parity, nullptr);
    ASSERT_NE(flow, nullptr);
    for (int i = 0; i < parity->count(); ++i)
        EXPECT_FALSE(QStringList({"None", "Odd", "Even"}).contains(parity->itemText(i))) << i;
    EXPECT_EQ(flow->itemText(0), uiText("PO_GSTR_SERIAL_DLG_NONE"));
    EXPECT_EQ(flow->itemText(2), uiText("PO_GSTR_SERIAL_DLG_HARDWARE"));
    EXPECT_NE(flow->itemText(2), "Hardware");
}

TEST_F(EnglishCatalog, TheWindowsShowTheMendedEnglish) {
    test::RecordingChannels channels;
    test::RecordingNotifier notifier;
    PrinterSettingsDialog dialog({ConnectionKind::Network, "Ethernet"}, channels, notifier);
    auto* tabs = dialog.findChild<QTabWidget*>("tabs");
    ASSERT_NE(tabs, nullptr);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i).remove('&');
    EXPECT_TRUE(titles.contains("Heat Time")) << titles.join(",").toStdString();
    EXPECT_TRUE(titles.contains("Wi-Fi"));
    EXPECT_FALSE(titles.contains("Heart Time"));

    test::PageHarness<Big5Page> big5;
    EXPECT_EQ(labelText(big5, "emulationLabel").remove('&'), "Emulation Mode:");

    test::PageHarness<HeatTimePage> heatTime;
    heatTime.type("heatTimeEdit", "299");
    heatTime.press("setButton");
    ASSERT_EQ(heatTime.notices().size(), 1U);
    EXPECT_EQ(heatTime.notices()[0].message, "PO_GSTR_HOTTIME_NUMBER_ERR");
    EXPECT_EQ(uiText("PO_GSTR_HOTTIME_NUMBER_ERR"), "The value must be at least 300");
}

}  // namespace
}  // namespace kq
