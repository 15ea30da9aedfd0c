#include "netprinters/io/discovery_hub.h"

namespace kq {

DiscoveryHub::DiscoveryHub(QObject* parent) : QObject(parent) {}

DiscoveryHub::~DiscoveryHub() {
    // Before the members go: the listener's thread calls deliver().
    stopListening();
}

std::expected<void, std::string> DiscoveryHub::startListening(std::uint16_t port) {
    auto started = listener_.start([this](const FoundPrinter& printer) { deliver(printer); }, port);
    if (started)
        listenFailure_.reset();
    else
        listenFailure_ = started.error();
    return started;
}

void DiscoveryHub::stopListening() {
    listener_.stop();
}

void DiscoveryHub::deliver(const FoundPrinter& printer) {
    if (pending_.fetch_add(1) >= kMaxPending) {
        pending_.fetch_sub(1);
        return;
    }
    // Queued with the hub as context: delivered on its thread, in order, and
    // dropped if the hub is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, printer] {
            pending_.fetch_sub(1);
            emit printerFound(printer);
        },
        Qt::QueuedConnection);
}

}  // namespace kq
