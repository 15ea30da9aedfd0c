#pragma once
// The parallel ports' transmission retry time-out, in seconds. The tool only
// stores it for the operator; nothing in the tool uses it.
//
// It lives in an INI file, by default
// $XDG_CONFIG_HOME/KQ/KQ-218XPrinterTool.ini (organisation "KQ", application
// "KQ-218XPrinterTool"), key TransmissionRetryTimeout, as the text the
// operator typed.

#include <QString>

#include <expected>

#include "connection/model/channel.h"

namespace kq {

inline constexpr const char* kTransmissionRetryTimeoutKey = "TransmissionRetryTimeout";

// The text's leading decimal number after leading blanks; 0 when it has none
// ("15abc" gives 15, "" gives 0). Very long numbers saturate.
int leadingDecimal(const QString& text);

class LptTimeoutStore {
public:
    explicit LptTimeoutStore(QString filePath = defaultFilePath()) : filePath_(std::move(filePath)) {}

    static QString defaultFilePath();
    const QString& filePath() const { return filePath_; }

    // The stored time-out's leading number, 0 when none is stored. Fails with
    // "PO_GSTR_CANT_CONFIGURE_PORT" when the store cannot be written, since
    // the operator could not keep a change anyway.
    std::expected<int, Outcome> readTimeout() const;

    // Stores `text` unchanged (an empty text too). Fails with
    // "PO_GSTR_CONFIG_PORT_ERROR" when the store cannot be written.
    Outcome writeTimeout(const QString& text) const;

private:
    QString filePath_;
};

}  // namespace kq
