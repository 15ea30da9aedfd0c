#pragma once
// One QApplication for a GUI test executable, made before the first test and
// gone after the last. Without a platform chosen, tests draw offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace kq::test {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[9] = "gui_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Runs the event loop until `done` holds or about five seconds passed.
inline bool waitUntil(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 5000);
}

// Runs `action` once the event loop is idle, e.g. to answer a modal dialog
// that the next call opens.
inline void whenIdle(std::function<void()> action) {
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

}  // namespace kq::test
