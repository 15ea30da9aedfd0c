// The desktop program's status: the main window's Status button and status
// line, the search page's Status on a found printer, both reading kqsim;
// and a failed send whose message carries the doctor's findings.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cerrno>

#include "gui/main_window_fixture.h"
#include "netprinters/io/background_exchange.h"
#include "netprinters/io/discovery_hub.h"
#include "settings/views/printer_settings_dialog.h"
#include "status/io/system_status_reader.h"
#include "status/views/status_dialog.h"
#include "status/views/status_line.h"
#include "support/paths.h"
#include "support/process.h"

namespace kq {
namespace {

using namespace std::chrono_literals;

// A kqsim on a free loopback port, stopped when the test ends.
class Kqsim {
public:
    // Port 0 lets the system pick a free port; the state flags follow, and output and errors go to
    // files in the temporary directory.
    explicit Kqsim(std::vector<std::string> state) {
        std::vector<std::string> arguments{"--tcp-port", "0"};
        arguments.insert(arguments.end(), state.begin(), state.end());
        process_ = std::make_unique<test::ChildProcess>(test::binDir() / "kqsim", arguments, dir_ / "out",
                                                        dir_ / "err");
        // Waits until kqsim has written its listening line, then reads the port as the digits
        // after the last colon in the error file, so a line ending ":40123" gives 40123.
        EXPECT_TRUE(test::eventually(
            [&] { return test::readFile(dir_ / "err").find("listening on") != std::string::npos; }));
        const std::string err = test::readFile(dir_ / "err");
        port_ = static_cast<std::uint16_t>(std::stoi(err.substr(err.rfind(':') + 1)));
    }
    ~Kqsim() { process_->signal(SIGTERM); }
    std::uint16_t port() const { return port_; }

private:
    // Declared before process_, so it is destroyed after it and the child's output files remain
    // for as long as the process object exists.
    test::TempDir dir_;
    std::unique_ptr<test::ChildProcess> process_;
    std::uint16_t port_ = 0;
};

class StatusWindow : public test::MainWindowFixture {
protected:
    // Discovery and exchange are the fixture's own; search sending and local addresses do nothing;
    // both status reads go to kqsim's port with the given reply timeout; diagnose records each
    // connection and returns one fixed problem finding.
    std::unique_ptr<MainWindow> openWith(std::uint16_t port,
                                         std::chrono::milliseconds replyTimeout = 2000ms) {
        const StatusReaderOptions options{.port = port, .replyTimeout = replyTimeout};
        auto services = standInServices();
        services.discovery = &hub_;
        services.sendSearch = [](const std::string&) { return std::expected<void, std::string>{}; };
        services.localAddresses = [] { return LocalAddressChoices{}; };
        services.printerExchange = &exchange_;
        // A reader is built for each read, so it sees the settings as they are when Status is
        // pressed, including an address set after the window opened.
        services.readStatus = [this, options](const ConnectionRecord& record) {
            return SystemStatusReader(settings_, options).read(record);
        };
        services.readPrinterStatus = [options](const std::string& host) {
            return readNetworkPrinterStatus(host, options);
        };
        services.diagnose = [this](const ConnectionRecord& record) {
            diagnosed_.push_back(record);
            return std::vector<Finding>{
                {"parallel:/dev/lp0", Verdict::Problem, "Not yours.", "sudo usermod"}};
        };
        return open(std::move(services));
    }

    // Presses Status and waits until the read has ended; the status line's text.
    static QString pressStatus(MainWindow& window) {
        auto& button = find<QPushButton>(window, "statusButton");
        button.click();
        // The button stays disabled while a read runs, so its return to enabled marks the read's
        // end.
        EXPECT_TRUE(test::waitUntil([&button] { return button.isEnabled(); }));
        return find<StatusLine>(window, "statusLine").text();
    }

