#pragma once
// A main window on stand-in services: ports, queues and the USB printer are
// what the test says, sends are recorded, the LPT store is a private file.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <memory>

#include "modal_watcher.h"
#include "qt_environment.h"
#include "shell/main_window.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

namespace kq::test {

class MainWindowFixture : public ::testing::Test {
protected:
    // The stand-in services; tests that need more (discovery, status) add to them.
    ShellServices standInServices() {
        return ShellServices{
            .channels = channels_,
            .notifier = notifier_,
            .settings = settings_,
            .listPorts = [this] { return ports_; },
            .listQueues =
                listQueues_ ? listQueues_ : [this](std::stop_token) -> QueueListing { return queues_; },
            .findUsbPrinter = [this] { return usb_; },
            .lptStore = LptTimeoutStore{QString::fromStdString((dir_ / "lpt.ini").string())},
        };
    }

    std::unique_ptr<MainWindow> open() { return open(standInServices()); }

    static std::unique_ptr<MainWindow> open(ShellServices services) {
        auto window = std::make_unique<MainWindow>(std::move(services));
        window->show();
        return window;
    }

    template <class Widget>
    static Widget& find(MainWindow& window, const char* name) {
        auto* widget = window.findChild<Widget*>(name);
        if (!widget) throw std::runtime_error(std::string{"no widget named "} + name);
        return *widget;
    }

    static void selectPort(MainWindow& window, const QString& label) {
        auto& combo = find<QComboBox>(window, "portCombo");
        combo.setCurrentIndex(combo.findText(label));
        ASSERT_EQ(combo.currentText(), label);
    }

    // Presses "Set Printer"; the names of the dialogs that opened (each is cancelled).
    std::vector<QString> pressSetPrinter(MainWindow& window) {
        ModalWatcher watcher(cancelDialog);
        find<QPushButton>(window, "setPrinterButton").click();
        return watcher.seen();
    }

    // Presses "Download"; the names of the dialogs that opened (each is cancelled).
    std::vector<QString> pressDownload(MainWindow& window) {
        ModalWatcher watcher(cancelDialog);
        find<QPushButton>(window, "downloadButton").click();
        return watcher.seen();
    }

    RecordingChannels channels_;
    RecordingNotifier notifier_;
    ConnectionSettings settings_;
    TempDir dir_;
    std::vector<PortEntry> ports_{{ConnectionKind::Serial, "/dev/ttyS0", "/dev/ttyS0"},
                                  {ConnectionKind::Parallel, "/dev/lp0", "/dev/lp0"},
                                  {ConnectionKind::Network, "Ethernet", "Ethernet"}};
    std::vector<std::string> queues_{"receipts", "kitchen"};
    std::optional<std::string> usb_;
    // Replaces the plain list of queues above, e.g. with a server that takes its time.
    std::function<QueueListing(std::stop_token)> listQueues_;
};

}  // namespace kq::test
