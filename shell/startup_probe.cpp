#include "shell/startup_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace kq {
namespace {

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The peak resident set so far, in KiB.
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

QAbstractButton* buttonNamed(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* button = window->findChild<QAbstractButton*>(name)) return button;
    return nullptr;
}

class StartupProbe : public QObject {
public:
    StartupProbe(long long launch, QStringList clicks, int settle)
        : launch_(launch), clicks_(std::move(clicks)), settle_(settle) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || waiting_ || !watched->isWidgetType()) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (painted_ && window == firstWindow_) return false;
        // Reported once the event loop is back, so the whole window's first
        // paint (every child's included) has been done and flushed.
        waiting_ = true;
        QTimer::singleShot(0, this, [this, window] { painted(window); });
        return false;
    }

private:
    void painted(QWidget* window) {
        const long long now = nowNanoseconds();
        if (!painted_) {
            painted_ = true;
            firstWindow_ = window;
            std::fprintf(stderr, "startup-probe: first-paint %.6f s, peak-rss %ld KiB, window %s\n",
                         static_cast<double>(now - launch_) / 1e9, peakResidentKiB(),
                         qPrintable(window->objectName()));
        } else {
            std::fprintf(stderr, "startup-probe: after-click %.6f s, peak-rss %ld KiB, window %s\n",
                         static_cast<double>(now - clicked_) / 1e9, peakResidentKiB(),
                         qPrintable(window->objectName()));
            clicks_.clear();
        }
        if (clicks_.isEmpty() && settle_ > 0) {
            // Work the program starts after its first paint (the spooler
            // queues) shows in the memory a moment later.
            QTimer::singleShot(settle_, this, [] {
                std::fprintf(stderr, "startup-probe: settled peak-rss %ld KiB\n", peakResidentKiB());
                end(0);
            });
            return;
        }
        if (clicks_.isEmpty()) end(0);
        // The last click usually opens a modal window and returns only when
        // it closes, so the clicks run from the event loop.
        QTimer::singleShot(0, this, [this] { clickAll(); });
    }

    void clickAll() {
        while (!clicks_.isEmpty()) {
            QAbstractButton* button = buttonNamed(clicks_.takeFirst());
            if (!button) {
                std::fprintf(stderr, "startup-probe: no button of that name\n");
                end(3);
            }
            if (clicks_.isEmpty()) {
                clicked_ = nowNanoseconds();
                waiting_ = false;
            }
            button->click();
        }
    }

    [[noreturn]] static void end(int status) {
        std::fflush(stderr);
        // Measured; nothing after this matters, and the modal loops that may
        // be running need not be unwound.
        std::_Exit(status);
    }

    long long launch_;
    QStringList clicks_;
    int settle_;  // ms
    long long clicked_ = 0;
    bool painted_ = false;
    bool waiting_ = false;
    QWidget* firstWindow_ = nullptr;
};

}  // namespace

void installStartupProbe(QApplication& app) {
    const QByteArray launch = qgetenv("KQ_STARTUP_PROBE");
    if (launch.isEmpty()) return;
    const QString clicks = qEnvironmentVariable("KQ_STARTUP_PROBE_CLICKS");
    auto* probe = new StartupProbe(launch.toLongLong(), clicks.split(',', Qt::SkipEmptyParts),
                                   qEnvironmentVariableIntValue("KQ_STARTUP_PROBE_SETTLE_MS"));
    probe->setParent(&app);
    app.installEventFilter(probe);
}

}  // namespace kq
