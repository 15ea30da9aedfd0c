// The in-process server side of the plug-in: DllGetClassObject, the class
// factory, server locks and DllCanUnloadNow.

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>
#include <vector>

#include "plugin_fixture.h"

namespace kq::driverui::test {
namespace {

// A CLSID other than CLSID_OEMUI, used to check that only the plug-in class is served.
constexpr CLSID kOtherClass{0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xED}};

using DriverUiServerTest = PluginTest;

// A null out pointer fails with E_INVALIDARG, not E_POINTER.
TEST_F(DriverUiServerTest, ClassObjectNeedsAnOutPointer) {
    EXPECT_EQ(library().getClassObject(&CLSID_OEMUI, &IID_IClassFactory, nullptr), E_INVALIDARG);
}

TEST_F(DriverUiServerTest, OnlyThePluginClassIsAvailable) {
    // Presetting the slot proves a refused class writes nullptr into it.
    void* out = kUntouched;
    EXPECT_EQ(library().getClassObject(&kOtherClass, &IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    // The interface id in the class slot is no class either.
    out = kUntouched;
    EXPECT_EQ(library().getClassObject(&IID_IPrintOemUI, &IID_IClassFactory, &out),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
}

// One interface asked of DllGetClassObject and the HRESULT expected; name labels the case in
// messages and in the test name.
struct InterfaceCase {
    const char* name;
    const IID* iid;
    HRESULT expected;
    friend void PrintTo(const InterfaceCase& c, std::ostream* os) { *os << c.name; }
};

class DriverUiClassObjectInterfaces : public PluginTest,
                                      public ::testing::WithParamInterface<InterfaceCase> {};

// For a refused interface the out slot must hold nullptr; for an accepted one the factory must
// come back holding one reference.
TEST_P(DriverUiClassObjectInterfaces, FactoryHandsOutOnlyItsOwnInterfaces) {
    const auto& c = GetParam();
    void* out = kUntouched;
    ASSERT_EQ(library().getClassObject(&CLSID_OEMUI, c.iid, &out), c.expected);
    if (c.expected != S_OK) {
        EXPECT_EQ(out, nullptr);
        return;
    }
    // The caller holds the only reference: the creation one was given back.
    auto* factory = static_cast<IClassFactory*>(out);
    ASSERT_NE(factory, nullptr);
    // 2 after AddRef means the call handed over exactly one reference; the two releases bring it
    // back to 1 and then 0.
    EXPECT_EQ(factory->lpVtbl->AddRef(factory), 2U);
    EXPECT_EQ(factory->lpVtbl->Release(factory), 1U);
    EXPECT_EQ(factory->lpVtbl->Release(factory), 0U);
}

// IPrintOemUI is refused here: the class object offers only the factory interfaces, and the
// plug-in itself comes from CreateInstance.
INSTANTIATE_TEST_SUITE_P(Interfaces, DriverUiClassObjectInterfaces,
                         ::testing::Values(InterfaceCase{"IUnknown", &IID_IUnknown, S_OK},
                                           InterfaceCase{"IClassFactory", &IID_IClassFactory, S_OK},
                                           InterfaceCase{"IPrintOemUI", &IID_IPrintOemUI, E_NOINTERFACE},
                                           InterfaceCase{"NoInterface", nullptr, E_NOINTERFACE}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DriverUiServerTest, FactoryQueryInterfaceCountsReferences) {
    // library().factory() gives a factory holding one reference, which the two releases at the end
    // account for.
    IClassFactory* factory = library().factory();
    ASSERT_NE(factory, nullptr);

    void* asUnknown = nullptr;
    ASSERT_EQ(factory->lpVtbl->QueryInterface(factory, &IID_IUnknown, &asUnknown), S_OK);
    // IUnknown comes back as the same pointer and adds a reference.
    EXPECT_EQ(asUnknown, factory);
    void* other = kUntouched;
    EXPECT_EQ(factory->lpVtbl->QueryInterface(factory, &IID_IPrintOemDriverUI, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // A null out pointer is E_POINTER, as on the plug-in object.
    EXPECT_EQ(factory->lpVtbl->QueryInterface(factory, &IID_IUnknown, nullptr), E_POINTER);

    // Two references: the first and the one QueryInterface gave out.
    EXPECT_EQ(factory->lpVtbl->Release(factory), 1U);
    EXPECT_EQ(factory->lpVtbl->Release(factory), 0U);
}

TEST_F(DriverUiServerTest, CreateInstanceRefusals) {
    IClassFactory* factory = library().factory();
    ASSERT_NE(factory, nullptr);
    test::CountingDriver outer;  // any object will do as an outer one
    void* out = kUntouched;

    // A null out pointer fails with E_INVALIDARG before any other check.
    EXPECT_EQ(factory->lpVtbl->CreateInstance(factory, nullptr, &IID_IPrintOemUI, nullptr), E_INVALIDARG);
    // Any non-null outer object is refused with CLASS_E_NOAGGREGATION and out is set to nullptr.
    EXPECT_EQ(factory->lpVtbl->CreateInstance(factory, outer.unknown(), &IID_IPrintOemUI, &out),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    // The outer object is not left with an extra reference.
    EXPECT_EQ(outer.references(), 1U);

    // A refused interface leaves no plug-in object behind.
    out = kUntouched;
    EXPECT_EQ(factory->lpVtbl->CreateInstance(factory, nullptr, &IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // S_OK from canUnloadNow shows that the object made for the refused interface did not survive
    // the call.
    EXPECT_EQ(library().canUnloadNow(), S_OK);

    // Gives back the one reference library().factory() handed out.
    factory->lpVtbl->Release(factory);
}

TEST_F(DriverUiServerTest, ObjectsKeepTheLibraryLoadedUntilTheLastRelease) {
    IClassFactory* factory = library().factory();
    ASSERT_NE(factory, nullptr);
    // A factory alone does not hold the library; a caller locks the server for that.
    EXPECT_EQ(library().canUnloadNow(), S_OK);

    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(factory->lpVtbl->CreateInstance(factory, nullptr, &IID_IPrintOemUI, &first), S_OK);
    ASSERT_EQ(factory->lpVtbl->CreateInstance(factory, nullptr, &IID_IUnknown, &second), S_OK);
    // The factory is released before the objects, so any later S_FALSE comes from the plug-in
    // objects alone.
    factory->lpVtbl->Release(factory);
    // Each CreateInstance makes its own object, even when both come from one factory.
    ASSERT_NE(first, second);
    EXPECT_EQ(library().canUnloadNow(), S_FALSE);

    auto* a = static_cast<IPrintOemUI*>(first);
    auto* b = static_cast<IPrintOemUI*>(second);
    // Each object holds a single reference, so one Release ends it; the library stays loaded until
    // the second one is gone.
    EXPECT_EQ(a->lpVtbl->Release(a), 0U);
    EXPECT_EQ(library().canUnloadNow(), S_FALSE);
    EXPECT_EQ(b->lpVtbl->Release(b), 0U);
    EXPECT_EQ(library().canUnloadNow(), S_OK);
}

TEST_F(DriverUiServerTest, LockServerCountsLocks) {
    IClassFactory* factory = library().factory();
    ASSERT_NE(factory, nullptr);

    EXPECT_EQ(factory->lpVtbl->LockServer(factory, TRUE), S_OK);
    EXPECT_EQ(library().canUnloadNow(), S_FALSE);
    // Any non-zero flag locks.
    EXPECT_EQ(factory->lpVtbl->LockServer(factory, 7), S_OK);
    EXPECT_EQ(factory->lpVtbl->LockServer(factory, FALSE), S_OK);
    EXPECT_EQ(library().canUnloadNow(), S_FALSE);
    // The second FALSE takes the lock count to zero and unloading is allowed again.
    EXPECT_EQ(factory->lpVtbl->LockServer(factory, FALSE), S_OK);
    EXPECT_EQ(library().canUnloadNow(), S_OK);

    // The lock outlives the factory that set it.
    factory->lpVtbl->LockServer(factory, TRUE);
    factory->lpVtbl->Release(factory);
    EXPECT_EQ(library().canUnloadNow(), S_FALSE);
    // A new factory is fetched only to undo the lock; its release leaves no factory behind.
    factory = library().factory();
    ASSERT_NE(factory, nullptr);
    factory->lpVtbl->LockServer(factory, FALSE);
    factory->lpVtbl->Release(factory);
}

// Counts change from many threads at once; a lost update shows as an object
// that never dies or dies twice (ASan), or a count that is off at the end.
TEST_F(DriverUiServerTest, CountsHoldUnderConcurrentCalls) {
    // shared and factory each start with one reference; the threads only add and take back their
    // own, so each must be back at 1 after join.
    IPrintOemUI* shared = library().createPlugin();
    IClassFactory* factory = library().factory();
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(factory, nullptr);
    constexpr int kThreads = 4;
    // 4 threads of 20000 rounds make 80000 rounds of paired calls on the shared counts.
    constexpr int kRounds = 20000;
    // Atomic because worker threads count failures at the same time.
    std::atomic<int> failures{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each round balances itself: AddRef with Release, a lock with an unlock, and a create
        // with a release.
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                shared->lpVtbl->AddRef(shared);
                factory->lpVtbl->LockServer(factory, TRUE);
                void* object = nullptr;
                if (factory->lpVtbl->CreateInstance(factory, nullptr, &IID_IPrintOemUI, &object) != S_OK)
                    ++failures;
                auto* plugin = static_cast<IPrintOemUI*>(object);
                if (plugin != nullptr) plugin->lpVtbl->Release(plugin);
                factory->lpVtbl->LockServer(factory, FALSE);
                shared->lpVtbl->Release(shared);
            }
        });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(library().canUnloadNow(), S_FALSE);  // `shared` is still alive
    // Both final releases must return 0, so no update to either count was lost.
    EXPECT_EQ(factory->lpVtbl->Release(factory), 0U);
    EXPECT_EQ(shared->lpVtbl->Release(shared), 0U);
}

}  // namespace
}  // namespace kq::driverui::test
