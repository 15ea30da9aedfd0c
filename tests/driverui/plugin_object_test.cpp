// The IPrintOemUI object: its references, GetInfo, the driver interface it
// keeps, the device property-sheet calls and the services it declines.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "host_services.h"
#include "plugin_fixture.h"

namespace kq::driverui::test {
namespace {

// A value the plug-in is never expected to write as its last error, so a test can tell whether a
// call touched the last error at all; SetUp stores it before every test.
constexpr DWORD kSentinelError = 0xDEADBEEF;
// A heap handle value that the destroy tests put in OEMUIPSPARAM and then expect to see again in
// the recorded free, which shows which heap the plug-in freed from.
const HANDLE kOemHeap = reinterpret_cast<HANDLE>(std::uintptr_t{0x4EA9});

// Each test gets one fresh plug-in object holding one reference, with the last error set to the
// sentinel and the list of recorded frees emptied.
class DriverUiPluginObjectTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // The created object starts with one reference, which TearDown gives back.
        plugin = library().createPlugin();
        ASSERT_NE(plugin, nullptr);
        setHostLastError(kSentinelError);
        // The result is thrown away: this only drains frees recorded before the test, so
        // takeFreedBlocks in a test sees only what that test caused.
        takeFreedBlocks();
    }
    // A test that drops the last reference itself sets plugin to nullptr so this does not release
    // a dead object.
    void TearDown() override {
        if (plugin != nullptr) {
            // Requires every test to leave exactly one reference, so a reference leaked or
            // over-released inside a test shows up here as a count other than zero.
            EXPECT_EQ(plugin->lpVtbl->Release(plugin), 0U);
        }
        PluginTest::TearDown();
    }

    HRESULT getInfo(DWORD mode, void* buffer, DWORD size, DWORD* needed) {
        return plugin->lpVtbl->GetInfo(plugin, mode, buffer, size, needed);
    }
    HRESULT sheets(PROPSHEETUI_INFO* info, LPARAM lParam = 0) {
        return plugin->lpVtbl->DevicePropertySheets(plugin, info, lParam);
    }
    // Builds a PROPSHEETUI_INFO that passes the size check, with the version defaulting to the one
    // the plug-in accepts; all other fields are zero.
    static PROPSHEETUI_INFO sheetInfo(WORD reason, WORD version = PROPSHEETUI_INFO_VERSION) {
        PROPSHEETUI_INFO info{};
        info.cbSize = sizeof info;
        info.Version = version;
        info.Reason = reason;
        return info;
    }

    IPrintOemUI* plugin = nullptr;
};

