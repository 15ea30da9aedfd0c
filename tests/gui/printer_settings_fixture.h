#pragma once
// An open Set Printer dialog on a recording channel: tests find controls by
// object name, press buttons and read what reached the "printer".

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>
#include <memory>

#include "qt_environment.h"
#include "settings/views/printer_settings_dialog.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"

namespace kq::test {

class PrinterSettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dialog_ = std::make_unique<PrinterSettingsDialog>(record_, channels_, notifier_);
        dialog_->show();
    }

    // Control names are unique within a page, not across pages: look on the
    // page shown first, then in the dialog itself.
    template <class Widget = QWidget>
    Widget& find(const char* name) {
        Widget* widget = nullptr;
        if (auto* tabs = dialog_->findChild<QTabWidget*>("tabs"); tabs && tabs->currentWidget())
            widget = tabs->currentWidget()->findChild<Widget*>(name);
        if (!widget) widget = dialog_->findChild<Widget*>(name);
        if (!widget) throw std::runtime_error(std::string{"no widget named "} + name);
        return *widget;
    }

    // Clicks a button and waits until a send it started has finished.
    void press(const char* name) {
        find<QAbstractButton>(name).click();
        ASSERT_TRUE(waitUntil([this] { return !dialog_->sender().busy(); }));
    }

    void choose(const char* comboName, const QString& entry) {
        auto& box = find<QComboBox>(comboName);
        const int position = box.findText(entry);
        ASSERT_GE(position, 0) << entry.toStdString();
        box.setCurrentIndex(position);
    }

    void showTab(int index) { find<QTabWidget>("tabs").setCurrentIndex(index); }

    ConnectionRecord record_{ConnectionKind::Network, "Ethernet"};
    RecordingChannels channels_;
    RecordingNotifier notifier_;
    std::unique_ptr<PrinterSettingsDialog> dialog_;
};

}  // namespace kq::test
