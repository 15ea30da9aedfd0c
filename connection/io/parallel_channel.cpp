#include "connection/io/parallel_channel.h"

#include <fcntl.h>

#include <array>
#include <cerrno>

#include "connection/io/os_reason.h"
#include "connection/io/port_name.h"

namespace kq {
namespace {

// How the lp driver says the printer cannot take data now: EAGAIN busy,
// ENOSPC out of paper, EIO off line or in error. In blocking mode it waits
// all of these out for ever; here they are waited out up to the stall limit.
constexpr std::array kPrinterNotReady{ENOSPC, EIO};

std::string notTakenReason(std::chrono::milliseconds stall, int lastAnswer) {
    std::string reason = stallReason(stall);
    if (lastAnswer == ENOSPC) reason += " (out of paper)";
    if (lastAnswer == EIO) reason += " (off line or in error)";
    return reason;
}

}  // namespace

Outcome ParallelChannel::write(Payload& payload) {
    int err = 0;
    // Non-blocking: a blocking write to a printer that is off line or out of
    // paper never returns.
    UniqueFd fd = openDevice(deviceNameOf(portName_), O_WRONLY | O_NOCTTY | O_NONBLOCK, err);
    if (!fd.valid()) return Outcome::fail("PO_GSTR_OPEN_LPT_FAIL", osReason(err, kPrinterGroup), err);

    const WriteResult written = writeAll(
        fd.get(), payload, {.limit = stallTimeout_, .pollable = false, .notNowErrors = kPrinterNotReady});
    if (written.payloadFailure) return *written.payloadFailure;
    if (written.stalled)
        return Outcome::fail("PO_GSTR_SET_FAIL", notTakenReason(stallTimeout_, written.lastNotNow));
    if (written.error != 0) return Outcome::fail("PO_GSTR_SET_FAIL", osReason(written.error));
    if (written.written != payload.size())
        return Outcome::fail("PO_GSTR_SET_FAIL", shortWriteReason(written.written, payload.size()));
    if (const int closeErr = fd.close()) return Outcome::fail("PO_GSTR_SET_FAIL", osReason(closeErr));
    return Outcome::success();
}

}  // namespace kq
