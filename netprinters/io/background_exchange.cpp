#include "netprinters/io/background_exchange.h"

#include <span>

namespace kq {

BackgroundExchange::BackgroundExchange(TcpExchangeOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {}

BackgroundExchange::~BackgroundExchange() {
    if (worker_.joinable()) worker_.join();
}

bool BackgroundExchange::start(std::string host, Bytes bytes, QObject* context, Done done) {
    if (busy_) return false;
    busy_ = true;
    // The previous worker has handed its result back already: this join is immediate.
    if (worker_.joinable()) worker_.join();
    emit busyChanged(true);
    worker_ = std::jthread([this, host = std::move(host), bytes = std::move(bytes),
                            context = QPointer<QObject>(context), done = std::move(done)] {
        const SendSegment segment{ByteView{bytes}};
        const auto result = tcpExchange(host, std::span{&segment, 1}, options_);
        std::expected<void, std::string> outcome;
        if (!result) outcome = std::unexpected(result.error().message());
        // Queued to this object: dropped if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, context, done, outcome] {
                finish();
                if (context && done) done(outcome);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void BackgroundExchange::finish() {
    busy_ = false;
    emit busyChanged(false);
}

}  // namespace kq
