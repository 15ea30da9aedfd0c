/*
 * Draws a one-line text bar for a transfer and redraws it in place with a carriage return, so each
 * update overwrites the last. The constructor decides once whether the bar is shown: only for
 * totals of at least kProgressBarThreshold, and only when the stream is a terminal. update redraws
 * only when progress moves by a tenth of a percent. finish closes the line with a newline once
 * something was drawn, and after that the bar stays hidden.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <algorithm>

namespace kq::cli {
namespace {

// Characters between the brackets; the filled and unfilled parts always add up to this.
constexpr int kBarWidth = 30;

// One decimal place in MiB: 1572864 bytes gives "1.5".
std::string mebibytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::uint64_t total, std::FILE* stream)
    : stream_(stream),
      total_(total),
      shown_(total >= kProgressBarThreshold && ::isatty(::fileno(stream)) == 1) {}

std::string progressLine(std::uint64_t done, std::uint64_t total) {
    // Clamping keeps the bar from overflowing its width. A zero total shows a full bar at 100%.
    // For example, 1 MiB done of 2 MiB gives 15 filled characters and 50%.
    done = std::min(done, total);
    const auto filled = total == 0 ? kBarWidth : static_cast<int>(done * kBarWidth / total);
    const auto percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    char percentText[8];
    std::snprintf(percentText, sizeof percentText, "%3d%%", percent);
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(kBarWidth - filled), '-') + "] " + percentText + "  " +
           mebibytes(done) + " of " + mebibytes(total) + " MiB";
}

void ProgressBar::update(std::uint64_t done) {
    if (!shown_) return;
    // Redraws are throttled to whole tenths of a percent, so a 10 MiB transfer redraws at most
    // about every 10 KiB. The max with 1 avoids dividing by zero when the total is zero.
    const auto permille =
        static_cast<int>(std::min(done, total_) * 1000 / std::max<std::uint64_t>(total_, 1));
    if (permille == lastPermille_) return;
    lastPermille_ = permille;
    // The \r returns to the start of the line so the new text covers the old. The flush is needed
    // because no newline is written.
    std::fprintf(stream_, "\r%s", progressLine(done, total_).c_str());
    std::fflush(stream_);
    drawn_ = true;
}

void ProgressBar::finish() {
    if (!drawn_) return;
    std::fputc('\n', stream_);
    std::fflush(stream_);
    drawn_ = false;
    // Clearing shown_ stops later updates from starting a fresh bar after the line is closed. This
    // lets the destructor and BarBreakingNotifier both call finish without a second newline.
    shown_ = false;
}

}  // namespace kq::cli
