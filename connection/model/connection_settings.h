#pragma once
// The process-wide values that every send reads: the network printer's
// address and the serial line settings saved by the last serial
// configuration (shared by all serial ports). Sends run on a worker thread
// while the UI may read them, hence the lock.

#include <mutex>
#include <optional>
#include <string>

#include "connection/model/line_settings.h"

namespace kq {

inline constexpr const char* kUnsetPrinterAddress = "0.0.0.0";

class ConnectionSettings {
public:
    std::string printerAddress() const {
        std::scoped_lock lock(mutex_);
        return printerAddress_;
    }
    void setPrinterAddress(std::string address) {
        std::scoped_lock lock(mutex_);
        printerAddress_ = std::move(address);
    }
    std::optional<LineSettings> savedSerial() const {
        std::scoped_lock lock(mutex_);
        return savedSerial_;
    }
    void setSavedSerial(const LineSettings& settings) {
        std::scoped_lock lock(mutex_);
        savedSerial_ = settings;
    }

private:
    mutable std::mutex mutex_;
    std::string printerAddress_ = kUnsetPrinterAddress;
    std::optional<LineSettings> savedSerial_;
};

}  // namespace kq
