#pragma once
// kqtool's notifier: failures on stderr as the catalog text in the user's
// language, followed by ": " and the system's reason when there is one.
// Success stays silent, so a script sees nothing on a good run.

#include <cstdio>

#include "connection/model/notifier.h"

namespace kq::cli {

class StderrNotifier : public Notifier {
public:
    explicit StderrNotifier(std::FILE* stream = stderr) : stream_(stream) {}
    void show(const Notice& notice) override;

private:
    std::FILE* stream_;
};

}  // namespace kq::cli
