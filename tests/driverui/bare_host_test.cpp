// A host that offers the plug-in neither SetLastError nor HeapFree: the
// failures still fail, and a property sheet's user data is left alone rather
// than freed by some other allocator.

#include <gtest/gtest.h>

#include <cstdlib>

#include "plugin_fixture.h"

namespace kq::driverui::test {
namespace {

using DriverUiBareHostTest = PluginTest;

TEST_F(DriverUiBareHostTest, WorksWithoutHostServices) {
    IPrintOemUI* plugin = library().createPlugin();
    ASSERT_NE(plugin, nullptr);

    DWORD value = 0;
    DWORD needed = 0;
    EXPECT_EQ(plugin->lpVtbl->GetInfo(plugin, 4, &value, sizeof value, &needed), E_FAIL);
    EXPECT_EQ(plugin->lpVtbl->GetInfo(plugin, OEMGI_GETVERSION, &value, 2, &needed), E_FAIL);
    EXPECT_EQ(needed, 4U);
    EXPECT_EQ(plugin->lpVtbl->GetInfo(plugin, OEMGI_GETVERSION, &value, sizeof value, &needed), S_OK);
    EXPECT_EQ(value, 0x92823141U);

    OEMUIPSPARAM param{};
    param.hOEMHeap = reinterpret_cast<HANDLE>(std::uintptr_t{0x4EA9});
    auto* block = static_cast<int*>(std::malloc(sizeof(int)));
    ASSERT_NE(block, nullptr);
    *block = 42;
    PROPSHEETUI_INFO info{};
    info.Version = PROPSHEETUI_INFO_VERSION;
    info.Reason = PROPSHEETUI_REASON_DESTROY;
    info.lParamInit = reinterpret_cast<LPARAM>(&param);
    info.UserData = reinterpret_cast<ULONG_PTR>(block);
    EXPECT_EQ(plugin->lpVtbl->DevicePropertySheets(plugin, &info, 0), S_OK);
    EXPECT_EQ(*block, 42);  // still ours: ASan would report a use after free
    EXPECT_EQ(info.UserData, reinterpret_cast<ULONG_PTR>(block));
    std::free(block);

    EXPECT_EQ(plugin->lpVtbl->Release(plugin), 0U);
}

}  // namespace
}  // namespace kq::driverui::test
