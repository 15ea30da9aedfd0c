#pragma once
// One raw TCP conversation with a network printer: connect, send a list of
// segments in order, close the sending side, drain whatever the printer
// answers, close. Every call is a complete connection; nothing survives it.

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "connection/io/host_lookup.h"
#include "connection/model/bytes.h"

namespace kq {

inline constexpr std::uint16_t kRawPrintPort = 9100;

// Where the exchange's diagnostic lines go ("Bytes received: 12", "Connection
// closed", ...). Each call receives one line with its trailing newline.
using DiagnosticSink = std::function<void(std::string_view line)>;

// Writes each line to stdout, the default sink.
void writeDiagnosticToStdout(std::string_view line);

struct TcpExchangeOptions {
    std::uint16_t port = kRawPrintPort;
    // How long a connection attempt may take, the host name's lookup
    // included. The system's own time-outs are minutes long, far too long
    // for an operator waiting on a button.
    std::chrono::milliseconds connectTimeout{10'000};
    // How long the printer may stay silent before the drain gives up.
    std::chrono::milliseconds receiveTimeout{15'000};
    // How long the whole drain may last after the sending side is closed, so a
    // printer that keeps talking cannot hold the exchange open for ever.
    std::chrono::milliseconds drainLimit{15'000};
    // How long a send may make no progress (a printer that stopped reading).
    std::chrono::milliseconds sendStallTimeout{15'000};
    DiagnosticSink diagnostics = writeDiagnosticToStdout;  // empty: no diagnostics
    // Called once every segment is sent and the sending side is closed, when
    // the wait for the printer's close begins. Empty: nobody asks.
    std::function<void()> sendingDone{};
};

// A piece of the data to send. It either refers to bytes owned by the caller
// (which must outlive the exchange) or owns a copy of its own, for small
// commands assembled on the spot.
class SendSegment {
public:
    explicit SendSegment(ByteView borrowed) : data_(borrowed) {}
    explicit SendSegment(Bytes owned) : data_(std::move(owned)) {}

    ByteView bytes() const {
        if (const auto* view = std::get_if<ByteView>(&data_)) return *view;
        return std::get<Bytes>(data_);
    }

private:
    std::variant<ByteView, Bytes> data_;
};

// The error of the step that failed: connection, a send, or the shutdown of
// the sending side. A silent or chatty printer after the shutdown is not a
// failure, but a reset is (ECONNRESET, while sending or draining): the
// printer dropped bytes it had not read. Host names that do not resolve give
// an error of resolverCategory().
std::expected<void, std::error_code> tcpExchange(std::string_view host, std::span<const SendSegment> segments,
                                                 const TcpExchangeOptions& options = {});

// A connected, non-blocking stream socket to HOST:port within the connect
// time-out (the host name's lookup included), for conversations that read
// answers on the open connection. The caller owns (and closes) the
// descriptor.
std::expected<int, std::error_code> connectTcp(std::string_view host, std::uint16_t port,
                                               std::chrono::milliseconds timeout);

// Gives the bytes of a streamed exchange piece by piece: an empty piece at the
// end, nullopt when the source failed (it keeps the reason itself).
using PieceSource = std::function<std::optional<ByteView>()>;

// The same, sending each piece as the source gives it, so a large transfer
// is never held in memory whole. A failed source ends the exchange early with
// std::errc::operation_canceled, without the orderly close.
std::expected<void, std::error_code> tcpExchangeStreamed(std::string_view host, const PieceSource& pieces,
                                                         const TcpExchangeOptions& options = {});

}  // namespace kq
