/*
 * Renders a PrinterStatus as a QJsonObject. Booleans come straight from its accessors, the paper
 * level becomes one of three words, error conditions become an array of names, and the four reply
 * bytes become hex text. errorName supplies the array's words.
 */
#include "status/model/status_json.h"

#include <QJsonArray>

#include "connection/model/hex_text.h"

namespace kq {

const char* errorName(StatusCondition condition) {
    switch (condition) {
        case StatusCondition::Error:
            return "error";
        case StatusCondition::CutterError:
            return "auto-cutter";
        case StatusCondition::UnrecoverableError:
            return "unrecoverable";
        case StatusCondition::AutoRecoverableError:
            return "auto-recoverable";
        // Non-error conditions get an empty name. statusJson never passes one, because it only
        // uses errors().
        default:
            return "";
    }
}

QJsonObject statusJson(const PrinterStatus& status) {
    QJsonArray errors;
    for (const auto condition : status.errors()) errors.append(QString::fromLatin1(errorName(condition)));
    const char* paper = status.paper() == PaperLevel::Ok        ? "ok"
                        : status.paper() == PaperLevel::NearEnd ? "near-end"
                                                                : "out";
    return QJsonObject{
        {"online", status.online()},
        {"coverOpen", status.coverOpen()},
        {"paper", QString::fromLatin1(paper)},
        {"errors", errors},
        {"raw", QString::fromStdString(hexText(status.replies()))},
        {"ready", status.ready()},
        {"drawerPin3High", status.has(StatusCondition::DrawerPin3High)},
        {"feedButton", status.has(StatusCondition::FeedButton)},
    };
}

}  // namespace kq
