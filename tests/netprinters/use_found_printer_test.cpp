// The search page inside the desktop program: tab 8 of Set Printer, and a
// found printer taken into use for the other pages and the main window.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "gui/main_window_fixture.h"
#include "netprinters/views/search_page.h"
#include "settings/views/printer_settings_dialog.h"

namespace kq {
namespace {

using namespace std::chrono_literals;

class UseFoundPrinter : public test::MainWindowFixture {
protected:
    std::unique_ptr<MainWindow> openWithSearch() {
        auto services = standInServices();
        services.discovery = &hub_;
        services.sendSearch = [](const std::string&) { return std::expected<void, std::string>{}; };
        services.localAddresses = [] { return LocalAddressChoices{}; };
        services.printerExchange = &exchange_;
        services.searchAgainDelay = 50ms;
        return open(std::move(services));
    }

    DiscoveryHub hub_;
    BackgroundExchange exchange_;
};

// The search page is tab 8 of the settings dialog. Using a printer there must make tab 5's Set
// send over the network to that printer, and afterwards update the stored address, the port choice
// and the window's connection.
TEST_F(UseFoundPrinter, ThePrinterBecomesTheConnectionOfTheOtherPagesAndTheWindow) {
    auto window = openWithSearch();
    // A queue needs no configuration, so the dialog opens at once.
    find<QRadioButton>(*window, "driverRadio").click();
    const FoundPrinter printer{{0, 1, 2, 3, 4, 5}, {192, 0, 2, 7}, {255, 255, 255, 0}, {192, 0, 2, 1}};
    QString searchPageName;
    test::ModalWatcher watcher([&](QWidget& modal) {
        auto* dialog = qobject_cast<PrinterSettingsDialog*>(&modal);
        if (!dialog) return;
        auto* tabs = dialog->findChild<QTabWidget*>("tabs");
        tabs->setCurrentIndex(8);
        searchPageName = tabs->currentWidget()->objectName();
        hub_.deliver(printer);
        QCoreApplication::processEvents();
        auto* list = tabs->currentWidget()->findChild<QTreeWidget*>("printerList");
        // The only row is selected before Use, since acting buttons need a selection.
        list->setCurrentItem(list->topLevelItem(0));
        tabs->currentWidget()->findChild<QPushButton*>("useButton")->click();
        // Another page of the same opening now sends to the printer found.
        tabs->setCurrentIndex(5);
        tabs->currentWidget()->findChild<QPushButton*>("setButton")->click();
        // The dialog is rejected only once its sender is idle, so the single network write is
        // recorded first.
        ASSERT_TRUE(test::waitUntil([dialog] { return !dialog->sender().busy(); }));
        dialog->reject();
    });
    find<QPushButton>(*window, "setPrinterButton").click();

    EXPECT_EQ(searchPageName, "CUDPSearchTabDlg");
    // Exactly one write means the Set on tab 5 went out once, over the network connection taken
    // from the found printer.
    ASSERT_EQ(channels_.writes().size(), 1U);
    EXPECT_EQ(channels_.writes()[0].record.kind, ConnectionKind::Network);
    EXPECT_EQ(settings_.printerAddress(), "192.0.2.7");
    EXPECT_TRUE(find<QRadioButton>(*window, "portRadio").isChecked());
    EXPECT_EQ(find<QComboBox>(*window, "portCombo").currentText(), "Ethernet");
    EXPECT_EQ(window->record().kind, ConnectionKind::Network);
}

TEST_F(UseFoundPrinter, WithoutDiscoveryServicesTheSearchSlotIsAnEmptyPage) {
    // open() without discovery services puts a placeholder page at tab 8, told apart from the
    // search page by its object name.
    auto window = open();
    find<QRadioButton>(*window, "driverRadio").click();
    QString name;
    test::ModalWatcher watcher([&name](QWidget& modal) {
        if (auto* tabs = modal.findChild<QTabWidget*>("tabs")) name = tabs->widget(8)->objectName();
        test::cancelDialog(modal);
    });
    find<QPushButton>(*window, "setPrinterButton").click();
    EXPECT_EQ(name, "CUDPSearchTabDlgNotSupplied");
}

}  // namespace
}  // namespace kq
