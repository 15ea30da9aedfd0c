#pragma once
// The binary interface between the core printer driver and its UI plug-in:
// the COM basics and the printer-driver plug-in structures, written from
// their published layouts. Every type keeps its Windows size on every
// platform (WCHAR is 16 bits, LONG/ULONG/DWORD/HRESULT are 32 bits, handles,
// pointers and LPARAM are pointer-sized), so this one header describes the
// real layout on Windows and an identical one on Linux. Interfaces are plain
// structs whose first member points at a table of function pointers, exactly
// as COM lays them out; the static_asserts at the end pin sizes and offsets.
//
// Nothing here includes a platform header, so the plug-in can be built and
// exercised without Windows.

#include <cstddef>
#include <cstdint>

// COM methods use the standard calling convention. On Windows x64 that is the
// one convention there is (the compiler accepts and ignores the keyword).
#if defined(_WIN32)
#define KQ_STDCALL __stdcall
#else
#define KQ_STDCALL
#endif

namespace kq::driverui {

// ---- Base types -------------------------------------------------------------

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using FLONG = ULONG;
using INT = std::int32_t;
using UINT = std::uint32_t;
using BOOL = std::int32_t;
using WCHAR = char16_t;
using HRESULT = LONG;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using LPARAM = LONG_PTR;
using WPARAM = UINT_PTR;
using LRESULT = LONG_PTR;
using HANDLE = void*;
using PVOID = void*;
using PBYTE = BYTE*;
using PDWORD = DWORD*;
using PWSTR = WCHAR*;

struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HICON__;
using HICON = HICON__*;

// Structures the plug-in receives but never looks into.
struct OEMDMPARAM;
struct OEMCUIPPARAM;
struct OEMUIOBJ;
struct DEVQUERYPRINT_INFO;
struct DEVMODEW;

// ---- Status codes ------------------------------------------------------------

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001U);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002U);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003U);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005U);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110U);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111U);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000EU);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057U);

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// Thread last-error values.
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// ---- GUID -------------------------------------------------------------------

struct GUID {
    ULONG Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    BYTE Data4[8];

