#pragma once
// A progress bar for long transfers on a terminal: one line on stderr,
// redrawn in place as bytes go out. Where stderr is not a terminal (a
// script, a log file) it draws nothing.

#include <cstdint>
#include <cstdio>
#include <string>

#include "connection/model/notifier.h"

namespace kq::cli {

// Transfers smaller than this end before a bar would be worth reading.
inline constexpr std::uint64_t kProgressBarThreshold = 64 * 1024;

class ProgressBar {
public:
    ProgressBar(std::uint64_t total, std::FILE* stream = stderr);
    ~ProgressBar() { finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void update(std::uint64_t done);
    // Ends the bar's line, so whatever is written next starts on its own.
    void finish();

private:
    std::FILE* stream_;
    std::uint64_t total_;
    bool shown_;
    bool drawn_ = false;
    int lastPermille_ = -1;
};

// The bar's line: "[#####-----]  50%  1.0 of 2.0 MiB".
std::string progressLine(std::uint64_t done, std::uint64_t total);

// Passes notices on after ending the bar's line, so a failure is not
// printed behind the bar.
class BarBreakingNotifier : public Notifier {
public:
    BarBreakingNotifier(Notifier& inner, ProgressBar& bar) : inner_(inner), bar_(bar) {}
    void show(const Notice& notice) override {
        bar_.finish();
        inner_.show(notice);
    }

private:
    Notifier& inner_;
    ProgressBar& bar_;
};

}  // namespace kq::cli
