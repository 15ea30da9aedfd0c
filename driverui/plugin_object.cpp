/*
 * Implements the COM object that the core driver calls through IPrintOemUI. PluginObject begins
 * with the interface header, so each function in the constant table kVtbl turns its IPrintOemUI
 * pointer back into the object with a static cast. An atomic reference count deletes the object
 * when it reaches zero. Construction and destruction report to the server counts, so the library's
 * unload check sees every live object. PublishDriverInterface keeps one reference to the driver's
 * services until destruction. Of the property-sheet services, only device sheets answer: they give
 * a title, free the user-data block from the driver's heap on destroy and copy the result back;
 * every other service returns E_NOTIMPL.
 */
#include "driverui/plugin_object.h"

#include <atomic>
#include <cstring>
#include <new>

#include "driverui/platform.h"
#include "driverui/plugin_values.h"
#include "driverui/server_state.h"

namespace kq::driverui {
namespace {

struct PluginObject : IPrintOemUI {
    // refs starts at 1, so the creator owns one reference; objectCreated here pairs with
    // objectDestroyed in the destructor, so canUnloadNow returns S_FALSE while this object exists.
    explicit PluginObject(const IPrintOemUIVtbl* vtbl) : IPrintOemUI{vtbl} { server::objectCreated(); }
    ~PluginObject() {
        // Drops the single reference taken in publishDriverInterface, if one was ever taken.
        if (driverUi != nullptr) driverUi->lpVtbl->Release(driverUi);
        server::objectDestroyed();
    }
    // A copy would release the driver reference twice and count the object twice.
    PluginObject(const PluginObject&) = delete;
    PluginObject& operator=(const PluginObject&) = delete;

