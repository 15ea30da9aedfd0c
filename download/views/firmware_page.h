#pragma once
// The "Program" page of the Download dialog: choose a firmware file, then
// Update checks it and flashes it into the printer.

#include <QWidget>

#include "download/views/download_context.h"

class QLineEdit;
class QPushButton;

namespace kq {

class FirmwarePage : public QWidget {
    Q_OBJECT

public:
    FirmwarePage(const DownloadContext& context, QWidget* parent = nullptr);

private:
    void selectFirmware();
    void update();

    DownloadContext context_;
    QString path_;
    QLineEdit* pathEdit_ = nullptr;
    QPushButton* updateButton_ = nullptr;
};

}  // namespace kq
