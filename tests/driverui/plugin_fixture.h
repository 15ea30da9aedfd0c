#pragma once
// One loaded plug-in library for the whole test program, and a check after
// every test that it left no plug-in object alive and no server lock held.

#include <gtest/gtest.h>

#include "counting_driver.h"
#include "plugin_library.h"

namespace kq::driverui::test {

class PluginTest : public ::testing::Test {
protected:
    static const PluginLibrary& library() {
        static const PluginLibrary instance;
        return instance;
    }

    void SetUp() override {
        ASSERT_TRUE(library().loaded()) << "cannot load " << KQ_DRIVERUI_LIBRARY << ": " << dlerror();
    }

    void TearDown() override {
        if (library().loaded()) {
            EXPECT_EQ(library().canUnloadNow(), S_OK) << "an object or lock outlived the test";
        }
    }
};

// A value the library never writes, to see whether a call touched a field.
inline void* const kUntouched = reinterpret_cast<void*>(std::uintptr_t{0x5a5a5a5a});

}  // namespace kq::driverui::test
