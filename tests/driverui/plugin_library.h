#pragma once
// Loads the built plug-in library with dlopen, the way a host does, and
// offers its two entry points plus small helpers for the COM calls the tests
// repeat. Tests reach the plug-in only through these and the vtables.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "driverui/oem_abi.h"

namespace kq::driverui::test {

using DllGetClassObjectFunction = HRESULT (*)(const CLSID*, const IID*, void**);
using DllCanUnloadNowFunction = HRESULT (*)();

class PluginLibrary {
public:
    PluginLibrary() {
        handle_ = dlopen(KQ_DRIVERUI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) return;
        getClassObject_ = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle_, "DllGetClassObject"));
        canUnloadNow_ = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle_, "DllCanUnloadNow"));
    }
    ~PluginLibrary() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool loaded() const { return getClassObject_ != nullptr && canUnloadNow_ != nullptr; }

    HRESULT getClassObject(const CLSID* clsid, const IID* iid, void** out) const {
        return getClassObject_(clsid, iid, out);
    }
    HRESULT canUnloadNow() const { return canUnloadNow_(); }

    // The class factory, or nullptr (with a test failure) when it is refused.
    IClassFactory* factory() const {
        void* out = nullptr;
        EXPECT_EQ(getClassObject(&CLSID_OEMUI, &IID_IClassFactory, &out), S_OK);
        return static_cast<IClassFactory*>(out);
    }

    // A new plug-in object holding one reference, or nullptr (with a test failure).
    IPrintOemUI* createPlugin() const {
        IClassFactory* f = factory();
        if (f == nullptr) return nullptr;
        void* out = nullptr;
        EXPECT_EQ(f->lpVtbl->CreateInstance(f, nullptr, &IID_IPrintOemUI, &out), S_OK);
        f->lpVtbl->Release(f);
        return static_cast<IPrintOemUI*>(out);
    }

private:
    void* handle_ = nullptr;
    DllGetClassObjectFunction getClassObject_ = nullptr;
    DllCanUnloadNowFunction canUnloadNow_ = nullptr;
};

}  // namespace kq::driverui::test