    // Atomic because AddRef and Release may run on any thread; a new object starts at 1, not 0.
    std::atomic<ULONG> refs{1};
    IPrintOemDriverUI* driverUi = nullptr;  // the core driver's services; one reference held
};

// Sound only because every IPrintOemUI these functions receive was made by createPluginObject,
// whose object starts with the interface.
PluginObject* self(IPrintOemUI* object) {
    return static_cast<PluginObject*>(object);
}

// The driver passes its structures and blocks in pointer-sized integers.
template <typename T, typename Integer>
T* pointerFrom(Integer value) {
    return reinterpret_cast<T*>(value);  // NOLINT(performance-no-int-to-ptr)
}

// Stores the reason in the thread's last error before the generic E_FAIL, so the caller can tell,
// say, a short buffer from a bad mode.
HRESULT fail(DWORD lastError) {
    platform::setLastError(lastError);
    return E_FAIL;
}

HRESULT KQ_STDCALL queryInterface(IPrintOemUI* object, const IID* riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    // A null riid is treated as an unknown interface; the AddRef before handing out the pointer
    // gives the caller its own reference.
    if (riid != nullptr && (*riid == IID_IUnknown || *riid == IID_IPrintOemUI)) {
        object->lpVtbl->AddRef(object);
        *ppv = object;
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG KQ_STDCALL addRef(IPrintOemUI* object) {
    // fetch_add returns the old count, so adding 1 reports the new one: a count of 1 becomes 2 and
    // 2 is returned.
    return self(object)->refs.fetch_add(1) + 1;
}

ULONG KQ_STDCALL release(IPrintOemUI* object) {
    // The count comes from fetch_sub's own result, not a later read of refs, so only the call that
    // takes it from 1 to 0 deletes the object.
    const ULONG remaining = self(object)->refs.fetch_sub(1) - 1;
    if (remaining == 0) delete self(object);
    return remaining;
}

HRESULT KQ_STDCALL getInfo(IPrintOemUI* /*object*/, DWORD mode, PVOID buffer, DWORD size, PDWORD needed) {
    const auto value = infoValue(mode);
    // When needed is present it is set to zero, so an unknown mode reports no size.
    if (!value || needed == nullptr) {
        if (needed != nullptr) *needed = 0;
        return fail(ERROR_INVALID_PARAMETER);
    }
    *needed = sizeof(DWORD);
    if (buffer == nullptr || size < sizeof(DWORD)) return fail(ERROR_INSUFFICIENT_BUFFER);
    // The caller's buffer need not be aligned for a DWORD.
    std::memcpy(buffer, &*value, sizeof(DWORD));
    return S_OK;
}

HRESULT KQ_STDCALL publishDriverInterface(IPrintOemUI* object, IUnknown* driver) {
    PluginObject* plugin = self(object);
    // Only the first successful publication counts; once driverUi is set, later calls return S_OK
    // without a new query, so no second reference is taken. A failed query leaves driverUi null
    // and gives E_FAIL.
    if (plugin->driverUi == nullptr && driver != nullptr) {
        void* offered = nullptr;
        const HRESULT hr = driver->lpVtbl->QueryInterface(driver, &IID_IPrintOemDriverUI, &offered);
        if (SUCCEEDED(hr)) plugin->driverUi = static_cast<IPrintOemDriverUI*>(offered);
    }
    return plugin->driverUi != nullptr ? S_OK : E_FAIL;
}

HRESULT KQ_STDCALL devicePropertySheets(IPrintOemUI* /*object*/, PROPSHEETUI_INFO* info, LPARAM lParam) {
    // The version check refuses a structure of any other layout before any field is read.
    if (info == nullptr || info->Version != PROPSHEETUI_INFO_VERSION) return fail(ERROR_INVALID_PARAMETER);
    // The reason decides what lParam holds.
    switch (info->Reason) {
        case PROPSHEETUI_REASON_INIT:
            // The plug-in adds no page of its own.
            return S_OK;
        case PROPSHEETUI_REASON_GET_INFO_HEADER: {
            // For this reason, lParam carries the address of the header to fill.
            auto* header = pointerFrom<PROPSHEETUI_INFO_HEADER>(lParam);
            if (header == nullptr) return fail(ERROR_INVALID_PARAMETER);
            // The field is not const in the published layout; the driver only reads it.
            header->pTitle = const_cast<PWSTR>(kPropertySheetTitle);
            return S_OK;
        }
        case PROPSHEETUI_REASON_DESTROY: {
            // lParamInit holds the driver's OEMUIPSPARAM, whose hOEMHeap is the heap the UserData
            // block came from.
            const auto* param = pointerFrom<const OEMUIPSPARAM>(info->lParamInit);
            // Without the driver's parameters there is no heap to free from.
            if (info->UserData != 0 && param != nullptr) {
                // A second destroy must not free the block again.
                if (platform::freeFromHeap(param->hOEMHeap, pointerFrom<void>(info->UserData))) {
                    info->UserData = 0;
                }
            }
            return S_OK;
        }
        case PROPSHEETUI_REASON_SET_RESULT: {
            const auto* result = pointerFrom<const SETRESULT_INFO>(lParam);
            if (result == nullptr) return fail(ERROR_INVALID_PARAMETER);
            // Copies the driver's result into info->Result for the property-sheet caller.
            info->Result = static_cast<ULONG_PTR>(result->Result);
            return S_OK;
        }
        default:
            // An unknown reason fails without setting a last error.
            return E_FAIL;
    }
}

// The services this plug-in declines.
HRESULT KQ_STDCALL devMode(IPrintOemUI*, DWORD, OEMDMPARAM*) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL commonUiProp(IPrintOemUI*, DWORD, OEMCUIPPARAM*) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL documentPropertySheets(IPrintOemUI*, PROPSHEETUI_INFO*, LPARAM) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL devQueryPrintEx(IPrintOemUI*, OEMUIOBJ*, DEVQUERYPRINT_INFO*, DEVMODEW*, PVOID) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL deviceCapabilities(IPrintOemUI*, OEMUIOBJ*, HANDLE, PWSTR, WORD, PVOID, DEVMODEW*, PVOID,
                                      DWORD, DWORD*) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL upgradePrinter(IPrintOemUI*, DWORD, PBYTE) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL printerEvent(IPrintOemUI*, PWSTR, INT, DWORD, LPARAM) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL driverEvent(IPrintOemUI*, DWORD, DWORD, PBYTE, LPARAM) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL queryColorProfile(IPrintOemUI*, HANDLE, OEMUIOBJ*, DEVMODEW*, PVOID, ULONG, PVOID, ULONG*,
                                     FLONG*) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL fontInstallerDlgProc(IPrintOemUI*, HWND, UINT, WPARAM, LPARAM) {
    return E_NOTIMPL;
}
HRESULT KQ_STDCALL updateExternalFonts(IPrintOemUI*, HANDLE, HANDLE, PWSTR) {
    return E_NOTIMPL;
}

// The entries must follow IPrintOemUIVtbl's field order, since the driver calls by slot and
// aggregate initialization fills the slots by position.
constexpr IPrintOemUIVtbl kVtbl{
    queryInterface,
    addRef,
    release,
    getInfo,
    devMode,
    publishDriverInterface,
    commonUiProp,
    documentPropertySheets,
    devicePropertySheets,
    devQueryPrintEx,
    deviceCapabilities,
    upgradePrinter,
    printerEvent,
    driverEvent,
    queryColorProfile,
    fontInstallerDlgProc,
    updateExternalFonts,
};

}  // namespace

IPrintOemUI* createPluginObject() {
    // nothrow returns nullptr when memory runs out, so no exception crosses the C interface; the
    // constructor, and with it objectCreated, runs only after allocation succeeds.
    return new (std::nothrow) PluginObject(&kVtbl);
}

}  // namespace kq::driverui
