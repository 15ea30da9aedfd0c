/*
 * Feeds a Payload to tcpExchangeStreamed through a PieceSource that pulls one piece per call. A
 * payload error is kept aside and ends the stream early, and it is reported in place of the
 * exchange's own result.
 */
#include "connection/io/network_channel.h"

namespace kq {

Outcome NetworkChannel::write(Payload& payload) {
    std::optional<Outcome> payloadFailure;
    const PieceSource pieces = [&]() -> std::optional<ByteView> {
        auto piece = payload.next();
        if (piece) return *piece;
        payloadFailure = std::move(piece.error());
        return std::nullopt;
    };
    TcpExchangeOptions options = options_;
    // A copy of the options per call, so the listener set now applies to this exchange only.
    if (phases_) options.sendingDone = [this] { phases_(SendPhase::WaitingForClose); };
    const auto result = tcpExchangeStreamed(settings_.printerAddress(), pieces, options);
    if (payloadFailure) return *payloadFailure;
    if (!result) {
        const std::error_code error = result.error();
        // Resolver errors have no errno.
        const bool system =
            error.category() == std::generic_category() || error.category() == std::system_category();
        // Only generic and system codes carry an errno; resolver codes are passed as 0.
        return Outcome::fail("PO_GSTR_SET_FAIL", error.message(), system ? error.value() : 0);
    }
    return Outcome::success();
}

std::unique_ptr<Channel> makeNetworkChannel(const ConnectionSettings& settings, TcpExchangeOptions options) {
    return std::make_unique<NetworkChannel>(settings, std::move(options));
}

}  // namespace kq
