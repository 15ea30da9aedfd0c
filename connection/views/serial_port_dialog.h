#pragma once
// The port settings dialog of a serial port: speed, data bits, parity, stop
// bits and flow control, started from the given settings. It only edits;
// applying and keeping the settings is the serial configuration's job.

#include <QDialog>

#include "connection/model/line_settings.h"

class QComboBox;

namespace kq {

class SerialPortDialog : public QDialog {
    Q_OBJECT

public:
    SerialPortDialog(const QString& deviceName, const LineSettings& initial, QWidget* parent = nullptr);

    // The settings as the controls show them.
    LineSettings settings() const;

private:
    LineSettings initial_;
    QComboBox* baud_ = nullptr;
    QComboBox* dataBits_ = nullptr;
    QComboBox* parity_ = nullptr;
    QComboBox* stopBits_ = nullptr;
    QComboBox* flow_ = nullptr;
};

}  // namespace kq
