/*
 * Turns found printers into the compact JSON text scripts read: one object per printer, in the
 * order given, with each address made into text by the model's formatters.
 */
#include "cli/found_printer_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kq::cli {

std::string foundPrintersJson(const std::vector<FoundPrinter>& printers) {
    QJsonArray list;
    for (const FoundPrinter& p : printers)
        list.append(QJsonObject{{"mac", QString::fromStdString(macColonText(p.mac))},
                                {"ip", QString::fromStdString(dottedText(p.ip))},
                                {"mask", QString::fromStdString(dottedText(p.mask))},
                                {"gateway", QString::fromStdString(dottedText(p.gateway))}});
    // Compact output is one line with no newline at its end, so callers add their own; an empty
    // list gives [].
    return QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace kq::cli
