/*
 * Each Notice that is shown is copied into a RecordedNotice, with the message id reduced to its
 * key string. notices() returns a copy taken under the mutex, so a test can read it while other
 * threads call show. RecordedNotice compares member by member, which lets a test compare a whole
 * list at once.
 */
#pragma once
// A notifier that keeps what it was asked to show, for assertions.

#include <mutex>
#include <string>
#include <vector>

#include "connection/model/notifier.h"

namespace kq::test {

struct RecordedNotice {
    NoticeKind kind;
    std::string message;  // the id's key
    std::string detail;
    std::string details{};
    friend bool operator==(const RecordedNotice&, const RecordedNotice&) = default;
};

class RecordingNotifier : public Notifier {
public:
    void show(const Notice& notice) override {
        std::scoped_lock lock(mutex_);
        notices_.push_back({notice.kind, std::string{notice.message.key()}, notice.detail, notice.details});
    }
    std::vector<RecordedNotice> notices() const {
        std::scoped_lock lock(mutex_);
        return notices_;
    }
    void clear() {
        std::scoped_lock lock(mutex_);
        notices_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<RecordedNotice> notices_;
};

}  // namespace kq::test
