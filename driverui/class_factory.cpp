/*
 * Implements the class factory as a C-style COM object: a struct whose first member points at a
 * constant function table, with an atomic reference count beside it. Each table entry casts the
 * interface pointer back to ClassFactory. CreateInstance makes a plug-in object and hands out the
 * requested interface, and LockServer forwards to the server's lock count.
 */
#include "driverui/class_factory.h"

#include <atomic>
#include <new>

#include "driverui/plugin_object.h"
#include "driverui/server_state.h"

namespace kq::driverui {
namespace {

struct ClassFactory : IClassFactory {
    explicit ClassFactory(const IClassFactoryVtbl* vtbl) : IClassFactory{vtbl} {}
    // Starts at 1: the creator owns the first reference and must release it.
    std::atomic<ULONG> refs{1};
};

ClassFactory* self(IClassFactory* factory) {
    return static_cast<ClassFactory*>(factory);
}

HRESULT KQ_STDCALL queryInterface(IClassFactory* factory, const IID* riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    // A null riid is answered like an unknown interface, with E_NOINTERFACE and a null *ppv.
    if (riid != nullptr && (*riid == IID_IUnknown || *riid == IID_IClassFactory)) {
        factory->lpVtbl->AddRef(factory);
        *ppv = factory;
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG KQ_STDCALL addRef(IClassFactory* factory) {
    return self(factory)->refs.fetch_add(1) + 1;
}

ULONG KQ_STDCALL release(IClassFactory* factory) {
    const ULONG remaining = self(factory)->refs.fetch_sub(1) - 1;
    // The last Release frees the factory, so the pointer must not be used after it.
    if (remaining == 0) delete self(factory);
    return remaining;
}

HRESULT KQ_STDCALL createInstance(IClassFactory* /*factory*/, IUnknown* outer, const IID* riid, void** ppv) {
    if (ppv == nullptr) return E_INVALIDARG;
    *ppv = nullptr;
    // Aggregation is not supported.
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    IPrintOemUI* object = createPluginObject();
    if (object == nullptr) return E_OUTOFMEMORY;
    // The caller's reference comes from QueryInterface; a refused interface
    // leaves the creation reference as the last one, and the object goes.
    const HRESULT hr = object->lpVtbl->QueryInterface(object, riid, ppv);
    object->lpVtbl->Release(object);
    return hr;
}

HRESULT KQ_STDCALL lockServer(IClassFactory* /*factory*/, BOOL lock) {
    if (lock != FALSE) {
        server::lock();
    } else {
        server::unlock();
    }
    return S_OK;
}

constexpr IClassFactoryVtbl kVtbl{queryInterface, addRef, release, createInstance, lockServer};

}  // namespace

IClassFactory* createClassFactory() {
    return new (std::nothrow) ClassFactory(&kVtbl);
}

}  // namespace kq::driverui
