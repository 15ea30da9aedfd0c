// Discovery as the operator sees it: a crowd of printers answering a search
// at once. The program's own hub, listener and "Search Printer" page take the
// replies; the search this page sends goes nowhere but to a sender thread
// that answers from loopback, REPLIES datagrams spread evenly over SPREAD
// milliseconds, each from a printer with a MAC of its own.
//
// For each run it prints how long after the first reply every printer was
// listed, the longest stall of the event loop (a 1 ms timer on the UI thread
// notes the longest gap between its ticks) and the longest gap between two
// paints of the list while the replies were arriving.
//
//   search_page_replies_bench [--replies N] [--spread MS] [--runs N]
//
// Run it under a display (Xvfb) or with QT_QPA_PLATFORM=offscreen.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalog/catalog.h"
#include "netprinters/io/background_exchange.h"
#include "netprinters/io/discovery_hub.h"
#include "netprinters/model/discovery_protocol.h"
#include "netprinters/views/search_page.h"

// For sanitized builds: under a display, the platform's session-bus
// connection keeps a buffer for the life of the process, no leak of ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int replies = 1024;
    int spreadMs = 100;
    int runs = 5;
};

// A page's notices (there should be none) go to stderr.
class PrintingNotifier : public kq::Notifier {
public:
    void show(const kq::Notice& notice) override {
        ++shown;
        std::fprintf(stderr, "notice: %.*s %s\n", static_cast<int>(notice.message.key().size()),
                     notice.message.key().data(), notice.detail.c_str());
    }
    int shown = 0;
};

// The printers' side: every reply to 127.0.0.1:port, on schedule.
void answer(std::uint16_t port, const Options& options, std::atomic<int>& refused) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto start = Clock::now();
    const auto spread = std::chrono::microseconds{options.spreadMs * 1000};
    for (int i = 0; i < options.replies; ++i) {
        std::this_thread::sleep_until(start + spread * i / options.replies);
        const kq::MacBytes mac{
            0x00, 0x1B, 0x2C, 0x3D, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)};
        const kq::Bytes reply = kq::discoveryReply(mac, {192, 168, 1, static_cast<std::uint8_t>(i)},
                                                   {255, 255, 255, 0}, {192, 168, 1, 254});
        if (::sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) <
            0)
            ++refused;
    }
    ::close(fd);
}

int parsed(const char* text) {
    const int value = std::atoi(text);
    if (value <= 0) {
        std::fprintf(stderr, "search_page_replies_bench: %s is no positive number\n", text);
        std::exit(2);
    }
    return value;
}

Options optionsFrom(int argc, char* argv[]) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--replies")
            options.replies = parsed(argv[i + 1]);
        else if (name == "--spread")
            options.spreadMs = parsed(argv[i + 1]);
        else if (name == "--runs")
            options.runs = parsed(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: search_page_replies_bench [--replies N] [--spread MS] [--runs N]\n");
            std::exit(2);
        }
    }
    return options;
}

// Notes the longest gap between two calls of note(), from the first one on.
class LongestGap {
public:
    void restart() {
        last_.reset();
        longest_ = 0;
    }
    void note(Clock::time_point now) {
        if (last_)
            longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - *last_).count());
        last_ = now;
    }
    double longestMs() const { return longest_; }

private:
    std::optional<Clock::time_point> last_;
    double longest_ = 0;
};

// Counts the paints of a widget while it is on.
class PaintWatch : public QObject {
public:
    bool on = false;
    LongestGap gaps;

    bool eventFilter(QObject*, QEvent* event) override {
        if (on && event->type() == QEvent::Paint) gaps.note(Clock::now());
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    const Options options = optionsFrom(argc, argv);
    QApplication app(argc, argv);
    kq::startCatalog();

    kq::DiscoveryHub hub;
    if (const auto listening = hub.startListening(0); !listening) {
        std::fprintf(stderr, "search_page_replies_bench: %s\n", listening.error().c_str());
        return 1;
    }
    kq::BackgroundExchange exchange;
    PrintingNotifier notifier;
    std::atomic<int> refused{0};
    std::jthread printers;
    Clock::time_point searched;
    kq::SearchPage page({
        .discovery = hub,
        .sendSearch =
            [&](const std::string&) {
                searched = Clock::now();
                printers = std::jthread([&, port = hub.port()] { answer(port, options, refused); });
                return std::expected<void, std::string>{};
            },
        .localAddresses = {},
        .exchange = exchange,
        .notifier = notifier,
    });
    page.resize(640, 480);
    page.show();
    auto* list = page.findChild<QTreeWidget*>("printerList");
    PaintWatch paints;
    list->viewport()->installEventFilter(&paints);

    LongestGap stalls;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&stalls] { stalls.note(Clock::now()); });

    // Runs the event loop until quit() or for `limit` at most.
    QEventLoop waiting;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &waiting, &QEventLoop::quit);
    const auto wait = [&](std::chrono::milliseconds most) {
        limit.start(most);
        waiting.exec();
        limit.stop();
    };

    // Whoever connects after the page hears of a reply once the page has listed it.
    std::optional<Clock::time_point> firstListed;
    std::optional<Clock::time_point> allListed;
    QObject::connect(&hub, &kq::DiscoveryHub::printerFound, &page, [&] {
        if (!firstListed) firstListed = Clock::now();
        if (page.printers().size() >= static_cast<std::size_t>(options.replies)) {
            allListed = Clock::now();
            waiting.quit();
        }
    });

    // Fonts, styles and the first paint are not part of what is measured.
    wait(std::chrono::milliseconds{300});

    int failures = 0;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (int run = 1; run <= options.runs; ++run) {
        firstListed.reset();
        allListed.reset();
        stalls.restart();
        paints.gaps.restart();
        paints.on = true;
        heartbeat.start(1);
        page.search();
        // A second is the goal; five tell a slow run from lost replies.
        wait(std::chrono::milliseconds{5000});
        paints.on = false;
        // The stalls until the list's last paint after the last reply count too.
        wait(std::chrono::milliseconds{50});
        heartbeat.stop();
        printers = {};
        const std::size_t listed = page.printers().size();
        const auto rows = static_cast<std::size_t>(list->topLevelItemCount());
        if (!allListed || rows != listed) ++failures;
        std::printf(
            "run %d: %zu of %d replies listed (%zu rows), all listed %.1f ms after the search, "
            "first %.1f ms; longest event-loop stall %.1f ms; longest gap between paints of the "
            "list %.1f ms; %d refused by the sender\n",
            run, listed, options.replies, rows, allListed ? ms(*allListed - searched) : -1.0,
            firstListed ? ms(*firstListed - searched) : -1.0, stalls.longestMs(), paints.gaps.longestMs(),
            refused.exchange(0));
        std::fflush(stdout);
    }
    hub.stopListening();
    return failures == 0 && notifier.shown == 0 ? 0 : 1;
}
