#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <cerrno>
#include <csignal>

#include "sim/stop_request.h"

namespace kq::sim {
namespace {

// A stop can come between a failing call and the look at its errno; the
// handler must leave errno as it found it, also when its own write fails
// because earlier stop requests filled the pipe.
TEST(StopRequest, TheHandlerLeavesErrnoAsItFoundIt) {
    const int stopFd = installStopRequest();
    ASSERT_GE(stopFd, 0);
    const int capacity = ::fcntl(stopFd, F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0);
    for (int i = 0; i <= capacity; ++i) ASSERT_EQ(::raise(SIGTERM), 0);

    for (const int before : {EDOM, 0}) {
        errno = before;
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_EQ(errno, before);
    }
    pollfd stop{stopFd, POLLIN, 0};
    EXPECT_EQ(::poll(&stop, 1, 0), 1) << "the requests are waiting to be read";
}

}  // namespace
}  // namespace kq::sim
