#include "shell/queue_list_loader.h"

namespace kq {

QueueListLoader::QueueListLoader(ListQueues listQueues, QObject* parent) : QObject(parent) {
    reader_ = std::jthread([this, listQueues = std::move(listQueues)](std::stop_token stop) {
        const QueueListing listing = listQueues(stop);
        QStringList queues;
        QString problem;
        if (listing) {
            for (const std::string& queue : *listing) queues << QString::fromStdString(queue);
        } else {
            problem = QString::fromStdString(listing.error());
        }
        // Queued to this object: Qt drops the call if the loader is gone by
        // the time the GUI thread would run it.
        QMetaObject::invokeMethod(
            this, [this, queues, problem] { emit listed(queues, problem); }, Qt::QueuedConnection);
    });
}

QueueListLoader::~QueueListLoader() {
    reader_.request_stop();
    reader_.join();
}

}  // namespace kq
