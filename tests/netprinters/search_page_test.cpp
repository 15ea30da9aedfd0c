// The search page driven offscreen: found printers are injected through the
// hub (as the listener hands them over), searches go to a recorder, and the
// exchanges with a found printer reach a TCP listener on loopback.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "connection/model/hex_text.h"
#include "gui/modal_watcher.h"
#include "gui/qt_environment.h"
#include "gui/typed_address.h"
#include "netprinters/views/network_parameters_dialog.h"
#include "netprinters/views/search_page.h"
#include "support/recording_notifier.h"
#include "support/tcp_sink.h"
#include "udp_peer.h"
#include "widgets/ip_address_edit.h"

namespace kq {
namespace {

using namespace std::chrono_literals;
using test::RecordedNotice;
using test::waitUntil;

const FoundPrinter kAtSink{
    {0x00, 0x0A, 0x10, 0xFF, 0x01, 0x02}, {127, 0, 0, 1}, {255, 255, 255, 0}, {10, 0, 0, 1}};
// Nobody listens at 127.0.0.2: exchanges with it are refused.
const FoundPrinter kRefusing{
    {0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}, {127, 0, 0, 2}, {255, 255, 0, 0}, {10, 0, 0, 254}};

// The adapter rule picked 10.213.7.1. Both adapters are offered in this order, so eth0 is chooser
// item 0 and eth1 item 1.
LocalAddressChoices twoAdapters() {
    return {{"10.213.7.1", LocalAddressSource::AdapterRule},
            {{"eth0", {10, 213, 7, 1}}, {"eth1", {192, 168, 5, 5}}}};
}

// Builds an expected error notice; detail stays empty for notices that carry no reason.
RecordedNotice error(const char* id, std::string detail = {}) {
    return {NoticeKind::Error, id, std::move(detail)};
}

class SearchPage : public ::testing::Test {
protected:
    SearchPage() {
        TcpExchangeOptions options;
        options.port = static_cast<std::uint16_t>(printer_.port());
        options.diagnostics = nullptr;
        exchange_ = std::make_unique<BackgroundExchange>(options);
    }

    // Replaces any page already open. The search callback only records the source address and
    // returns searchFailure_ as the error when one is set; nothing goes on the network. The 50 ms
    // repeat delay keeps the waits for a repeated search short.
    void open(LocalAddressChoices choices = twoAdapters()) {
        page_ = std::make_unique<kq::SearchPage>(SearchPageServices{
            .discovery = hub_,
            .sendSearch = [this](const std::string& from) -> std::expected<void, std::string> {
                searchedFrom_.push_back(from);
                if (searchFailure_) return std::unexpected(*searchFailure_);
                return {};
            },
            .localAddresses = std::move(choices),
            .exchange = *exchange_,
            .notifier = notifier_,
            .searchAgainDelay = 50ms,
        });
        page_->show();
    }
    // Every test starts with the two-adapter choices; tests that need other choices call open
    // again.
    void SetUp() override { open(); }

    template <class W = QWidget>
    W& find(const char* name) {
        // A missing widget throws with its name, so the test fails with a message instead of
        // dereferencing null.
        auto* widget = page_->findChild<W*>(QString::fromLatin1(name));
        if (!widget) throw std::runtime_error(std::string{"no widget named "} + name);
        return *widget;
    }
    QTreeWidget& list() { return find<QTreeWidget>("printerList"); }

    // Hands printers over as the listener does, and lets them arrive.
    void found(std::initializer_list<FoundPrinter> printers) {
        for (const auto& p : printers) hub_.deliver(p);
        QCoreApplication::processEvents();
    }
    // Collects every cell's text row by row, so tests compare the list exactly as shown.
    std::vector<QStringList> rows() {
        std::vector<QStringList> out;
        for (int r = 0; r < list().topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list().columnCount(); ++c) cells << list().topLevelItem(r)->text(c);
            out.push_back(cells);
        }
        return out;
    }
    void select(int row) { list().setCurrentItem(list().topLevelItem(row)); }
    // Waits until the background exchange is idle. A button that refuses before starting an
    // exchange leaves it idle at once.
    void press(const char* button) {
        find<QPushButton>(button).click();
        ASSERT_TRUE(waitUntil([this] { return !exchange_->busy(); }));
    }

