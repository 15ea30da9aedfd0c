#pragma once
// Reads the spooler queues on a thread of its own, so a print server that is
// slow or silent never keeps the main window from appearing. listed()
// arrives on the loader's (the GUI) thread. Destroying the loader asks the
// reading to stop and waits for it; an answer that comes later is dropped.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <stop_token>
#include <thread>

#include "connection/io/spooler_channel.h"

namespace kq {

class QueueListLoader : public QObject {
    Q_OBJECT

public:
    using ListQueues = std::function<QueueListing(std::stop_token)>;

    explicit QueueListLoader(ListQueues listQueues, QObject* parent = nullptr);
    ~QueueListLoader() override;

signals:
    // The queue names, or none and why they could not be read.
    void listed(const QStringList& queues, const QString& problem);

private:
    std::jthread reader_;
};

}  // namespace kq
