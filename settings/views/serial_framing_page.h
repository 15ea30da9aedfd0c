#pragma once
// The printer's own serial framing: data bits, parity, stop bits and
// handshake. It never changes how this program's own serial port is set.

#include "settings/views/settings_page.h"

class QComboBox;

namespace kq {

class SerialFramingPage : public SettingsPage {
    Q_OBJECT

public:
    explicit SerialFramingPage(PageContext context, QWidget* parent = nullptr);

private:
    void sendFraming();

    QComboBox* dataBitsCombo_;
    QComboBox* parityCombo_;
    QComboBox* stopBitsCombo_;
    QComboBox* handshakeCombo_;
};

}  // namespace kq
