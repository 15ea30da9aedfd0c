/*
 * Builds the Download dialog: a firmware tab and a logo tab that share one TransferRunner through
 * a DownloadContext, above a busy line and a progress bar. The runner's started, progressed,
 * phaseChanged and finished signals drive the busy display, which disables the tabs and shows a
 * busy cursor for as long as a transfer runs. While the runner is busy, the dialog refuses to
 * close.
 */
#include "download/views/download_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "catalog/text_arguments.h"
#include "download/views/firmware_page.h"
#include "download/views/logo_page.h"
#include "widgets/busy_line.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_units.h"
#include "widgets/field_hints.h"
#include "widgets/mnemonics.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"
#include "widgets/tab_keys.h"

namespace kq {
namespace {

const QColor kBackground{176, 224, 230};

}  // namespace

DownloadDialog::DownloadDialog(const ConnectionRecord& record, ChannelProvider& channels, Notifier& notifier,
                               FileChoosers choosers, QWidget* owner)
    : QDialog(owner),
      record_(record),
      notifier_(notifier),
      choosers_(std::move(choosers)),
      runner_(channels, notifier) {
    setObjectName("CDownloadDlg");
    setWindowTitle(uiText("PO_DOWNLOAD_DLG_CAPTION", "Download"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The dialog's own background; the pages keep the normal window colour.
    const QPalette pagePalette = palette();
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);

    // Sets the runner's send context and target_ from empty names until a caller supplies real
    // ones.
    setConnectionNames({});
    // The pages receive references to the dialog's own runner, record and notifier, and to its
    // moved-in copy of the choosers.
    const DownloadContext context{runner_, record_, notifier_, choosers_};
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->setPalette(pagePalette);
    auto* firmware = new FirmwarePage(context, tabs_);
    firmware->setObjectName("CProgramTabDlg");
    auto* logos = new LogoPage(context, tabs_);
    logos->setObjectName("CLogoTabDlg");
    tabs_->addTab(firmware, uiText("PO_DOWNLOAD_DLG_PROGRAM", "Program"));
    tabs_->addTab(logos, uiText("PO_DOWNLOAD_DLG_LOGO", "Logo"));
    tabs_->setTabToolTip(0, uiText("PO_GSTR_TIP_FIRMWARE_TAB"));
    tabs_->setTabToolTip(1, uiText("PO_GSTR_TIP_LOGO_TAB"));
    tabs_->setCurrentIndex(0);
    addTabSwitchKeys(*tabs_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("transferProgress");
    // The bar counts in thousandths, so showProgress can show a fine fraction from byte counts:
    // 250 bytes of 1000 shows as 250.
    progress_->setRange(0, 1000);
    hideKeepingSpace(*progress_);
    // Beside the bar, what the transfer waits for.
    busyLabel_ = makeBusyLine(this);

    auto* layout = new QVBoxLayout(this);
    const QSize margin = dluSize(*this, 7, 7);
    layout->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
    layout->addWidget(tabs_, 1);
    auto* busyRow = new QHBoxLayout;
    busyRow->addWidget(busyLabel_);
    busyRow->addWidget(progress_, 1);
    layout->addLayout(busyRow);
    tabs_->setMinimumSize(dluSize(*this, 300, 230));
    // One set of Alt+letters for both pages: unique in the whole dialog.
    assignMnemonics(*this);

    // started and finished must come in pairs, because each showBusy(true) pushes a busy cursor
    // that only showBusy(false) pops.
    connect(&runner_, &TransferRunner::started, this, [this] { showBusy(true); });
    connect(&runner_, &TransferRunner::progressed, this, &DownloadDialog::showProgress);
    connect(&runner_, &TransferRunner::phaseChanged, this, &DownloadDialog::showPhase);
    connect(&runner_, &TransferRunner::finished, this, [this] { showBusy(false); });
}

void DownloadDialog::setConnectionNames(const ConnectionNames& names) {
    runner_.setContext(names.sendContext(record_));
    target_ = QString::fromStdString(names.target(record_));
}

void DownloadDialog::showBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // Clears the previous transfer's figures and any waiting-for-close label before this
        // transfer starts.
        progress_->setValue(0);
        progress_->setFormat({});
        waitingForClose_ = false;
        showSendingTo(*busyLabel_, target_);
    } else {
        QApplication::restoreOverrideCursor();
    }
    // Disabled tabs keep the pages from being used to start another transfer while this one runs.
    tabs_->setEnabled(!busy);
    progress_->setVisible(busy);
    busyLabel_->setVisible(busy);
}

void DownloadDialog::showPhase(SendPhase phase) {
    // Only the wait for the printer to close changes the label, and only while a transfer is still
    // running; other phases leave the label as it is.
    if (phase != SendPhase::WaitingForClose || !runner_.busy()) return;
    waitingForClose_ = true;
    showWaitingForClose(*busyLabel_);
}

void DownloadDialog::showProgress(quint64 sent, quint64 total) {
    // A logo download is several sends: the next one is sending again.
    if (waitingForClose_ && sent < total) {
        waitingForClose_ = false;
        showSendingTo(*busyLabel_, target_);
    }
    // A total of 0 shows a full bar instead of dividing by zero.
    progress_->setValue(total == 0 ? 1000 : static_cast<int>(sent * 1000 / total));
    const QLocale locale;
    progress_->setFormat(locale.formattedDataSize(static_cast<qint64>(sent)) + " / " +
                         locale.formattedDataSize(static_cast<qint64>(total)));
}

void DownloadDialog::done(int result) {
    // A transfer runs to its end; closing would also pull the runner from under it.
    if (runner_.busy()) return;
    QDialog::done(result);
}

void DownloadDialog::keyPressEvent(QKeyEvent* event) {
    // A key that handleDialogEnter reports as handled does not reach QDialog's default handling.
    if (handleDialogEnter(*this, *event)) return;
    QDialog::keyPressEvent(event);
}

}  // namespace kq