    DiscoveryHub hub_;
    BackgroundExchange exchange_;
    std::vector<ConnectionRecord> diagnosed_;
};

TEST_F(StatusWindow, StatusReadsTheNetworkPrinterIntoTheStatusLineWithoutBlocking) {
    Kqsim printer({"--paper", "out", "--cover", "open"});
    auto window = openWith(printer.port());
    settings_.setPrinterAddress("127.0.0.1");
    selectPort(*window, "Ethernet");
    auto& line = find<StatusLine>(*window, "statusLine");
    EXPECT_EQ(line.text(), "Status: not read yet");

    auto& button = find<QPushButton>(*window, "statusButton");
    button.click();
    // The read runs on the worker: the window is already back, showing it.
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(line.text(), "Reading the printer's status...");
    ASSERT_TRUE(test::waitUntil([&button] { return button.isEnabled(); }));
    EXPECT_EQ(line.text(), "Status: Cover open, Paper out");
    EXPECT_TRUE(line.toolTip().contains("Paper: out"));
}

TEST_F(StatusWindow, AMutePrinterIsNoAnswerAndWriteOnlyConnectionsSaySo) {
    Kqsim printer({"--mute-status"});
    // A short timeout keeps the mute case quick; the failure text carries it as "300 ms", where
    // the default appears as "2 s".
    auto window = openWith(printer.port(), 300ms);
    settings_.setPrinterAddress("127.0.0.1");
    selectPort(*window, "Ethernet");
    EXPECT_EQ(pressStatus(*window), "No answer from the printer: 10 04 01: no answer within 300 ms");

    // A parallel port and the driver choice both give the unreadable text, and none of these
    // failures raises a notice.
    selectPort(*window, "/dev/lp0");
    EXPECT_EQ(pressStatus(*window), "Status cannot be read through this connection");
    find<QRadioButton>(*window, "driverRadio").click();
    EXPECT_EQ(pressStatus(*window), "Status cannot be read through this connection");
    EXPECT_TRUE(notifier_.notices().empty());
}

TEST_F(StatusWindow, AnUnsetAddressIsRefusedBeforeAnythingIsRead) {
    // Port 9 is never contacted: with no address set, the press is refused with an error notice
    // and the status line keeps its first text.
    auto window = openWith(9);
    selectPort(*window, "Ethernet");
    find<QPushButton>(*window, "statusButton").click();
    EXPECT_EQ(notifier_.notices(),
              (std::vector<test::RecordedNotice>{{NoticeKind::Error, "PO_GSTR_SET_ENET_NEED_CONFIG", ""}}));
    EXPECT_EQ(find<StatusLine>(*window, "statusLine").text(), "Status: not read yet");
}

TEST_F(StatusWindow, TheSearchPagesStatusShowsTheFoundPrinter) {
    Kqsim printer({"--paper", "out", "--cover", "open"});
    auto window = openWith(printer.port());
    find<QRadioButton>(*window, "driverRadio").click();
    QStringList words;
    QString subject;
    // Runs for every modal that appears and passes over anything that is not a StatusDialog; for a
    // status dialog it waits for the read, records subject and words, and accepts it.
    const auto readStatusDialog = [&](QWidget& modal) {
        auto* status = qobject_cast<StatusDialog*>(&modal);
        if (!status) return;
        ASSERT_TRUE(test::waitUntil([status] { return !status->reading(); }));
        subject = status->findChild<QLabel*>("statusSubject")->text();
        const auto* list = status->findChild<QListWidget*>("statusWords");
        for (int i = 0; i < list->count(); ++i) words << list->item(i)->text();
        status->accept();
    };
    test::ModalWatcher watcher([&](QWidget& modal) {
        auto* dialog = qobject_cast<PrinterSettingsDialog*>(&modal);
        if (!dialog) return;
        auto* tabs = dialog->findChild<QTabWidget*>("tabs");
        tabs->setCurrentIndex(8);
        // Hands the hub one answer as if a printer had replied to a search; processEvents lets the
        // page add it to its list before the test selects it.
        hub_.deliver({{0, 1, 2, 3, 4, 5}, {127, 0, 0, 1}, {255, 0, 0, 0}, {127, 0, 0, 1}});
        QCoreApplication::processEvents();
        auto* list = tabs->currentWidget()->findChild<QTreeWidget*>("printerList");
        list->setCurrentItem(list->topLevelItem(0));
        auto* status = tabs->currentWidget()->findChild<QPushButton*>("statusButton");
        EXPECT_TRUE(status->isEnabled());
        // A watcher of its own: a timer does not fire again while its handler runs.
        test::ModalWatcher inner(readStatusDialog);
        // The click opens the status dialog modally; the inner watcher ends it, and only then is
        // the settings dialog rejected.
        status->click();
        dialog->reject();
    });
    // Opening the settings dialog runs the outer watcher; the click returns once both modals have
    // closed, so the captured subject and words are ready.
    find<QPushButton>(*window, "setPrinterButton").click();
    EXPECT_EQ(subject, "Status of 127.0.0.1");
    EXPECT_EQ(words, (QStringList{"Cover open", "Paper out"}));
}

TEST_F(StatusWindow, AFailedSendThatTheDoctorCanExplainCarriesItsFindings) {
    auto window = openWith(9);
    selectPort(*window, "/dev/lp0");
    // Opens the settings dialog, presses Set on one tab, waits until its sender is idle and closes
    // the dialog, leaving one notice for the send's failure.
    const auto sendHeatTime = [&] {
        test::ModalWatcher watcher([](QWidget& modal) {
            auto* dialog = qobject_cast<PrinterSettingsDialog*>(&modal);
            if (!dialog) return;
            auto* tabs = dialog->findChild<QTabWidget*>("tabs");
            tabs->setCurrentIndex(5);
            tabs->currentWidget()->findChild<QPushButton*>("setButton")->click();
            ASSERT_TRUE(test::waitUntil([dialog] { return !dialog->sender().busy(); }));
            dialog->reject();
        });
        find<QPushButton>(*window, "setPrinterButton").click();
    };

    channels_.failWith(
        Outcome::fail("PO_GSTR_OPEN_LPT_FAIL", "Permission denied (join the group lp)", EACCES));
    sendHeatTime();
    ASSERT_EQ(notifier_.notices().size(), 1U);
    // The reason stands in the detail text, between the connection and the next step.
    EXPECT_NE(notifier_.notices()[0].detail.find("Reason: Permission denied (join the group lp)"),
              std::string::npos)
        << notifier_.notices()[0].detail;
    // Each finding becomes "target: verdict: text Fix: step" followed by a newline.
    EXPECT_EQ(notifier_.notices()[0].details, "parallel:/dev/lp0: problem: Not yours. Fix: sudo usermod\n");
    ASSERT_EQ(diagnosed_.size(), 1U);
    // The doctor was asked once, about the connection whose send failed.
    EXPECT_EQ(diagnosed_[0].kind, ConnectionKind::Parallel);
    EXPECT_EQ(diagnosed_[0].target, "/dev/lp0");

    // A failure the doctor cannot explain shows the channel's words alone.
    notifier_.clear();
    channels_.failWith(Outcome::fail("PO_GSTR_OPEN_LPT_FAIL", "No such file or directory", ENOENT));
    sendHeatTime();
    ASSERT_EQ(notifier_.notices().size(), 1U);
    // For this error the notice has no findings and diagnose is not called, so its count stays at
    // one.
    EXPECT_EQ(notifier_.notices()[0].details, "");
    EXPECT_EQ(diagnosed_.size(), 1U);
}

}  // namespace
}  // namespace kq
