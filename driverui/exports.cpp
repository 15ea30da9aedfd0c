// The library's only two exports, the entry points of a COM in-process
// server. Everything else in the library is hidden.

#include "driverui/class_factory.h"
#include "driverui/oem_abi.h"
#include "driverui/server_state.h"

#if defined(_WIN32)
#define KQ_EXPORT __declspec(dllexport)
#else
#define KQ_EXPORT __attribute__((visibility("default")))
#endif

using kq::driverui::CLSID;
using kq::driverui::HRESULT;
using kq::driverui::IID;

extern "C" KQ_EXPORT HRESULT KQ_STDCALL DllGetClassObject(const CLSID* rclsid, const IID* riid, void** ppv) {
    using namespace kq::driverui;
    if (ppv == nullptr) return E_INVALIDARG;
    *ppv = nullptr;
    if (rclsid == nullptr || *rclsid != CLSID_OEMUI) return CLASS_E_CLASSNOTAVAILABLE;
    IClassFactory* factory = createClassFactory();
    if (factory == nullptr) return E_OUTOFMEMORY;
    const HRESULT hr = factory->lpVtbl->QueryInterface(factory, riid, ppv);
    factory->lpVtbl->Release(factory);
    return hr;
}

extern "C" KQ_EXPORT HRESULT KQ_STDCALL DllCanUnloadNow() {
    return kq::driverui::server::canUnloadNow();
}