TEST_F(DriverUiPluginObjectTest, QueryInterfaceAndReferences) {
    void* out = nullptr;
    ASSERT_EQ(plugin->lpVtbl->QueryInterface(plugin, &IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, plugin);
    ASSERT_EQ(plugin->lpVtbl->QueryInterface(plugin, &IID_IPrintOemUI, &out), S_OK);
    EXPECT_EQ(out, plugin);
    // Creation gave 1 and each of the two successful QueryInterface calls added one, so AddRef
    // returns 4.
    EXPECT_EQ(plugin->lpVtbl->AddRef(plugin), 4U);

    // The null IID case shows that a missing interface id is answered like an unknown one, not as
    // a pointer error.
    for (const IID* refused :
         {&IID_IClassFactory, &IID_IPrintOemDriverUI, static_cast<const IID*>(nullptr)}) {
        // The out slot is filled before each call so the check proves a refusal writes nullptr,
        // not that it left the slot alone.
        out = kUntouched;
        EXPECT_EQ(plugin->lpVtbl->QueryInterface(plugin, refused, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
    }
    // A null out pointer is E_POINTER even for an interface the object does offer.
    EXPECT_EQ(plugin->lpVtbl->QueryInterface(plugin, &IID_IUnknown, nullptr), E_POINTER);

    // Three releases undo the AddRef and the two QueryInterface references, leaving the one
    // TearDown releases.
    EXPECT_EQ(plugin->lpVtbl->Release(plugin), 3U);
    EXPECT_EQ(plugin->lpVtbl->Release(plugin), 2U);
    EXPECT_EQ(plugin->lpVtbl->Release(plugin), 1U);
    // While any plug-in object is alive the library must report that it cannot unload.
    EXPECT_EQ(library().canUnloadNow(), S_FALSE);
}

// One GetInfo mode and the DWORD it must return; PrintTo shows only the mode so failure messages
// name the case.
struct InfoCase {
    DWORD mode;
    DWORD value;
    friend void PrintTo(const InfoCase& c, std::ostream* os) { *os << "mode " << c.mode; }
};

class DriverUiGetInfoModes : public DriverUiPluginObjectTest,
                             public ::testing::WithParamInterface<InfoCase> {};

// Covers the success path for each mode: S_OK, the value, a size needed of 4 whatever was in
// needed before, and no change to the last error.
TEST_P(DriverUiGetInfoModes, WritesTheModesValueAndItsSize) {
    const auto& c = GetParam();
    DWORD value = 0;
    DWORD needed = 99;
    EXPECT_EQ(getInfo(c.mode, &value, sizeof value, &needed), S_OK);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(needed, 4U);
    EXPECT_EQ(hostLastError(), kSentinelError);

    // A larger buffer at an odd address gets the same four bytes and no more.
    std::array<unsigned char, 9> bytes{};
    // The buffer is 8 bytes starting at bytes[1], so it is both larger than needed and not
    // DWORD-aligned; the value must land in bytes[1] to bytes[4].
    EXPECT_EQ(getInfo(c.mode, bytes.data() + 1, 8, &needed), S_OK);
    std::memcpy(&value, bytes.data() + 1, sizeof value);
    EXPECT_EQ(value, c.value);
    // bytes[0] is just before the buffer, bytes[5] just after the four written bytes, and bytes[8]
    // its last byte; all must still be zero.
    EXPECT_EQ(bytes[0] | bytes[5] | bytes[8], 0);
}

TEST_P(DriverUiGetInfoModes, TooSmallABufferReportsTheSizeNeeded) {
    const auto& c = GetParam();
    DWORD value = 0x11111111;
    DWORD needed = 99;
    // Two bytes is less than the 4 needed, so the call fails, reports 4 in needed, sets
    // ERROR_INSUFFICIENT_BUFFER and leaves the buffer untouched.
    EXPECT_EQ(getInfo(c.mode, &value, 2, &needed), E_FAIL);
    EXPECT_EQ(needed, 4U);
    EXPECT_EQ(hostLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(value, 0x11111111U);

    // The last error is reset so the next check proves this call sets it again.
    setHostLastError(kSentinelError);
    needed = 99;
    // A null buffer counts as too small even though the size claims 4 bytes.
    EXPECT_EQ(getInfo(c.mode, nullptr, 4, &needed), E_FAIL);
    EXPECT_EQ(needed, 4U);
    EXPECT_EQ(hostLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST_P(DriverUiGetInfoModes, ASizeNeededPointerIsRequired) {
    const auto& c = GetParam();
    DWORD value = 0x11111111;
    // Without somewhere to report the size, the call fails with ERROR_INVALID_PARAMETER before
    // writing the value.
    EXPECT_EQ(getInfo(c.mode, &value, sizeof value, nullptr), E_FAIL);
    EXPECT_EQ(hostLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(value, 0x11111111U);
}

// The name generator turns each case into Mode1, Mode2 or Mode3 for the test names.
INSTANTIATE_TEST_SUITE_P(Modes, DriverUiGetInfoModes,
                         ::testing::Values(InfoCase{1, 0x5A353830}, InfoCase{2, 0x00010000},
                                           InfoCase{3, 0x92823141}),
                         [](const auto& param) { return "Mode" + std::to_string(param.param.mode); });

TEST_F(DriverUiPluginObjectTest, GetInfoSignatureIsZ580) {
    // The value is read back through memcpy from raw bytes so the check does not depend on the
    // buffer's alignment or type.
    std::array<unsigned char, 4> bytes{};
    DWORD needed = 0;
    ASSERT_EQ(getInfo(OEMGI_GETSIGNATURE, bytes.data(), 4, &needed), S_OK);
    DWORD signature = 0;
    std::memcpy(&signature, bytes.data(), 4);
    // The expected value is built from four characters with the first one in the top byte, so this
    // line checks the first character on its own.
    EXPECT_EQ(signature >> 24, DWORD{'Z'});
    EXPECT_EQ(signature, DWORD{'Z'} << 24 | DWORD{'5'} << 16 | DWORD{'8'} << 8 | DWORD{'0'});
}

TEST_F(DriverUiPluginObjectTest, GetInfoRefusesUnknownModes) {
    // 0 and 4 sit just outside the accepted modes 1 to 3, and 0xFFFFFFFF is the largest DWORD.
    for (const DWORD mode : {0U, 4U, 0xFFFFFFFFU}) {
        DWORD value = 0x11111111;
        DWORD needed = 99;
        setHostLastError(kSentinelError);
        EXPECT_EQ(getInfo(mode, &value, sizeof value, &needed), E_FAIL) << mode;
        // Unlike a short buffer, an unknown mode reports 0 as the size needed.
        EXPECT_EQ(needed, 0U) << mode;
        EXPECT_EQ(hostLastError(), ERROR_INVALID_PARAMETER) << mode;
        EXPECT_EQ(value, 0x11111111U) << mode;
    }
}

TEST_F(DriverUiPluginObjectTest, PublishedDriverInterfaceIsHeldOnceAndReleasedAtTheEnd) {
    // A CountingDriver starts with one reference of its own, so 2 after publishing means the
    // plug-in keeps exactly one.
    CountingDriver driver;
    ASSERT_EQ(plugin->lpVtbl->PublishDriverInterface(plugin, driver.unknown()), S_OK);
    // The plug-in asks the published object once for the driver UI interface it keeps.
    EXPECT_EQ(driver.driverUiRequests(), 1);
    EXPECT_EQ(driver.references(), 2U);

    // Publishing again, even another driver, changes nothing.
    CountingDriver another;
    EXPECT_EQ(plugin->lpVtbl->PublishDriverInterface(plugin, driver.unknown()), S_OK);
    EXPECT_EQ(plugin->lpVtbl->PublishDriverInterface(plugin, another.unknown()), S_OK);
    // Once a driver interface is held, even a null one is answered with S_OK and ignored.
    EXPECT_EQ(plugin->lpVtbl->PublishDriverInterface(plugin, nullptr), S_OK);
    EXPECT_EQ(driver.driverUiRequests(), 1);
    EXPECT_EQ(driver.references(), 2U);
    EXPECT_EQ(another.driverUiRequests(), 0);
    // The second driver was never queried and never referenced: the first interface kept wins.
    EXPECT_EQ(another.references(), 1U);

    // The reference lives as long as the object, not as long as one reference to it.
    plugin->lpVtbl->AddRef(plugin);
    EXPECT_EQ(plugin->lpVtbl->Release(plugin), 1U);
    EXPECT_EQ(driver.references(), 2U);
    EXPECT_EQ(plugin->lpVtbl->Release(plugin), 0U);
    // The object is gone, so TearDown must not release it again.
    plugin = nullptr;
    EXPECT_EQ(driver.references(), 1U);
}

TEST_F(DriverUiPluginObjectTest, RefusedDriverInterfaceIsNotKept) {
    CountingDriver refusing(/*offersDriverUi=*/false);
    // A driver without the interface is asked once, refused with E_FAIL and not kept, so its count
    // stays at its own 1.
    EXPECT_EQ(plugin->lpVtbl->PublishDriverInterface(plugin, refusing.unknown()), E_FAIL);
    EXPECT_EQ(refusing.driverUiRequests(), 1);
    EXPECT_EQ(refusing.references(), 1U);
    // With nothing held yet, a null driver fails, unlike the S_OK it gets after a driver has been
    // kept.
    EXPECT_EQ(plugin->lpVtbl->PublishDriverInterface(plugin, nullptr), E_FAIL);

    // A later driver that offers it is taken.
    CountingDriver driver;
    EXPECT_EQ(plugin->lpVtbl->PublishDriverInterface(plugin, driver.unknown()), S_OK);
    EXPECT_EQ(driver.references(), 2U);
    // Releasing the only reference ends the object and with it the driver reference it held.
    EXPECT_EQ(plugin->lpVtbl->Release(plugin), 0U);
    plugin = nullptr;
    EXPECT_EQ(driver.references(), 1U);
    // The refused driver was never referenced, so its count is unchanged at the end too.
    EXPECT_EQ(refusing.references(), 1U);
}

TEST_F(DriverUiPluginObjectTest, PropertySheetsNeedInfoOfTheKnownVersion) {
    // A null info pointer fails with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(sheets(nullptr), E_FAIL);
    EXPECT_EQ(hostLastError(), ERROR_INVALID_PARAMETER);

    // A higher, a zero and a near version are all refused, so only the exact
    // PROPSHEETUI_INFO_VERSION passes.
    for (const WORD version : {WORD{0x0200}, WORD{0x0000}, WORD{0x0101}}) {
        setHostLastError(kSentinelError);
        auto info = sheetInfo(PROPSHEETUI_REASON_INIT, version);
        EXPECT_EQ(sheets(&info), E_FAIL) << version;
        EXPECT_EQ(hostLastError(), ERROR_INVALID_PARAMETER) << version;
    }
}

TEST_F(DriverUiPluginObjectTest, InitAddsNoPage) {
    int pagesAdded = 0;
    auto info = sheetInfo(PROPSHEETUI_REASON_INIT);
    // A driver callback that counts what the plug-in asks of it.
    static int* counter = nullptr;
    counter = &pagesAdded;
    info.pfnComPropSheet = [](HANDLE, UINT, LPARAM, LPARAM) -> LONG_PTR { return ++*counter; };
    // A full copy taken before the call lets the memcmp below prove the plug-in changed no field,
    // UserData and Result included.
    const auto before = info;
    EXPECT_EQ(sheets(&info), S_OK);
    // INIT must succeed without calling back into the driver to add a page.
    EXPECT_EQ(pagesAdded, 0);
    EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);
    EXPECT_EQ(hostLastError(), kSentinelError);
}

TEST_F(DriverUiPluginObjectTest, InfoHeaderGetsTheTitle) {
    auto info = sheetInfo(PROPSHEETUI_REASON_GET_INFO_HEADER);
    PROPSHEETUI_INFO_HEADER header{};
    header.cbSize = sizeof header;
    EXPECT_EQ(sheets(&info, reinterpret_cast<LPARAM>(&header)), S_OK);
    ASSERT_NE(header.pTitle, nullptr);
    // The title is compared as UTF-16 text, so pTitle must point to a terminated 16-bit string.
    EXPECT_EQ(std::u16string(header.pTitle), u"Z58 UI Page");
    // No module handle and icon id 0 are expected, so the header carries the title alone.
    EXPECT_EQ(header.hInst, nullptr);
    EXPECT_EQ(header.IconID, 0U);

    // Without a header there is nothing to fill in.
    EXPECT_EQ(sheets(&info, 0), E_FAIL);
    EXPECT_EQ(hostLastError(), ERROR_INVALID_PARAMETER);
}

// On DESTROY the plug-in reads the driver heap from the OEMUIPSPARAM at lParamInit and frees
// UserData from it.
TEST_F(DriverUiPluginObjectTest, DestroyFreesUserDataFromTheOemHeapOnce) {
    OEMUIPSPARAM param{};
    param.cbSize = sizeof param;
    param.hOEMHeap = kOemHeap;
    void* block = std::malloc(16);
    auto info = sheetInfo(PROPSHEETUI_REASON_DESTROY);
    info.lParamInit = reinterpret_cast<LPARAM>(&param);
    info.UserData = reinterpret_cast<ULONG_PTR>(block);

    EXPECT_EQ(sheets(&info), S_OK);
    // Exactly one free is recorded: on kOemHeap, with flags 0, of the block in UserData.
    EXPECT_EQ(takeFreedBlocks(), (std::vector<FreedBlock>{{kOemHeap, 0, block}}));
    // Clearing UserData is what makes a second DESTROY harmless.
    EXPECT_EQ(info.UserData, 0U);

    // The repeated call finds UserData 0 and frees nothing, so the block is freed only once.
    EXPECT_EQ(sheets(&info), S_OK);
    EXPECT_TRUE(takeFreedBlocks().empty());
}

TEST_F(DriverUiPluginObjectTest, DestroyWithoutUserDataOrHeapFreesNothing) {
    // cbSize is left 0 and UserData is 0: with no user data nothing is freed, whatever the
    // parameters hold.
    OEMUIPSPARAM param{};
    param.hOEMHeap = kOemHeap;
    auto info = sheetInfo(PROPSHEETUI_REASON_DESTROY);
    info.lParamInit = reinterpret_cast<LPARAM>(&param);
    EXPECT_EQ(sheets(&info), S_OK);

    // No driver parameters: no heap to free from, so the block stays.
    int block = 7;
    // Rebuilding info clears lParamInit, so there is a block to free but no driver parameters
    // naming a heap.
    info = sheetInfo(PROPSHEETUI_REASON_DESTROY);
    info.UserData = reinterpret_cast<ULONG_PTR>(&block);
    EXPECT_EQ(sheets(&info), S_OK);
    EXPECT_TRUE(takeFreedBlocks().empty());
    // The stack int must not have been handed to any free, so its value is still intact.
    EXPECT_EQ(block, 7);
}

TEST_F(DriverUiPluginObjectTest, SetResultCopiesTheResult) {
    // 1, -1 and 0 cover a positive, a negative and a zero result; -1 must come through as the
    // all-ones ULONG_PTR.
    for (const LRESULT result : {LRESULT{1}, LRESULT{-1}, LRESULT{0}}) {
        auto info = sheetInfo(PROPSHEETUI_REASON_SET_RESULT);
        // Result starts at a value no case uses, so each check proves the copy happened.
        info.Result = 12345;
        SETRESULT_INFO setResult{};
        setResult.cbSize = sizeof setResult;
        setResult.Result = result;
        EXPECT_EQ(sheets(&info, reinterpret_cast<LPARAM>(&setResult)), S_OK);
        EXPECT_EQ(info.Result, static_cast<ULONG_PTR>(result));
    }
    auto info = sheetInfo(PROPSHEETUI_REASON_SET_RESULT);
    info.Result = 12345;
    // Without a SETRESULT_INFO the call fails, keeps the old Result and sets
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(sheets(&info, 0), E_FAIL);
    EXPECT_EQ(info.Result, 12345U);
    EXPECT_EQ(hostLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(DriverUiPluginObjectTest, OtherReasonsFailAndLeaveTheLastErrorAlone) {
    // Reasons 4, 5 and 0xFFFF are outside those the plug-in handles.
    for (const WORD reason : {WORD{4}, WORD{5}, WORD{0xFFFF}}) {
        auto info = sheetInfo(reason);
        EXPECT_EQ(sheets(&info), E_FAIL) << reason;
        // Unlike a parameter fault, an unhandled reason fails without setting the last error.
        EXPECT_EQ(hostLastError(), kSentinelError) << reason;
    }
}

// The arguments are mostly null; these calls still return E_NOTIMPL and leave the last error at
// the sentinel.
TEST_F(DriverUiPluginObjectTest, DeclinedServicesAreNotImplemented) {
    const IPrintOemUIVtbl& v = *plugin->lpVtbl;
    PROPSHEETUI_INFO info = sheetInfo(PROPSHEETUI_REASON_INIT);
    DWORD result = 0;
    ULONG size = 0;
    FLONG flags = 0;
    EXPECT_EQ(v.DevMode(plugin, 1, nullptr), E_NOTIMPL);
    EXPECT_EQ(v.CommonUIProp(plugin, 1, nullptr), E_NOTIMPL);
    EXPECT_EQ(v.DocumentPropertySheets(plugin, &info, 0), E_NOTIMPL);
    EXPECT_EQ(v.DevQueryPrintEx(plugin, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(
        v.DeviceCapabilities(plugin, nullptr, nullptr, nullptr, 1, nullptr, nullptr, nullptr, 0, &result),
        E_NOTIMPL);
    EXPECT_EQ(v.UpgradePrinter(plugin, 1, nullptr), E_NOTIMPL);
    EXPECT_EQ(v.PrinterEvent(plugin, nullptr, 1, 0, 0), E_NOTIMPL);
    EXPECT_EQ(v.DriverEvent(plugin, 1, 3, nullptr, 0), E_NOTIMPL);
    EXPECT_EQ(v.QueryColorProfile(plugin, nullptr, nullptr, nullptr, nullptr, 0, nullptr, &size, &flags),
              E_NOTIMPL);
    EXPECT_EQ(v.FontInstallerDlgProc(plugin, nullptr, 0, 0, 0), E_NOTIMPL);
    EXPECT_EQ(v.UpdateExternalFonts(plugin, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(hostLastError(), kSentinelError);
}

}  // namespace
}  // namespace kq::driverui::test
