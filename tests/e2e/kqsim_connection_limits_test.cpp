// kqsim under pressure: out of file descriptors, and more senders at once
// than it serves.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

#include "kqsim_fixture.h"
#include "support/loopback.h"

namespace kq::test {
namespace {

const std::vector<std::uint8_t> kSelfTest{0x12, 0x54};
const std::vector<std::uint8_t> kReboot{0x1C, 0x52};

std::vector<std::unique_ptr<LoopbackClient>> connect(int port, int count) {
    std::vector<std::unique_ptr<LoopbackClient>> clients;
    for (int i = 0; i < count; ++i)
        clients.push_back(std::make_unique<LoopbackClient>(static_cast<std::uint16_t>(port)));
    return clients;
}

class KqsimFewDescriptors : public KqsimFixture {
protected:
    static constexpr int kDescriptorLimit = 16;
    void SetUp() override { startKqsim({}, kDescriptorLimit); }

    // Descriptor numbers under the limit that kqsim has not taken yet.
    int freeDescriptors() const {
        int free = 0;
        for (int fd = 0; fd < kDescriptorLimit; ++fd)
            if (!std::filesystem::exists(procDir() / "fd" / std::to_string(fd))) ++free;
        return free;
    }
    // Time kqsim was on a CPU or ready for one (/proc/PID/schedstat): a
    // process that spins is ready all the time, however busy the machine
    // is; one that waits in poll() hardly ever.
    std::chrono::nanoseconds busyTime() const {
        std::ifstream in(procDir() / "schedstat");
        long long running = 0;
        long long ready = 0;
        in >> running >> ready;
        return std::chrono::nanoseconds{running + ready};
    }
};

// With every descriptor taken, a connection that arrives keeps the listener
// readable while accept() fails: kqsim must wait a moment before trying
// again rather than spin, say so, and take the connection once a descriptor
// is free.
TEST_F(KqsimFewDescriptors, OutOfDescriptorsItWaitsToAcceptInsteadOfSpinning) {
    const int left = freeDescriptors();
    ASSERT_GT(left, 0);
    auto idle = connect(port_, left);
    ASSERT_TRUE(eventually([&] { return freeDescriptors() == 0; })) << freeDescriptors();
    LoopbackClient waiting(static_cast<std::uint16_t>(port_));
    ASSERT_TRUE(waiting.send(kSelfTest));
    waiting.finish();

    std::this_thread::sleep_for(std::chrono::milliseconds{200});
    const auto busyBefore = busyTime();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds{1});
    const auto busy = busyTime() - busyBefore;
    const auto window = std::chrono::steady_clock::now() - start;
    EXPECT_LT(busy, window / 2) << "kqsim was busy for " << busy.count() << " ns of " << window.count();

    EXPECT_TRUE(eventually([&] { return simErrors().find("Too many open files") != std::string::npos; }))
        << simErrors();
    // Each delivery is recorded, although connections hold every descriptor
    // but the ones kqsim keeps back for that.
    idle.front().reset();
    EXPECT_TRUE(eventually([&] { return readFile(rawLog()) == "\n12 54\n"; })) << readFile(rawLog());
    EXPECT_EQ(simOutput(), "self-test page printed\n");
    EXPECT_EQ(simErrors().find("cannot write"), std::string::npos) << simErrors();
}

// Each connection may hold a large delivery, so kqsim serves a bounded
// number at once (16); more wait in the listener's queue until one ends.
TEST_F(KqsimFixture, ServesAtMostSixteenConnectionsAtOnce) {
    const int listening = socketsHeld();
    auto open = connect(port_, 16);
    ASSERT_TRUE(eventually([&] { return socketsHeld() == listening + 16; })) << socketsHeld();
    EXPECT_TRUE(eventually([&] { return simErrors().find("16 connections") != std::string::npos; }))
        << simErrors();

    LoopbackClient seventeenth(static_cast<std::uint16_t>(port_));
    ASSERT_TRUE(seventeenth.send(kSelfTest));
    seventeenth.finish();
    ASSERT_TRUE(open.front()->send(kReboot));
    open.front()->finish();
    ASSERT_TRUE(eventually([&] { return simOutput().find("self-test page printed") != std::string::npos; }))
        << simOutput();
    EXPECT_EQ(simOutput(), "reboot\nself-test page printed\n") << "taken only once the first one ended";
}

}  // namespace
}  // namespace kq::test
