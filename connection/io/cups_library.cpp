/*
 * Loads the print server's client library with dlopen on first request and resolves each needed
 * call into a CupsLibrary of function pointers. The result, a library or the reason it could not
 * be loaded, is cached in a function-local static. Later requests get the same result, and a
 * failed load is never retried. connectToServer and the HttpConnection deleter call through these
 * pointers via cups().
 */
#include "connection/io/cups_library.h"

#include <dlfcn.h>

namespace kq {
namespace {

constexpr const char* kSoname = "libcups.so.2";

// dlerror() can return null, and then a fixed text is used.
std::string dlReason() {
    const char* text = ::dlerror();
    return text != nullptr ? text : "unknown error";
}

// Only the first missing name is recorded, so the error names one symbol; the lookups after it
// still run.
template <typename Function>
void resolve(void* handle, const char* name, Function& into, std::string& missing) {
    // The void* from dlsym is cast to the exact pointer type declared from the library header.
    into = reinterpret_cast<Function>(::dlsym(handle, name));
    if (into == nullptr && missing.empty()) missing = name;
}

std::expected<CupsLibrary, std::string> load() {
    // Never closed: the library keeps per-thread state and atexit handlers.
    void* handle = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::unexpected(std::string{kSoname} + " cannot be loaded: " + dlReason());
    // Value-initialisation starts every pointer as null, which resolve() relies on to detect a
    // missing symbol.
    CupsLibrary lib{};
    std::string missing;
    resolve(handle, "cupsCancelJob2", lib.cancelJob2, missing);
    resolve(handle, "cupsCreateJob", lib.createJob, missing);
    resolve(handle, "cupsDoRequest", lib.doRequest, missing);
    resolve(handle, "cupsEncryption", lib.encryption, missing);
    resolve(handle, "cupsFinishDocument", lib.finishDocument, missing);
    resolve(handle, "cupsFreeDests", lib.freeDests, missing);
    resolve(handle, "cupsGetDests2", lib.getDests2, missing);
    resolve(handle, "cupsGetFd", lib.getFd, missing);
    resolve(handle, "cupsGetNamedDest", lib.getNamedDest, missing);
    resolve(handle, "cupsGetOption", lib.getOption, missing);
    resolve(handle, "cupsLastError", lib.lastError, missing);
    resolve(handle, "cupsLastErrorString", lib.lastErrorString, missing);
    resolve(handle, "cupsServer", lib.server, missing);
    resolve(handle, "cupsStartDocument", lib.startDocument, missing);
    resolve(handle, "cupsUser", lib.user, missing);
    resolve(handle, "cupsWriteRequestData", lib.writeRequestData, missing);
    resolve(handle, "httpAssembleURI", lib.assembleURI, missing);
    resolve(handle, "httpClose", lib.close, missing);
    resolve(handle, "httpConnect2", lib.connect2, missing);
    resolve(handle, "httpError", lib.error, missing);
    resolve(handle, "httpSetTimeout", lib.setTimeout, missing);
    resolve(handle, "httpStatus", lib.status, missing);
    resolve(handle, "httpWrite2", lib.write2, missing);
    resolve(handle, "ippAddString", lib.addString, missing);
    resolve(handle, "ippDelete", lib.deleteIpp, missing);
    resolve(handle, "ippErrorString", lib.errorString, missing);
    resolve(handle, "ippFindAttribute", lib.findAttribute, missing);
    resolve(handle, "ippGetString", lib.getString, missing);
    resolve(handle, "ippNewRequest", lib.newRequest, missing);
    resolve(handle, "ippPort", lib.port, missing);
    // A library too old to have every call is as good as none.
    if (!missing.empty())
        return std::unexpected(std::string{kSoname} + " cannot be loaded: it has no " + missing);
    return lib;
}

}  // namespace

// Requires a successful cupsLibrary(); otherwise cups() dereferences an error. The arguments are
// the configured server and port, any address family, the configured encryption, blocking mode,
// the connect limit in ms, and no cancel flag.
HttpConnection connectToServer(int connectLimitMs) {
    const CupsLibrary& lib = cups();
    return HttpConnection{lib.connect2(lib.server(), lib.port(), nullptr, AF_UNSPEC, lib.encryption(), 1,
                                       connectLimitMs, nullptr)};
}

// A failed load is cached too, so every later call returns the same error.
const std::expected<CupsLibrary, std::string>& cupsLibrary() {
    // A function-local static is initialised exactly once, even when two
    // threads (the queue list loader and a send) ask at the same time.
    static const std::expected<CupsLibrary, std::string> library = load();
    return library;
}

}  // namespace kq
