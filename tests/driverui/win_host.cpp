// The Windows test host: loads MZ512UI.dll with LoadLibrary, the way the core
// driver does, and drives it through its two exports and the vtables with the
// real calling conventions, the real thread last error and a real heap.
// Usage: driverui_win_host.exe PATH-TO-MZ512UI.dll. Exit code 0 when every
// check passed.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "counting_driver.h"
#include "driverui/oem_abi.h"
#include "win_system.h"

using namespace kq::driverui;
using kq::driverui::test::CountingDriver;

namespace {

// Failed checks so far; main's exit code comes from it.
int gFailures = 0;

// Reports a failed check with its source line and counts it; a passing check prints nothing.
void check(bool ok, const char* what, int line) {
    if (!ok) {
        ++gFailures;
        std::printf("FAILED (line %d): %s\n", line, what);
    }
}

// Both values are printed in hex as unsigned long long, so the types compared must convert to it.
template <typename A, typename B>
void checkEqual(const A& actual, const B& expected, const char* what, int line) {
    if (!(actual == expected)) {
        ++gFailures;
        std::printf("FAILED (line %d): %s: got 0x%llx, expected 0x%llx\n", line, what,
                    static_cast<unsigned long long>(actual), static_cast<unsigned long long>(expected));
    }
}

// The macros turn the checked expression into text and pass the calling line for the message.
#define CHECK(condition) check((condition), #condition, __LINE__)
#define CHECK_EQ(actual, expected) checkEqual((actual), (expected), #actual, __LINE__)

using GetClassObjectFunction = HRESULT(KQ_STDCALL*)(const CLSID*, const IID*, void**);
using CanUnloadNowFunction = HRESULT(KQ_STDCALL*)();

// Set by main from the loaded module before any check function runs; every check function calls
// through these.
GetClassObjectFunction gGetClassObject = nullptr;
CanUnloadNowFunction gCanUnloadNow = nullptr;

constexpr DWORD kSentinel = 0xDEADBEEF;
// A CLSID other than CLSID_OEMUI, for the class-not-available check.
constexpr CLSID kOtherClass{0x12345678, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};

// Returns nullptr, after a failed check, when the class object cannot be had; the caller owns the
// one reference returned.
IClassFactory* factory() {
    void* out = nullptr;
    CHECK_EQ(gGetClassObject(&CLSID_OEMUI, &IID_IClassFactory, &out), S_OK);
    return static_cast<IClassFactory*>(out);
}

IPrintOemUI* createPlugin() {
    IClassFactory* f = factory();
    void* out = nullptr;
    // No factory means no plug-in; the nullptr return lets main skip the plug-in checks.
    if (f == nullptr) return nullptr;
    CHECK_EQ(f->lpVtbl->CreateInstance(f, nullptr, &IID_IPrintOemUI, &out), S_OK);
    // The factory is released at once: the plug-in keeps the library loaded on its own.
    f->lpVtbl->Release(f);
    return static_cast<IPrintOemUI*>(out);
}

void checkExports(void* module) {
    const std::vector<std::string> names = kq::winhost::exportNames(module);
    // The module must export exactly these two names, in this order, and nothing else.
    CHECK(names == (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject"}));
    for (const auto& name : names) std::printf("export: %s\n", name.c_str());
}

// Each size and field offset the ABI header gives must match what systemLayout reports, so the
// structures passed to the DLL are laid out as it expects.
void checkLayout() {
    const auto system = kq::winhost::systemLayout();
    CHECK_EQ(system.infoSize, sizeof(PROPSHEETUI_INFO));
    CHECK_EQ(system.infoLParamInit, offsetof(PROPSHEETUI_INFO, lParamInit));
    CHECK_EQ(system.infoUserData, offsetof(PROPSHEETUI_INFO, UserData));
    CHECK_EQ(system.infoResult, offsetof(PROPSHEETUI_INFO, Result));
    CHECK_EQ(system.headerSize, sizeof(PROPSHEETUI_INFO_HEADER));
    CHECK_EQ(system.headerTitle, offsetof(PROPSHEETUI_INFO_HEADER, pTitle));
    CHECK_EQ(system.headerIcon, offsetof(PROPSHEETUI_INFO_HEADER, IconID));
    CHECK_EQ(system.setResultSize, sizeof(SETRESULT_INFO));
    CHECK_EQ(system.setResultResult, offsetof(SETRESULT_INFO, Result));
    CHECK_EQ(system.guidSize, sizeof(GUID));
    CHECK_EQ(system.hresultSize, sizeof(HRESULT));
    CHECK_EQ(system.wcharSize, sizeof(WCHAR));
}

void checkServer() {
    // 1 is a non-null value, so the checks below prove each refusal writes nullptr.
    void* out = reinterpret_cast<void*>(1);
    CHECK_EQ(gGetClassObject(&CLSID_OEMUI, &IID_IClassFactory, nullptr), E_INVALIDARG);
    CHECK_EQ(gGetClassObject(&kOtherClass, &IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    CHECK(out == nullptr);
    out = reinterpret_cast<void*>(1);
    CHECK_EQ(gGetClassObject(&CLSID_OEMUI, &IID_IPrintOemUI, &out), E_NOINTERFACE);
    CHECK(out == nullptr);
    // IUnknown is served by the class object too, with one reference that the Release below
    // returns.
    CHECK_EQ(gGetClassObject(&CLSID_OEMUI, &IID_IUnknown, &out), S_OK);
    auto* viaUnknown = static_cast<IClassFactory*>(out);
    CHECK_EQ(viaUnknown->lpVtbl->Release(viaUnknown), 0U);

    IClassFactory* f = factory();
    CHECK_EQ(f->lpVtbl->AddRef(f), 2U);
    CHECK_EQ(f->lpVtbl->Release(f), 1U);
    out = reinterpret_cast<void*>(1);
    CHECK_EQ(f->lpVtbl->QueryInterface(f, &IID_IPrintOemUI, &out), E_NOINTERFACE);
    CHECK(out == nullptr);

    CountingDriver outer;
    CHECK_EQ(f->lpVtbl->CreateInstance(f, nullptr, &IID_IPrintOemUI, nullptr), E_INVALIDARG);
    out = reinterpret_cast<void*>(1);
    CHECK_EQ(f->lpVtbl->CreateInstance(f, outer.unknown(), &IID_IPrintOemUI, &out), CLASS_E_NOAGGREGATION);
    CHECK(out == nullptr);
    // out is not preset here, so this checks only the HRESULT.
    CHECK_EQ(f->lpVtbl->CreateInstance(f, nullptr, &IID_IClassFactory, &out), E_NOINTERFACE);
    // No object survived the refused calls, so the library may unload.
    CHECK_EQ(gCanUnloadNow(), S_OK);

    // The created object alone keeps the library loaded until its one reference is released.
    CHECK_EQ(f->lpVtbl->CreateInstance(f, nullptr, &IID_IUnknown, &out), S_OK);
    CHECK_EQ(gCanUnloadNow(), S_FALSE);
    auto* plugin = static_cast<IPrintOemUI*>(out);
    CHECK_EQ(plugin->lpVtbl->Release(plugin), 0U);
    CHECK_EQ(gCanUnloadNow(), S_OK);

    CHECK_EQ(f->lpVtbl->LockServer(f, TRUE), S_OK);
    CHECK_EQ(gCanUnloadNow(), S_FALSE);
    CHECK_EQ(f->lpVtbl->LockServer(f, FALSE), S_OK);
    CHECK_EQ(gCanUnloadNow(), S_OK);
    CHECK_EQ(f->lpVtbl->Release(f), 0U);
}

// For modes 1 to 3: the value and size on success, a short buffer, and a missing size pointer;
// then an unknown mode.
void checkGetInfo(IPrintOemUI* plugin) {
    struct Case {
        DWORD mode;
        DWORD value;
    };
    for (const Case c : {Case{1, 0x5A353830}, Case{2, 0x00010000}, Case{3, 0x92823141}}) {
        DWORD value = 0;
        DWORD needed = 0;
        kq::winhost::setLastError(kSentinel);
        CHECK_EQ(plugin->lpVtbl->GetInfo(plugin, c.mode, &value, sizeof value, &needed), S_OK);
        CHECK_EQ(value, c.value);
        CHECK_EQ(needed, 4U);
        CHECK_EQ(kq::winhost::lastError(), kSentinel);

        // The last error is not reset first; the short-buffer call must set
        // ERROR_INSUFFICIENT_BUFFER itself.
        needed = 0;
        CHECK_EQ(plugin->lpVtbl->GetInfo(plugin, c.mode, &value, 2, &needed), E_FAIL);
        CHECK_EQ(needed, 4U);
        CHECK_EQ(kq::winhost::lastError(), ERROR_INSUFFICIENT_BUFFER);

        kq::winhost::setLastError(kSentinel);
        CHECK_EQ(plugin->lpVtbl->GetInfo(plugin, c.mode, &value, sizeof value, nullptr), E_FAIL);
        CHECK_EQ(kq::winhost::lastError(), ERROR_INVALID_PARAMETER);
    }
    DWORD value = 0;
    DWORD needed = 99;
    kq::winhost::setLastError(kSentinel);
    CHECK_EQ(plugin->lpVtbl->GetInfo(plugin, 4, &value, sizeof value, &needed), E_FAIL);
    CHECK_EQ(needed, 0U);
    CHECK_EQ(kq::winhost::lastError(), ERROR_INVALID_PARAMETER);
}

PROPSHEETUI_INFO sheetInfo(WORD reason, WORD version = PROPSHEETUI_INFO_VERSION) {
    PROPSHEETUI_INFO info{};
    info.cbSize = sizeof info;
    info.Version = version;
    info.Reason = reason;
    return info;
}

void checkPropertySheets(IPrintOemUI* plugin) {
    auto sheets = [plugin](PROPSHEETUI_INFO* info, LPARAM lParam) {
        return plugin->lpVtbl->DevicePropertySheets(plugin, info, lParam);
    };

    kq::winhost::setLastError(kSentinel);
    // Version 0x0200 must be refused before the reason is looked at.
    auto info = sheetInfo(PROPSHEETUI_REASON_INIT, 0x0200);
    CHECK_EQ(sheets(&info, 0), E_FAIL);
    CHECK_EQ(kq::winhost::lastError(), ERROR_INVALID_PARAMETER);

    kq::winhost::setLastError(kSentinel);
    info = sheetInfo(PROPSHEETUI_REASON_INIT);
    CHECK_EQ(sheets(&info, 0), S_OK);

    info = sheetInfo(PROPSHEETUI_REASON_GET_INFO_HEADER);
    PROPSHEETUI_INFO_HEADER header{};
    header.cbSize = sizeof header;
    CHECK_EQ(sheets(&info, reinterpret_cast<LPARAM>(&header)), S_OK);
    CHECK(header.pTitle != nullptr && std::u16string(header.pTitle) == u"Z58 UI Page");

    // User data from the driver's heap goes back to that heap.
    void* heap = kq::winhost::createHeap();
    const int busyBefore = kq::winhost::busyBlocks(heap);
    void* block = kq::winhost::heapAlloc(heap, 64);
    CHECK_EQ(kq::winhost::busyBlocks(heap), busyBefore + 1);
    OEMUIPSPARAM param{};
    param.cbSize = sizeof param;
    param.hOEMHeap = heap;
    info = sheetInfo(PROPSHEETUI_REASON_DESTROY);
    info.lParamInit = reinterpret_cast<LPARAM>(&param);
    info.UserData = reinterpret_cast<ULONG_PTR>(block);
    CHECK_EQ(sheets(&info, 0), S_OK);
    // Back to the count before the allocation, so the block was freed on this heap.
    CHECK_EQ(kq::winhost::busyBlocks(heap), busyBefore);
    CHECK_EQ(info.UserData, 0U);
    // The heap is destroyed only after the checks; UserData is 0, so no later call frees into it.
    kq::winhost::destroyHeap(heap);

    info = sheetInfo(PROPSHEETUI_REASON_SET_RESULT);
    SETRESULT_INFO result{};
    result.cbSize = sizeof result;
    result.Result = 1;
    CHECK_EQ(sheets(&info, reinterpret_cast<LPARAM>(&result)), S_OK);
    CHECK_EQ(info.Result, 1U);

    kq::winhost::setLastError(kSentinel);
    // Reason 5 is one the plug-in does not handle, so it fails and leaves the last error alone.
    info = sheetInfo(5);
    CHECK_EQ(sheets(&info, 0), E_FAIL);
    CHECK_EQ(kq::winhost::lastError(), kSentinel);
}

void checkPublishAndDeclined() {
    // A plug-in of its own, so publishing a driver here cannot affect the object the earlier
    // checks used.
    IPrintOemUI* plugin = createPlugin();
    CountingDriver driver;
    CHECK_EQ(plugin->lpVtbl->PublishDriverInterface(plugin, driver.unknown()), S_OK);
    // The repeated publish must neither query the driver again nor take another reference.
    CHECK_EQ(plugin->lpVtbl->PublishDriverInterface(plugin, driver.unknown()), S_OK);
    CHECK_EQ(driver.driverUiRequests(), 1);
    CHECK_EQ(driver.references(), 2U);

    const IPrintOemUIVtbl& v = *plugin->lpVtbl;
    auto info = sheetInfo(PROPSHEETUI_REASON_INIT);
    DWORD dword = 0;
    ULONG size = 0;
    FLONG flags = 0;
    CHECK_EQ(v.DevMode(plugin, 1, nullptr), E_NOTIMPL);
    CHECK_EQ(v.CommonUIProp(plugin, 1, nullptr), E_NOTIMPL);
    CHECK_EQ(v.DocumentPropertySheets(plugin, &info, 0), E_NOTIMPL);
    CHECK_EQ(v.DevQueryPrintEx(plugin, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    CHECK_EQ(v.DeviceCapabilities(plugin, nullptr, nullptr, nullptr, 1, nullptr, nullptr, nullptr, 0, &dword),
             E_NOTIMPL);
    CHECK_EQ(v.UpgradePrinter(plugin, 1, nullptr), E_NOTIMPL);
    CHECK_EQ(v.PrinterEvent(plugin, nullptr, 1, 0, 0), E_NOTIMPL);
    CHECK_EQ(v.DriverEvent(plugin, 1, 3, nullptr, 0), E_NOTIMPL);
    CHECK_EQ(v.QueryColorProfile(plugin, nullptr, nullptr, nullptr, nullptr, 0, nullptr, &size, &flags),
             E_NOTIMPL);
    CHECK_EQ(v.FontInstallerDlgProc(plugin, nullptr, 0, 0, 0), E_NOTIMPL);
    CHECK_EQ(v.UpdateExternalFonts(plugin, nullptr, nullptr, nullptr), E_NOTIMPL);

    // The last release drops the driver reference, and with no object left the library may unload.
    CHECK_EQ(plugin->lpVtbl->Release(plugin), 0U);
    CHECK_EQ(driver.references(), 1U);
    CHECK_EQ(gCanUnloadNow(), S_OK);
}

// Reads an extended dialog template (DLGTEMPLATEEX and its items).
class DialogReader {
public:
    // Keeps a reference to the bytes, so the vector must outlive the reader.
    explicit DialogReader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}

    // Reads a little-endian 16-bit value; past the end it gives 0 but still advances, so a short
    // template reads as zeros instead of overrunning.
    std::uint16_t word() {
        std::uint16_t value = 0;
        if (at_ + 2 <= bytes_.size()) std::memcpy(&value, bytes_.data() + at_, 2);
        at_ += 2;
        return value;
    }
    std::uint32_t dword() {
        const std::uint32_t low = word();
        // The first word is the low half, as DWORDs are stored little-endian in the template.
        return low | std::uint32_t{word()} << 16;
    }
    // Reads a zero-terminated UTF-16 string, stopping early at the end of the bytes.
    std::u16string text() {
        std::u16string s;
        while (at_ < bytes_.size()) {
            const std::uint16_t c = word();
            if (c == 0) break;
            s.push_back(static_cast<char16_t>(c));
        }
        return s;
    }
    // A name or ordinal field; ordinals come back empty.
    std::u16string nameOrOrdinal() {
        std::uint16_t first = 0;
        if (at_ + 2 <= bytes_.size()) std::memcpy(&first, bytes_.data() + at_, 2);
        // 0xFFFF marks an ordinal; the marker and the ordinal word after it take 4 bytes together.
        if (first == 0xFFFF) {
            at_ += 4;
            return {};
        }
        return text();
    }
    void skip(std::size_t count) { at_ += count; }
    // Rounds the offset up to a multiple of 4: 13 becomes 16 and 16 stays 16; offsets count from
    // the start of the template.
    void alignToDword() { at_ = (at_ + 3) & ~std::size_t{3}; }
    // Offsets can run past the size, since the readers keep advancing, so this checks for at or
    // beyond.
    bool atEnd() const { return at_ >= bytes_.size(); }

private:
    const std::vector<unsigned char>& bytes_;
    std::size_t at_ = 0;
};

void checkAboutBox(void* module) {
    // Dialog resource 103 in its Chinese-language version; empty bytes mean it was not found and
    // nothing more can be read.
    const std::vector<unsigned char> bytes = kq::winhost::chineseDialog(module, 103);
    CHECK(!bytes.empty());
    if (bytes.empty()) return;
    DialogReader r(bytes);
    CHECK_EQ(r.word(), 1U);       // dlgVer
    CHECK_EQ(r.word(), 0xFFFFU);  // an extended template
    r.dword();                    // help id
    r.dword();                    // extended style
    const std::uint32_t style = r.dword();
    CHECK((style & 0x40U) != 0);  // DS_SETFONT: the font below applies
    // The item count; the two words after it are the dialog's x and y, which are not checked.
    const std::uint16_t items = r.word();
    r.word();
    r.word();
    // The dialog's width and height in dialog units.
    CHECK_EQ(r.word(), 316U);
    CHECK_EQ(r.word(), 180U);
    CHECK(r.nameOrOrdinal().empty());  // no menu
    CHECK(r.nameOrOrdinal().empty());  // the standard dialog class
    CHECK(r.text() == u"关于 ..");
    // The font fields come next because DS_SETFONT was set.
    CHECK_EQ(r.word(), 8U);  // points
    r.word();                // weight
    r.skip(2);               // italic, character set
    CHECK(r.text() == u"MS Shell Dlg");

    std::vector<std::u16string> texts;
    // Stops at the item count or when the bytes run out, whichever comes first.
    for (std::uint16_t i = 0; i < items && !r.atEnd(); ++i) {
        // Each item starts on a DWORD boundary.
        r.alignToDword();
        r.skip(4 + 4 + 4 + 8 + 4);  // help id, extended style, style, rectangle, id
        r.nameOrOrdinal();          // class
        // The item text; an ordinal text comes back empty.
        texts.push_back(r.nameOrOrdinal());
        // The word read is the size in bytes of the item's creation data, which is skipped.
        r.skip(r.word());  // creation data
    }
    // One text per item read, so this also requires the dialog to have exactly these two items.
    CHECK(texts == (std::vector<std::u16string>{u"MZ58 票据打印机", u"版本 1.0.1"}));
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, apart from the 1 used for failed checks.
    if (argc != 2) {
        std::printf("usage: %s MZ512UI.dll\n", argv[0]);
        return 2;
    }
    // A load failure is reported with the thread's last error and ends the run, since nothing else
    // can be checked.
    void* module = kq::winhost::loadLibrary(argv[1]);
    if (module == nullptr) {
        std::printf("FAILED: LoadLibrary(%s), error %u\n", argv[1],
                    static_cast<unsigned>(kq::winhost::lastError()));
        return 1;
    }
    gGetClassObject =
        reinterpret_cast<GetClassObjectFunction>(kq::winhost::procAddress(module, "DllGetClassObject"));
    gCanUnloadNow =
        reinterpret_cast<CanUnloadNowFunction>(kq::winhost::procAddress(module, "DllCanUnloadNow"));
    // Without both entry points the check functions cannot run, so the run ends here.
    if (gGetClassObject == nullptr || gCanUnloadNow == nullptr) {
        std::printf("FAILED: the entry points are not exported by name\n");
        return 1;
    }

    // checkServer must come after the exports are resolved; the plug-in checks share one object,
    // while checkPublishAndDeclined makes its own.
    checkExports(module);
    checkLayout();
    checkServer();
    IPrintOemUI* plugin = createPlugin();
    if (plugin != nullptr) {
        checkGetInfo(plugin);
        checkPropertySheets(plugin);
        CHECK_EQ(plugin->lpVtbl->Release(plugin), 0U);
    }
    checkPublishAndDeclined();
    checkAboutBox(module);
    // After every check has released its objects and locks, the library must be free to unload.
    CHECK_EQ(gCanUnloadNow(), S_OK);

    std::printf("%s: %d failed check(s)\n", gFailures == 0 ? "PASSED" : "FAILED", gFailures);
    // 0 only when no check failed.
    return gFailures == 0 ? 0 : 1;
}
