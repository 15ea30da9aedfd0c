#pragma once
// A printer status as JSON for scripts:
// {"online": true, "coverOpen": false, "paper": "ok"|"near-end"|"out",
//  "errors": [...], "raw": "12 12 12 12", ...}.

#include <QJsonObject>

#include "status/model/status_reply.h"

namespace kq {

// Also "ready", "drawerPin3High" and "feedButton", for scripts that want them.
QJsonObject statusJson(const PrinterStatus& status);

// The word scripts see for an error condition ("auto-cutter").
const char* errorName(StatusCondition condition);

}  // namespace kq
