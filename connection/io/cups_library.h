#pragma once
// The print server's client library, opened on first use rather than linked:
// it and what it pulls in (TLS, Kerberos, ...) would otherwise cost every
// start of every program, though only spooler queues need it. The header
// still gives the types, so every call is checked as if linked.

#include <cups/cups.h>

#include <expected>
#include <memory>
#include <string>

namespace kq {

struct CupsLibrary {
    decltype(&::cupsCancelJob2) cancelJob2;
    decltype(&::cupsCreateJob) createJob;
    decltype(&::cupsDoRequest) doRequest;
    decltype(&::cupsEncryption) encryption;
    decltype(&::cupsFinishDocument) finishDocument;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsGetDests2) getDests2;
    decltype(&::cupsGetFd) getFd;
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsGetOption) getOption;
    decltype(&::cupsLastError) lastError;
    decltype(&::cupsLastErrorString) lastErrorString;
    decltype(&::cupsServer) server;
    decltype(&::cupsStartDocument) startDocument;
    decltype(&::cupsUser) user;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::httpAssembleURI) assembleURI;
    decltype(&::httpClose) close;
    decltype(&::httpConnect2) connect2;
    decltype(&::httpError) error;
    decltype(&::httpSetTimeout) setTimeout;
    decltype(&::httpStatus) status;
    decltype(&::httpWrite2) write2;
    decltype(&::ippAddString) addString;
    decltype(&::ippDelete) deleteIpp;
    decltype(&::ippErrorString) errorString;
    decltype(&::ippFindAttribute) findAttribute;
    decltype(&::ippGetString) getString;
    decltype(&::ippNewRequest) newRequest;
    decltype(&::ippPort) port;
};

// Opened once, by whichever thread asks first; kept open for the life of the
// process. The error says why it could not be loaded
// ("libcups.so.2 cannot be loaded: ...").
const std::expected<CupsLibrary, std::string>& cupsLibrary();

// The loaded library, for code that has already checked cupsLibrary().
inline const CupsLibrary& cups() {
    return *cupsLibrary();
}

struct HttpClose {
    void operator()(http_t* http) const { cups().close(http); }
};
using HttpConnection = std::unique_ptr<http_t, HttpClose>;

// A connection to the print server the user configured (CUPS_SERVER,
// client.conf, the local socket), given up after `connectLimitMs`; null
// when none could be made (cups().lastErrorString() says why).
HttpConnection connectToServer(int connectLimitMs);

}  // namespace kq
