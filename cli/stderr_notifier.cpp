/*
 * Prints error notices as one line each on the given stream; every other kind is dropped.
 */
#include "cli/stderr_notifier.h"

#include "catalog/catalog.h"

namespace kq::cli {

void StderrNotifier::show(const Notice& notice) {
    if (notice.kind != NoticeKind::Error) return;
    std::string line = text(notice.message);
    if (!notice.detail.empty()) line += ": " + notice.detail;
    line += '\n';
    // The line is built whole and written in one call, then flushed so it appears at once.
    std::fputs(line.c_str(), stream_);
    std::fflush(stream_);
}

}  // namespace kq::cli
