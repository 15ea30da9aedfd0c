// The search page as an operator uses it, on a network of the test's own:
// simulated printers in one network namespace, the page (with the real
// broadcast, listener, local address rule and TCP exchange) in the other.
// The test runs itself a second time inside the desk namespace for the page.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "gui/modal_watcher.h"
#include "gui/qt_environment.h"
#include "netprinters/io/local_address.h"
#include "netprinters/io/search_broadcast.h"
#include "netprinters/views/network_parameters_dialog.h"
#include "netprinters/views/search_page.h"
#include "support/netns_pair.h"
#include "support/paths.h"
#include "support/prerequisite.h"
#include "support/recording_notifier.h"
#include "widgets/ip_address_edit.h"

namespace kq {
namespace {

using namespace std::chrono_literals;

constexpr const char* kAtDesk = "KQ_SEARCH_PAGE_AT_DESK";

// Inside the desk namespace: search, reboot the printer at .3, give the one
// at .2 a new subnet mask, and see the repeated search list it.
void operateTheSearchPage() {
    DiscoveryHub hub;
    ASSERT_TRUE(hub.startListening());
    BackgroundExchange exchange;
    test::RecordingNotifier notifier;
    SearchPage page({.discovery = hub,
                     .sendSearch = [](const std::string& from) { return sendSearchBroadcast(from); },
                     .localAddresses = readLocalAddressChoices(),
                     .exchange = exchange,
                     .notifier = notifier,
                     .searchAgainDelay = 300ms});
    page.show();
    // The veth has no hardware behind it: the first address that is up is taken.
    EXPECT_EQ(page.localAddress(), test::NetnsPair::kDeskAddress);

    auto* list = page.findChild<QTreeWidget*>("printerList");
    const auto rowOf = [list](const char* ip) {
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->text(1) == ip) return list->topLevelItem(r);
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    page.findChild<QPushButton*>("searchButton")->click();
    ASSERT_TRUE(test::waitUntil([list] { return list->topLevelItemCount() == 2; }))
        << list->topLevelItemCount();

    list->setCurrentItem(rowOf("10.213.7.3"));
    page.findChild<QPushButton*>("rebootButton")->click();
    ASSERT_TRUE(test::waitUntil([&exchange] { return !exchange.busy(); }));

    list->setCurrentItem(rowOf("10.213.7.2"));
    test::ModalWatcher watcher([](QWidget& modal) {
        auto* dialog = qobject_cast<NetworkParametersDialog*>(&modal);
        if (!dialog) return;
        dialog->findChild<IpAddressEdit*>("subnetMaskEdit")->setAddress(QStringLiteral("255.255.0.0"));
        dialog->findChild<QPushButton*>("okButton")->click();
    });
    page.findChild<QPushButton*>("setButton")->click();
    // The repeated search empties the list; the printer answers with its new mask.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto* row = rowOf("10.213.7.2");
        return row && row->text(2) == "255.255.0.0" && list->topLevelItemCount() == 2;
    }));
    EXPECT_TRUE(notifier.notices().empty());
}

TEST(SearchPageNetns, FindsRebootsAndConfiguresSimulatedPrinters) {
    if (std::getenv(kAtDesk)) {
        operateTheSearchPage();
        return;
    }
    KQ_REQUIRE(test::NetnsPair::available(), "root and iproute2 (ip netns) for a network of the test's own");
    test::TempDir dir;
    test::NetnsPair net({2, 3});
    std::vector<std::unique_ptr<test::ChildProcess>> printers;
    for (int host : {2, 3}) {
        const std::string name = "sim" + std::to_string(host);
        printers.push_back(std::make_unique<test::ChildProcess>(
            test::NetnsPair::kIp,
            test::NetnsPair::inside(net.shop(), test::binDir() / "kqsim",
                                    {"--bind", test::NetnsPair::shopAddress(host), "--discovery", "--state",
                                     (dir / (name + ".json")).string()}),
            dir / (name + ".out"), dir / (name + ".err")));
        ASSERT_TRUE(test::eventually(
            [&] { return test::readFile(dir / (name + ".err")).find("listening on") != std::string::npos; }));
    }

    test::ChildProcess desk(
        test::NetnsPair::kIp,
        test::NetnsPair::inside(net.desk(), std::filesystem::read_symlink("/proc/self/exe"),
                                {"--gtest_filter=SearchPageNetns.*"}),
        dir / "desk.out", dir / "desk.err", {std::string{kAtDesk} + "=1"});
    EXPECT_EQ(desk.wait(), 0) << test::readFile(dir / "desk.out") << test::readFile(dir / "desk.err");

    for (auto& printer : printers) {
        printer->signal(SIGTERM);
        EXPECT_EQ(printer->wait(), 0);
    }
    EXPECT_NE(test::readFile(dir / "sim3.out").find("reboot"), std::string::npos)
        << test::readFile(dir / "sim3.out");
    const auto state =
        QJsonDocument::fromJson(QByteArray::fromStdString(test::readFile(dir / "sim2.json"))).object();
    EXPECT_EQ(state["network"].toObject()["mask"].toString(), "255.255.0.0");
    EXPECT_EQ(state["network"].toObject()["duplex"].toString(), "Auto Detect");
}

}  // namespace
}  // namespace kq
