#pragma once
// A stand-in for the core driver's object, shared by the Linux tests and the
// Windows test host. Like a real COM object it has two interfaces at two
// addresses (IUnknown, handed to PublishDriverInterface, and the
// IPrintOemDriverUI the plug-in asks for) and one reference count, so a test
// sees exactly how many references the plug-in takes and gives back.

#include "driverui/oem_abi.h"

namespace kq::driverui::test {

class CountingDriver {
public:
    explicit CountingDriver(bool offersDriverUi = true) : offersDriverUi_(offersDriverUi) {}
    CountingDriver(const CountingDriver&) = delete;
    CountingDriver& operator=(const CountingDriver&) = delete;

    IUnknown* unknown() { return &unknown_; }
    IPrintOemDriverUI* driverUi() { return &driverUi_; }
    ULONG references() const { return refs_; }
    int driverUiRequests() const { return driverUiRequests_; }

private:
    struct UnknownPart : IUnknown {
        CountingDriver* owner;
    };
    struct DriverUiPart : IPrintOemDriverUI {
        CountingDriver* owner;
    };

    HRESULT query(const IID* riid, void** ppv) {
        *ppv = nullptr;
        if (*riid == IID_IUnknown) *ppv = &unknown_;
        if (*riid == IID_IPrintOemDriverUI) {
            ++driverUiRequests_;
            if (offersDriverUi_) *ppv = &driverUi_;
        }
        if (*ppv == nullptr) return E_NOINTERFACE;
        ++refs_;
        return S_OK;
    }

    static HRESULT KQ_STDCALL unknownQuery(IUnknown* self, const IID* riid, void** ppv) {
        return static_cast<UnknownPart*>(self)->owner->query(riid, ppv);
    }
    static ULONG KQ_STDCALL unknownAddRef(IUnknown* self) {
        return ++static_cast<UnknownPart*>(self)->owner->refs_;
    }
    static ULONG KQ_STDCALL unknownRelease(IUnknown* self) {
        return --static_cast<UnknownPart*>(self)->owner->refs_;
    }
    static HRESULT KQ_STDCALL driverUiQuery(IPrintOemDriverUI* self, const IID* riid, void** ppv) {
        return static_cast<DriverUiPart*>(self)->owner->query(riid, ppv);
    }
    static ULONG KQ_STDCALL driverUiAddRef(IPrintOemDriverUI* self) {
        return ++static_cast<DriverUiPart*>(self)->owner->refs_;
    }
    static ULONG KQ_STDCALL driverUiRelease(IPrintOemDriverUI* self) {
        return --static_cast<DriverUiPart*>(self)->owner->refs_;
    }

    static constexpr IUnknownVtbl kUnknownVtbl{unknownQuery, unknownAddRef, unknownRelease};
    static constexpr IPrintOemDriverUIVtbl kDriverUiVtbl{driverUiQuery, driverUiAddRef, driverUiRelease};

    bool offersDriverUi_;
    int driverUiRequests_ = 0;
    ULONG refs_ = 1;  // the test's own
    UnknownPart unknown_{{&kUnknownVtbl}, this};
    DriverUiPart driverUi_{{&kDriverUiVtbl}, this};
};

}  // namespace kq::driverui::test
