// main() of tests that build udev testbeds: the program starts itself again
// with libumockdev's preload library, which must be loaded at start so that
// libudev and open() see the testbed. A program built with AddressSanitizer
// keeps the sanitizer's runtime first among the preloaded libraries.
#include "support/usb_testbed.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    constexpr const char* kRestarted = "KQ_UDEV_TESTBED_RESTARTED";
    if (!kq::test::UsbTestbed::preloadActive() && std::getenv(kRestarted) == nullptr) {
        std::string preload = kq::test::UsbTestbed::preloadValue();
        if (const char* previous = std::getenv("LD_PRELOAD"); previous != nullptr && *previous != '\0')
            preload = preload + ':' + previous;
        ::setenv("LD_PRELOAD", preload.c_str(), 1);
        ::setenv(kRestarted, "1", 1);
        ::execv("/proc/self/exe", argv);
        // Without the restart the tests skip (or fail under CI) on their own.
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
