#pragma once
// The network printer's address. OK stores the four numbers as dotted text
// in the connection settings (blank parts as 0, and "0.0.0.0" too: the
// working dialogs then refuse to open). Cancel, Esc and the close box keep
// the old address.

#include <QDialog>

#include "connection/model/connection_settings.h"

namespace kq {

class IpAddressEdit;

class EthernetPortDialog : public QDialog {
    Q_OBJECT

public:
    explicit EthernetPortDialog(ConnectionSettings& settings, QWidget* parent = nullptr);

    void accept() override;

private:
    ConnectionSettings& settings_;
    IpAddressEdit* address_ = nullptr;
};

}  // namespace kq
