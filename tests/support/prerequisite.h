#pragma once
// Tests that need something from the machine (root, cupsd, umockdev, Wine)
// skip loudly without it; under CI a missing prerequisite fails instead, so a
// green CI run means every test really ran.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kq::test {

inline bool runningUnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

}  // namespace kq::test

// Use at the top of a test body or SetUp().
#define KQ_REQUIRE(condition, reason)                                                         \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            if (::kq::test::runningUnderCi()) FAIL() << "missing prerequisite: " << (reason); \
            GTEST_SKIP() << "SKIPPED, missing prerequisite: " << (reason);                    \
        }                                                                                     \
    } while (false)
