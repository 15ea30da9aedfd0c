#pragma once
// A notifier that calls back with each notice at the moment it would be
// shown, so a test can look at the window then.

#include <functional>

#include "connection/model/notifier.h"

namespace kq::test {

class WatchingNotifier : public Notifier {
public:
    explicit WatchingNotifier(std::function<void(const Notice&)> seen) : seen_(std::move(seen)) {}
    void show(const Notice& notice) override { seen_(notice); }

private:
    std::function<void(const Notice&)> seen_;
};

}  // namespace kq::test
