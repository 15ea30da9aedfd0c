#include "download/views/firmware_page.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "download/io/firmware_update.h"
#include "widgets/page_widgets.h"

namespace kq {

FirmwarePage::FirmwarePage(const DownloadContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* label =
        makeLabel(this, "firmwareLabel", "PO_IDC_STATIC_PROGRAM_SELECT", "Select A Printer Firmware:");
    pathEdit_ = makeEdit(this, "firmwarePathEdit");
    pathEdit_->setReadOnly(true);
    auto* selectButton =
        makeButton(this, "selectFirmwareButton", "PO_IDC_BUTTON_PROGRAM_OPEN", "Select Firmware");
    updateButton_ = makeButton(this, "updateButton", "PO_IDC_BUTTON_PROGRAM_UPDATE", "Update");
    updateButton_->setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(pathEdit_, 1, 0);
    layout->addWidget(selectButton, 1, 1);
    layout->addWidget(updateButton_, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    linkLabels(*this);

    connect(selectButton, &QPushButton::clicked, this, &FirmwarePage::selectFirmware);
    connect(updateButton_, &QPushButton::clicked, this, &FirmwarePage::update);
}

void FirmwarePage::selectFirmware() {
    const QString chosen = context_.choosers.firmware ? context_.choosers.firmware(this) : QString{};
    // Cancelled: the file chosen before stays.
    if (chosen.isEmpty()) return;
    path_ = chosen;
    pathEdit_->setText(chosen);
    updateButton_->setEnabled(true);
}

void FirmwarePage::update() {
    context_.runner.start([path = QFile::encodeName(path_).toStdString(),
                           context = context_](const TransferProgress& progress) {
        updateFirmware(path, context.operation, context.record, context.notifier, progress);
    });
}

}  // namespace kq
