/*
 * Builds the firmware page: a read-only path field filled by the firmware chooser, and an Update
 * button that stays disabled until a file has been chosen. Update hands the chosen path and a copy
 * of the page's context to the shared transfer runner, whose worker calls updateFirmware with the
 * hooks it is given.
 */
#include "download/views/firmware_page.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "download/io/firmware_update.h"
#include "widgets/field_hints.h"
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
    // There is nothing to update until selectFirmware has stored a path.
    updateButton_->setEnabled(false);
    setHint(*pathEdit_, "PO_GSTR_TIP_FIRMWARE_FILE");
    setHint(*selectButton, "PO_GSTR_TIP_SELECT_FIRMWARE");
    setHint(*updateButton_, "PO_GSTR_TIP_UPDATE_FIRMWARE");

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(pathEdit_, 1, 0);
    layout->addWidget(selectButton, 1, 1);
    layout->addWidget(updateButton_, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    // The label stands above its field, where linkLabels() does not look.
    label->setBuddy(pathEdit_);
    label->setToolTip(pathEdit_->toolTip());

    connect(selectButton, &QPushButton::clicked, this, &FirmwarePage::selectFirmware);
    connect(updateButton_, &QPushButton::clicked, this, &FirmwarePage::update);
}

void FirmwarePage::selectFirmware() {
    // A context without a firmware chooser behaves like a cancelled dialog.
    const QString chosen = context_.choosers.firmware ? context_.choosers.firmware(this) : QString{};
    // Cancelled: the file chosen before stays.
    if (chosen.isEmpty()) return;
    path_ = chosen;
    pathEdit_->setText(chosen);
    updateButton_->setEnabled(true);
}

void FirmwarePage::update() {
    // The path is converted to the file system's encoding and captured by value, together with a
    // copy of the context, so the job carries everything it uses onto the worker thread.
    context_.runner.start([path = QFile::encodeName(path_).toStdString(),
                           context = context_](const TransferHooks& hooks) {
        updateFirmware(path, hooks.operation, context.record, hooks.notifier, hooks.progress, hooks.phases);
    });
}

}  // namespace kq