    // Identifiers are compared as whole 16-byte values.
    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;

// The UI plug-in class the core driver asks for (CLSID_OEMUI).
inline constexpr CLSID CLSID_OEMUI{
    0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
inline constexpr IID IID_IPrintOemUI{
    0xC6A7A9D0, 0x774C, 0x11D1, {0x94, 0x7F, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};
inline constexpr IID IID_IPrintOemDriverUI{
    0x92B05D50, 0x78BC, 0x11D1, {0x94, 0x80, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};
inline constexpr IID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// ---- IUnknown -----------------------------------------------------------------
// REFIID is a reference in C++ and a pointer in C; both pass the address.

struct IUnknown;
struct IUnknownVtbl {
    HRESULT(KQ_STDCALL* QueryInterface)(IUnknown* self, const IID* riid, void** ppv);
    ULONG(KQ_STDCALL* AddRef)(IUnknown* self);
    ULONG(KQ_STDCALL* Release)(IUnknown* self);
};
struct IUnknown {
    const IUnknownVtbl* lpVtbl;
};

// ---- IClassFactory ------------------------------------------------------------

struct IClassFactory;
struct IClassFactoryVtbl {
    HRESULT(KQ_STDCALL* QueryInterface)(IClassFactory* self, const IID* riid, void** ppv);
    ULONG(KQ_STDCALL* AddRef)(IClassFactory* self);
    ULONG(KQ_STDCALL* Release)(IClassFactory* self);
    HRESULT(KQ_STDCALL* CreateInstance)(IClassFactory* self, IUnknown* outer, const IID* riid, void** ppv);
    HRESULT(KQ_STDCALL* LockServer)(IClassFactory* self, BOOL lock);
};
struct IClassFactory {
    const IClassFactoryVtbl* lpVtbl;
};

// ---- IPrintOemDriverUI -----------------------------------------------------------
// The core driver's services to the plug-in. Only the IUnknown slots are
// spelled out: the plug-in holds a reference and never calls the rest.

struct IPrintOemDriverUI;
struct IPrintOemDriverUIVtbl {
    HRESULT(KQ_STDCALL* QueryInterface)(IPrintOemDriverUI* self, const IID* riid, void** ppv);
    ULONG(KQ_STDCALL* AddRef)(IPrintOemDriverUI* self);
    ULONG(KQ_STDCALL* Release)(IPrintOemDriverUI* self);
    // The driver's own services follow here.
};
struct IPrintOemDriverUI {
    const IPrintOemDriverUIVtbl* lpVtbl;
};

// ---- Property-sheet structures --------------------------------------------------

using PFNCOMPROPSHEET = LONG_PTR(KQ_STDCALL*)(HANDLE hComPropSheet, UINT function, LPARAM lParam1,
                                              LPARAM lParam2);

inline constexpr WORD PROPSHEETUI_INFO_VERSION = 0x0100;

inline constexpr WORD PROPSHEETUI_REASON_INIT = 0;
inline constexpr WORD PROPSHEETUI_REASON_GET_INFO_HEADER = 1;
inline constexpr WORD PROPSHEETUI_REASON_DESTROY = 2;
inline constexpr WORD PROPSHEETUI_REASON_SET_RESULT = 3;

struct PROPSHEETUI_INFO {
    WORD cbSize;
    WORD Version;
    WORD Flags;
    WORD Reason;
    HANDLE hComPropSheet;
    PFNCOMPROPSHEET pfnComPropSheet;
    LPARAM lParamInit;
    ULONG_PTR UserData;
    ULONG_PTR Result;
};

struct PROPSHEETUI_INFO_HEADER {
    WORD cbSize;
    WORD Flags;
    PWSTR pTitle;
    HWND hWndParent;
    HINSTANCE hInst;
    union {
        HICON hIcon;
        ULONG_PTR IconID;
    };
};

struct SETRESULT_INFO {
    WORD cbSize;
    WORD wReserved;
    HANDLE hSetResult;
    LRESULT Result;
};

// What lParamInit points to for a plug-in's property sheets.
struct OEMUIPSPARAM {
    DWORD cbSize;
    OEMUIOBJ* poemuiobj;
    HANDLE hPrinter;
    PWSTR pPrinterName;
    HANDLE hModule;
    HANDLE hOEMHeap;
    DEVMODEW* pPublicDM;
    PVOID pOEMDM;
    PVOID pOEMUserData;
    DWORD dwFlags;
    PVOID pOemEntry;
};

// ---- IPrintOemUI --------------------------------------------------------------------

inline constexpr DWORD OEMGI_GETSIGNATURE = 1;
inline constexpr DWORD OEMGI_GETINTERFACEVERSION = 2;
inline constexpr DWORD OEMGI_GETVERSION = 3;
inline constexpr DWORD PRINTER_OEMINTF_VERSION = 0x00010000;

struct IPrintOemUI;
// Slot order: IUnknown, then the two common plug-in methods (GetInfo,
// DevMode), then the UI plug-in's own.
struct IPrintOemUIVtbl {
    HRESULT(KQ_STDCALL* QueryInterface)(IPrintOemUI* self, const IID* riid, void** ppv);
    ULONG(KQ_STDCALL* AddRef)(IPrintOemUI* self);
    ULONG(KQ_STDCALL* Release)(IPrintOemUI* self);
    HRESULT(KQ_STDCALL* GetInfo)(IPrintOemUI* self, DWORD mode, PVOID buffer, DWORD size, PDWORD needed);
    HRESULT(KQ_STDCALL* DevMode)(IPrintOemUI* self, DWORD mode, OEMDMPARAM* param);
    HRESULT(KQ_STDCALL* PublishDriverInterface)(IPrintOemUI* self, IUnknown* driver);
    HRESULT(KQ_STDCALL* CommonUIProp)(IPrintOemUI* self, DWORD mode, OEMCUIPPARAM* param);
    HRESULT(KQ_STDCALL* DocumentPropertySheets)(IPrintOemUI* self, PROPSHEETUI_INFO* info, LPARAM lParam);
    HRESULT(KQ_STDCALL* DevicePropertySheets)(IPrintOemUI* self, PROPSHEETUI_INFO* info, LPARAM lParam);
    HRESULT(KQ_STDCALL* DevQueryPrintEx)
    (IPrintOemUI* self, OEMUIOBJ* uiObj, DEVQUERYPRINT_INFO* info, DEVMODEW* publicDm, PVOID oemDm);
    HRESULT(KQ_STDCALL* DeviceCapabilities)
    (IPrintOemUI* self, OEMUIOBJ* uiObj, HANDLE printer, PWSTR deviceName, WORD capability, PVOID output,
     DEVMODEW* publicDm, PVOID oemDm, DWORD old, DWORD* result);
    HRESULT(KQ_STDCALL* UpgradePrinter)(IPrintOemUI* self, DWORD level, PBYTE upgradeInfo);
    HRESULT(KQ_STDCALL* PrinterEvent)
    (IPrintOemUI* self, PWSTR printerName, INT driverEvent, DWORD flags, LPARAM lParam);
    HRESULT(KQ_STDCALL* DriverEvent)
    (IPrintOemUI* self, DWORD driverEvent, DWORD level, PBYTE driverInfo, LPARAM lParam);
    HRESULT(KQ_STDCALL* QueryColorProfile)
    (IPrintOemUI* self, HANDLE printer, OEMUIOBJ* uiObj, DEVMODEW* publicDm, PVOID oemDm, ULONG queryMode,
     PVOID profileData, ULONG* profileDataSize, FLONG* profileFlags);
    HRESULT(KQ_STDCALL* FontInstallerDlgProc)
    (IPrintOemUI* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HRESULT(KQ_STDCALL* UpdateExternalFonts)
    (IPrintOemUI* self, HANDLE printer, HANDLE heap, PWSTR cartridges);
};
struct IPrintOemUI {
    const IPrintOemUIVtbl* lpVtbl;
};

// ---- Layout checks ---------------------------------------------------------------------

inline constexpr std::size_t kPtr = sizeof(void*);

static_assert(sizeof(WCHAR) == 2 && sizeof(WORD) == 2);
static_assert(sizeof(LONG) == 4 && sizeof(ULONG) == 4 && sizeof(DWORD) == 4 && sizeof(HRESULT) == 4);
static_assert(sizeof(BOOL) == 4 && sizeof(INT) == 4 && sizeof(UINT) == 4);
static_assert(sizeof(LPARAM) == kPtr && sizeof(WPARAM) == kPtr && sizeof(ULONG_PTR) == kPtr);
static_assert(sizeof(HANDLE) == kPtr && sizeof(PFNCOMPROPSHEET) == kPtr);

static_assert(sizeof(GUID) == 16);
static_assert(offsetof(GUID, Data2) == 4 && offsetof(GUID, Data3) == 6 && offsetof(GUID, Data4) == 8);

static_assert(sizeof(IUnknownVtbl) == 3 * kPtr);
static_assert(sizeof(IClassFactoryVtbl) == 5 * kPtr);
static_assert(offsetof(IClassFactoryVtbl, CreateInstance) == 3 * kPtr);
static_assert(offsetof(IClassFactoryVtbl, LockServer) == 4 * kPtr);
static_assert(sizeof(IPrintOemUIVtbl) == 17 * kPtr);
static_assert(offsetof(IPrintOemUIVtbl, GetInfo) == 3 * kPtr);
static_assert(offsetof(IPrintOemUIVtbl, DevMode) == 4 * kPtr);
static_assert(offsetof(IPrintOemUIVtbl, PublishDriverInterface) == 5 * kPtr);
static_assert(offsetof(IPrintOemUIVtbl, DevicePropertySheets) == 8 * kPtr);
static_assert(offsetof(IPrintOemUIVtbl, UpdateExternalFonts) == 16 * kPtr);

static_assert(offsetof(PROPSHEETUI_INFO, Version) == 2 && offsetof(PROPSHEETUI_INFO, Reason) == 6);
static_assert(offsetof(PROPSHEETUI_INFO, hComPropSheet) == 8);
static_assert(offsetof(PROPSHEETUI_INFO, pfnComPropSheet) == 8 + kPtr);
static_assert(offsetof(PROPSHEETUI_INFO, lParamInit) == 8 + 2 * kPtr);
static_assert(offsetof(PROPSHEETUI_INFO, UserData) == 8 + 3 * kPtr);
static_assert(offsetof(PROPSHEETUI_INFO, Result) == 8 + 4 * kPtr);
static_assert(sizeof(PROPSHEETUI_INFO) == 8 + 5 * kPtr);

static_assert(offsetof(PROPSHEETUI_INFO_HEADER, pTitle) == kPtr);
static_assert(offsetof(PROPSHEETUI_INFO_HEADER, hInst) == 3 * kPtr);
static_assert(offsetof(PROPSHEETUI_INFO_HEADER, IconID) == 4 * kPtr);
static_assert(sizeof(PROPSHEETUI_INFO_HEADER) == 5 * kPtr);

static_assert(offsetof(SETRESULT_INFO, hSetResult) == kPtr);
static_assert(offsetof(SETRESULT_INFO, Result) == 2 * kPtr);
static_assert(sizeof(SETRESULT_INFO) == 3 * kPtr);

static_assert(offsetof(OEMUIPSPARAM, poemuiobj) == kPtr);
static_assert(offsetof(OEMUIPSPARAM, hOEMHeap) == 5 * kPtr);
static_assert(offsetof(OEMUIPSPARAM, dwFlags) == 9 * kPtr);
static_assert(offsetof(OEMUIPSPARAM, pOemEntry) == 10 * kPtr);
static_assert(sizeof(OEMUIPSPARAM) == 11 * kPtr);

}  // namespace kq::driverui
