/*
 * Adapts SendOperation to the CommandSender interface for page tests. The factory builds a sender
 * that holds one operation and one connection record. Each sendCommand hands its bytes, with that
 * same record, to the operation and drops the setting name.
 */
#include "connection/model/send_operation.h"
#include "page_harness.h"

namespace kq::test {

namespace {

class SynchronousSender : public CommandSender {
public:
    SynchronousSender(ChannelProvider& channels, Notifier& notifier, ConnectionRecord record)
        : operation_(channels, notifier), record_(std::move(record)) {}
    void sendCommand(Bytes bytes, std::string /*setting*/) override { operation_.send(record_, bytes, true); }

private:
    SendOperation operation_;
    ConnectionRecord record_;
};

}  // namespace

std::unique_ptr<CommandSender> synchronousSender(ChannelProvider& channels, Notifier& notifier,
                                                 ConnectionRecord record) {
    return std::make_unique<SynchronousSender>(channels, notifier, std::move(record));
}

}  // namespace kq::test
