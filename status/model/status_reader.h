#pragma once
// Reads a printer's status through a connection record, so that windows and
// commands can be given a reader of the real machine or of a test.

#include "connection/model/connection_record.h"
#include "status/model/status_query.h"

namespace kq {

class StatusReader {
public:
    virtual ~StatusReader() = default;
    // Opens the record's target, asks, closes. Connections that only write
    // (parallel ports, spooler queues) refuse without sending anything.
    virtual StatusResult read(const ConnectionRecord& record) = 0;
};

}  // namespace kq
