#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

#include "kqsim_fixture.h"
#include "support/loopback.h"

namespace kq::test {
namespace {

class KqsimSerialPty : public KqsimFixture {
protected:
    void SetUp() override { startKqsim({"--serial-pty"}); }
};

TEST_F(KqsimSerialPty, EachPauseOnThePtyEndsOneDelivery) {
    const std::string out = simOutput();
    const std::string path = out.substr(0, out.find('\n'));
    ASSERT_EQ(path.rfind("/dev/pts/", 0), 0U) << out;

    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const unsigned char first[] = {0x12, 0x54, 0x0A};  // a newline must pass unchanged
    ASSERT_EQ(::write(fd, first, sizeof first), 3);
    ::tcdrain(fd);
    ASSERT_TRUE(eventually([&] { return readFile(rawLog()) == "12 54 0A\n"; })) << readFile(rawLog());
    const unsigned char second[] = {0x12, 0x54};
    ASSERT_EQ(::write(fd, second, sizeof second), 2);
    ::close(fd);

    EXPECT_TRUE(eventually([&] { return readFile(rawLog()) == "12 54 0A\n12 54\n"; })) << readFile(rawLog());
    EXPECT_EQ(simOutput(), path + "\nself-test page printed\nunknown bytes: 0A\nself-test page printed\n");
}

TEST_F(KqsimSerialPty, StopsCleanlyOnSigintKeepingWhatArrivedBeforeThePause) {
    const std::string out = simOutput();
    const int fd = ::open(out.substr(0, out.find('\n')).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const unsigned char selfTest[] = {0x12, 0x54};
    ASSERT_EQ(::write(fd, selfTest, sizeof selfTest), 2);
    ::tcdrain(fd);
    // Well inside the pause: the stop, not the pause, ends this delivery.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sim_->signal(SIGINT);
    EXPECT_EQ(sim_->wait(), 0);
    sim_.reset();
    ::close(fd);
    EXPECT_EQ(readFile(rawLog()), "12 54\n");
}

using KqsimTcp = KqsimFixture;

// A stop keeps everything that arrived before it: a connection whose sender
// had finished, one whose sender had not, and connections still waiting to
// be accepted, each one delivery. kqsim is held (SIGSTOP) while they arrive,
// so the stop finds every one of them waiting.
TEST_F(KqsimTcp, AStopDeliversEveryConnectionThatArrivedBeforeIt) {
    const int listening = socketsHeld();
    LoopbackClient finished(static_cast<std::uint16_t>(port_));
    LoopbackClient unfinished(static_cast<std::uint16_t>(port_));
    ASSERT_TRUE(finished.send(std::vector<std::uint8_t>{0x12, 0x54}));
    ASSERT_TRUE(unfinished.send(std::vector<std::uint8_t>{0x1C, 0x52}));
    ASSERT_TRUE(eventually([&] { return socketsHeld() == listening + 2; })) << "both accepted";
    sim_->signal(SIGSTOP);
    ASSERT_TRUE(eventually([&] { return processState() == 'T'; }));

    finished.finish();
    std::vector<std::unique_ptr<LoopbackClient>> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting.push_back(std::make_unique<LoopbackClient>(static_cast<std::uint16_t>(port_)));
        ASSERT_TRUE(waiting.back()->send(std::vector<std::uint8_t>{0x1D, 0x56, 0x00}));
        waiting.back()->finish();
    }
    sim_->signal(SIGTERM);
    sim_->signal(SIGCONT);
    EXPECT_EQ(sim_->wait(), 0);
    sim_.reset();

    EXPECT_EQ(readFile(rawLog()), "12 54\n1C 52\n1D 56 00\n1D 56 00\n1D 56 00\n");
    EXPECT_EQ(simOutput(), "self-test page printed\nreboot\nfull cut\nfull cut\nfull cut\n");
    EXPECT_NE(readFile(statePath()).find("\"deliveries\": 5"), std::string::npos) << readFile(statePath());
}

}  // namespace
}  // namespace kq::test