    DiscoveryHub hub_;
    std::vector<std::string> searchedFrom_;
    std::optional<std::string> searchFailure_;
    test::TcpSink printer_;
    std::unique_ptr<BackgroundExchange> exchange_;
    test::RecordingNotifier notifier_;
    // Declared last, so the page is destroyed before the hub, exchange and notifier it was given.
    std::unique_ptr<kq::SearchPage> page_;
};

// Checks header texts and widths, the notice in pure blue, the label showing the rule's address,
// and that every button except Status starts enabled.
TEST_F(SearchPage, ShowsItsColumnsNoticeLocalAddressAndButtons) {
    auto* header = list().headerItem();
    EXPECT_EQ((QStringList{header->text(0), header->text(1), header->text(2), header->text(3)}),
              (QStringList{"MAC Address", "IP Address", "Subnet Mask", "GateWay"}));
    EXPECT_EQ(list().header()->sectionSize(0), 120);
    EXPECT_EQ(list().header()->sectionSize(1), 100);
    EXPECT_EQ(list().header()->sectionSize(2), 100);
    EXPECT_TRUE(list().header()->stretchLastSection());
    EXPECT_EQ(list().selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list().topLevelItemCount(), 0);

    auto& notice = find<QLabel>("noticeLabel");
    EXPECT_EQ(notice.text(),
              "Notice: After searched printers, please select the printer before other operation.");
    EXPECT_EQ(notice.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(find<QLabel>("localAddressLabel").text(), "Local IP Address:10.213.7.1");

    const std::pair<const char*, const char*> buttons[] = {
        {"searchButton", "Search Printers"}, {"setButton", "Set"},
        {"statusButton", "Status"},          {"selfTestButton", "Self Test"},
        {"rebootButton", "Reboot Printer"},  {"useButton", "Use Printer"}};
    for (const auto& [name, text] : buttons) {
        EXPECT_EQ(find<QPushButton>(name).text(), text) << name;
        EXPECT_EQ(find<QPushButton>(name).isEnabled(), std::string{name} != "statusButton") << name;
    }
}

// The same printer delivered twice takes two rows and two table entries. Row 2 shows 0x1B, 0x2C,
// 0x3D, 0x4E and 0x5F as 27, 44, 61, 78 and 95.
TEST_F(SearchPage, ListsFoundPrintersInArrivalOrderDuplicatesIncluded) {
    found({kAtSink, kRefusing, kAtSink});
    EXPECT_EQ(rows(),
              (std::vector<QStringList>{{"0-10-16-255-1-2", "127.0.0.1", "255.255.255.0", "10.0.0.1"},
                                        {"0-27-44-61-78-95", "127.0.0.2", "255.255.0.0", "10.0.0.254"},
                                        {"0-10-16-255-1-2", "127.0.0.1", "255.255.255.0", "10.0.0.1"}}));
    EXPECT_EQ(page_->printers(), (std::vector<FoundPrinter>{kAtSink, kRefusing, kAtSink}));
}

// A search that goes out empties the list at once. One that fails leaves the earlier rows and
// reports the failure, with the sender's reason as detail.
TEST_F(SearchPage, ASearchEmptiesTheListOnlyWhenItWentOut) {
    found({kAtSink});
    find<QPushButton>("searchButton").click();
    EXPECT_EQ(searchedFrom_, std::vector<std::string>{"10.213.7.1"});
    EXPECT_EQ(list().topLevelItemCount(), 0);
    EXPECT_TRUE(notifier_.notices().empty()) << "finding nothing is not an error";

    found({kAtSink, kRefusing});
    searchFailure_ = "bind 10.213.7.1:6000: Address already in use";
    find<QPushButton>("searchButton").click();
    EXPECT_EQ(list().topLevelItemCount(), 2);
    EXPECT_EQ(notifier_.notices(),
              std::vector{error("PO_GSTR_UDP_SEARCH_FAIL", "bind 10.213.7.1:6000: Address already in use")});
}

TEST_F(SearchPage, NoSearchIsSentWhileAnswersCannotBeReceived) {
    const test::UdpPeer occupant;  // holds the reply port without address reuse
    // The occupant holds the port, so listening on it fails. The search below is then refused with
    // a reason instead of being sent.
    ASSERT_FALSE(hub_.startListening(occupant.port()));
    find<QPushButton>("searchButton").click();
    EXPECT_TRUE(searchedFrom_.empty());
    ASSERT_EQ(notifier_.notices().size(), 1U);
    EXPECT_EQ(notifier_.notices()[0].message, "PO_GSTR_UDP_SEARCH_FAIL");
    EXPECT_TRUE(notifier_.notices()[0].detail.starts_with("answers cannot be received: bind UDP port"));
}

// Chooser items read "address (adapter)". Picking one changes both the label and the source of the
// next search.
TEST_F(SearchPage, TheChooserPicksTheAddressSearchesAreSentFrom) {
    auto& chooser = find<QComboBox>("localAddressCombo");
    EXPECT_EQ(chooser.itemText(0), "10.213.7.1 (eth0)");
    EXPECT_EQ(chooser.itemText(1), "192.168.5.5 (eth1)");
    chooser.setCurrentIndex(1);
    EXPECT_EQ(find<QLabel>("localAddressLabel").text(), "Local IP Address:192.168.5.5");
    find<QPushButton>("searchButton").click();
    EXPECT_EQ(searchedFrom_, std::vector<std::string>{"192.168.5.5"});

    // The host name's address need not belong to an adapter that is up: it is offered first.
    open({{"172.16.0.9", LocalAddressSource::HostName}, {{"eth1", {192, 168, 5, 5}}}});
    // An address from the host name shows bare, without an adapter name in brackets.
    EXPECT_EQ(find<QComboBox>("localAddressCombo").currentText(), "172.16.0.9");
    EXPECT_EQ(page_->localAddress(), "172.16.0.9");

    // Nothing at all: the label alone, and a search that fails with its reason.
    open({});
    // With no choices the label ends after the colon and the chooser is disabled.
    EXPECT_EQ(find<QLabel>("localAddressLabel").text(), "Local IP Address:");
    EXPECT_FALSE(find<QComboBox>("localAddressCombo").isEnabled());
}

// A row exists but none is selected. Each acting button gives the select-printer error, opens no
// dialog (watcher.seen() stays empty) and sends nothing to the sink.
TEST_F(SearchPage, ButtonsThatActOnAPrinterAskForASelectedRow) {
    found({kAtSink});
    test::ModalWatcher watcher(test::cancelDialog);
    for (const char* button : {"setButton", "selfTestButton", "rebootButton", "useButton"}) {
        notifier_.clear();
        press(button);
        EXPECT_EQ(notifier_.notices(), std::vector{error("PO_GSTR_PARAM_SET_SELECT_PRINTER")}) << button;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(watcher.seen().empty());
    EXPECT_TRUE(printer_.received().empty());
}

TEST_F(SearchPage, SelfTestAndRebootGoToTheSelectedPrintersAddress) {
    found({kRefusing, kAtSink});
    select(1);
    press("rebootButton");
    EXPECT_EQ(printer_.waitFor(2, 5s), (Bytes{0x1C, 0x52}));
    EXPECT_TRUE(notifier_.notices().empty()) << "success is not announced";

    select(0);
    press("selfTestButton");
    ASSERT_TRUE(waitUntil([this] { return !notifier_.notices().empty(); }));
    EXPECT_EQ(notifier_.notices(), std::vector{error("PO_GSTR_SEND_TCP_DATA_ERROR", "Connection refused")});
    EXPECT_EQ(printer_.received(), (Bytes{0x1C, 0x52}));
}

// Hovering over a row without clicking must leave the selection empty; a click then selects
// exactly that row.
TEST_F(SearchPage, TheRestingPointerSelectsNothing) {
    found({kAtSink, kRefusing});
    QWidget* viewport = list().viewport();
    const QPoint overSecondRow = list().visualItemRect(list().topLevelItem(1)).center();
    QTest::mouseMove(viewport, overSecondRow);
    QTest::qWait(50);
    EXPECT_TRUE(list().selectedItems().isEmpty());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, overSecondRow);
    ASSERT_EQ(list().selectedItems().size(), 1);
    EXPECT_EQ(list().indexOfTopLevelItem(list().selectedItems().first()), 1);
}

// 1030 deliveries keep 1024 rows and give one table-full notice. The search empties the list, and
// a second flood gives exactly one more notice, two in all.
TEST_F(SearchPage, KeepsAtMost1024PrintersAndSaysSoOncePerSearch) {
    const auto flood = [this] {
        for (int i = 0; i < 1030; ++i) hub_.deliver(kAtSink);
        QCoreApplication::processEvents();
    };
    flood();
    EXPECT_EQ(list().topLevelItemCount(), 1024);
    EXPECT_EQ(page_->printers().size(), 1024U);
    EXPECT_EQ(notifier_.notices(), std::vector{error("PO_GSTR_UDP_TABLE_FULL")});
    find<QPushButton>("searchButton").click();
    flood();
    EXPECT_EQ(list().topLevelItemCount(), 1024);
    EXPECT_EQ(notifier_.notices().size(), 2U);
}

// With one row removed by hand the list holds 1 and the table 2. The next reply is dropped with a
// "Count is error" box, and both counts stay as they were.
TEST_F(SearchPage, RowsOutOfStepWithTheTableDropTheReplyWithCountIsError) {
    found({kAtSink, kRefusing});
    delete list().takeTopLevelItem(0);
    QString shown;
    test::ModalWatcher watcher([&shown](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            shown = box->text();
            box->reject();
        }
    });
    hub_.deliver(kAtSink);
    ASSERT_TRUE(waitUntil([&shown] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, "Count is error");
    EXPECT_EQ(list().topLevelItemCount(), 1);
    EXPECT_EQ(page_->printers().size(), 2U);
}

// The parameter dialog, opened by Set for the selected printer.
class ParameterDialog : public SearchPage {
protected:
    // Presses Set with `row` selected; `fill` works on the open dialog.
    void setWith(int row, const std::function<void(NetworkParametersDialog&)>& fill) {
        // The watcher acts on the dialog as it opens. The click blocks while the dialog is modal,
        // so fill runs before setWith goes on.
        select(row);
        test::ModalWatcher watcher([&fill](QWidget& modal) {
            if (auto* dialog = qobject_cast<NetworkParametersDialog*>(&modal)) fill(*dialog);
        });
        find<QPushButton>("setButton").click();  // returns when the dialog has closed
        // No modal may still be open once fill has finished.
        ASSERT_FALSE(QApplication::activeModalWidget());
    }
    static std::vector<QString> macBoxes(NetworkParametersDialog& dialog) {
        std::vector<QString> texts;
        // The MAC is shown in six boxes named macEdit0 to macEdit5.
        for (int i = 0; i < 6; ++i)
            texts.push_back(dialog.findChild<QLineEdit*>(QStringLiteral("macEdit%1").arg(i))->text());
        return texts;
    }
    static void click(NetworkParametersDialog& dialog, const char* button) {
        dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    static IpAddressEdit& address(NetworkParametersDialog& dialog, const char* name) {
        return *dialog.findChild<IpAddressEdit*>(QString::fromLatin1(name));
    }
};

TEST_F(ParameterDialog, StartsFromTheFoundPrinterAndSendsToWhereItWasFound) {
    found({kRefusing, kAtSink});
    setWith(1, [](NetworkParametersDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Printer Info");
        EXPECT_EQ(macBoxes(dialog), (std::vector<QString>{"0", "10", "16", "255", "1", "2"}));
        EXPECT_EQ(address(dialog, "ipAddressEdit").address(), (Ipv4Octets{127, 0, 0, 1}));
        EXPECT_EQ(address(dialog, "subnetMaskEdit").address(), (Ipv4Octets{255, 255, 255, 0}));
        EXPECT_EQ(address(dialog, "gatewayEdit").address(), (Ipv4Octets{10, 0, 0, 1}));
        EXPECT_EQ(dialog.findChild<QComboBox*>("duplexCombo")->currentText(), "Auto Detect");
        dialog.findChild<QLineEdit*>("macEdit0")->setText("300");
        address(dialog, "ipAddressEdit").setAddress(QStringLiteral("192.168.1.100"));
        click(dialog, "okButton");
    });
    EXPECT_EQ(
        hexText(printer_.waitFor(33, 5s)),
        "1F 70 00 00 00 1F 6D 2C 0A 10 FF 01 02 1F 69 C0 A8 01 64 1F 25 00 FF FF FF 00 1F 25 01 0A 00 00 01");
    EXPECT_TRUE(notifier_.notices().empty());
    // Right after the dialog closes no search has gone out yet; the repeat comes after the delay
    // and empties the list.
    EXPECT_TRUE(searchedFrom_.empty()) << "the search is repeated a while after the dialog closed";
    ASSERT_TRUE(waitUntil([this] { return !searchedFrom_.empty(); }));
    EXPECT_EQ(list().topLevelItemCount(), 0);
}

TEST_F(ParameterDialog, AddressesTypedKeyByKeyAreKeptInEveryRow) {
    found({kAtSink});
    setWith(0, [](NetworkParametersDialog& dialog) {
        for (const char* field : {"ipAddressEdit", "subnetMaskEdit", "gatewayEdit"}) {
            SCOPED_TRACE(field);
            test::expectTypedAddressesKept(address(dialog, field));
        }
        click(dialog, "cancelButton");
    });
}

// An IP whose first octet is 0 is rejected with the dialog kept open. After Cancel, nothing is
// sent and no search follows even after 200 ms, well past the 50 ms delay.
TEST_F(ParameterDialog, AnIpStartingWithZeroKeepsTheDialogOpenAndExitSendsNothing) {
    found({kAtSink});
    setWith(0, [this](NetworkParametersDialog& dialog) {
        address(dialog, "ipAddressEdit").setAddress(QStringLiteral("0.1.2.3"));
        click(dialog, "okButton");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(notifier_.notices(), std::vector{error("PO_GSTR_INVALID_IP")});
        click(dialog, "cancelButton");
    });
    QTest::qWait(200);
    EXPECT_TRUE(printer_.received().empty());
    EXPECT_TRUE(searchedFrom_.empty());
}

// A refused exchange is reported, and the repeated search still follows.
TEST_F(ParameterDialog, AFailedExchangeIsToldAndTheSearchStillFollows) {
    found({kRefusing});
    setWith(0, [](NetworkParametersDialog& dialog) { click(dialog, "okButton"); });
    EXPECT_EQ(notifier_.notices(), std::vector{error("PO_GSTR_SEND_TCP_DATA_ERROR", "Connection refused")});
    ASSERT_TRUE(waitUntil([this] { return !searchedFrom_.empty(); }));
}

// Use hands on kRefusing from row 0. The clicks on row 1 hand on kAtSink, so used ends with
// exactly two entries and the label names the last one. Handing on sends nothing to the printer.
TEST_F(SearchPage, UsePrinterHandsTheSelectedPrinterOn) {
    found({kRefusing, kAtSink});
    std::vector<FoundPrinter> used;
    QObject::connect(page_.get(), &kq::SearchPage::useRequested,
                     [&used](const FoundPrinter& printer) { used.push_back(printer); });
    select(0);
    press("useButton");
    const QRect second = list().visualItemRect(list().topLevelItem(1));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(used, (std::vector<FoundPrinter>{kRefusing, kAtSink}));
    EXPECT_EQ(find<QLabel>("inUseLabel").text().toStdString(), "The other pages send to: 127.0.0.1");
    EXPECT_TRUE(printer_.received().empty());
}

}  // namespace
}  // namespace kq
