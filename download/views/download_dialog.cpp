#include "download/views/download_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "download/views/firmware_page.h"
#include "download/views/logo_page.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_units.h"
#include "widgets/page_helpers.h"

namespace kq {
namespace {

const QColor kBackground{176, 224, 230};

}  // namespace

DownloadDialog::DownloadDialog(const ConnectionRecord& record, ChannelProvider& channels, Notifier& notifier,
                               FileChoosers choosers, QWidget* owner)
    : QDialog(owner),
      record_(record),
      operation_(channels, notifier),
      notifier_(notifier),
      choosers_(std::move(choosers)) {
    setObjectName("CDownloadDlg");
    setWindowTitle(uiText("PO_DOWNLOAD_DLG_CAPTION", "Download"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The dialog's own background; the pages keep the normal window colour.
    const QPalette pagePalette = palette();
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);

    const DownloadContext context{runner_, operation_, record_, notifier_, choosers_};
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->setPalette(pagePalette);
    auto* firmware = new FirmwarePage(context, tabs_);
    firmware->setObjectName("CProgramTabDlg");
    auto* logos = new LogoPage(context, tabs_);
    logos->setObjectName("CLogoTabDlg");
    tabs_->addTab(firmware, uiText("PO_DOWNLOAD_DLG_PROGRAM", "Program"));
    tabs_->addTab(logos, uiText("PO_DOWNLOAD_DLG_LOGO", "Logo"));
    tabs_->setCurrentIndex(0);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("transferProgress");
    progress_->setRange(0, 1000);
    QSizePolicy keepSpace = progress_->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keepSpace);
    progress_->hide();

    auto* layout = new QVBoxLayout(this);
    const QSize margin = dluSize(*this, 7, 7);
    layout->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
    layout->addWidget(tabs_, 1);
    layout->addWidget(progress_);
    tabs_->setMinimumSize(dluSize(*this, 300, 230));

    connect(&runner_, &TransferRunner::started, this, [this] { showBusy(true); });
    connect(&runner_, &TransferRunner::progressed, this, &DownloadDialog::showProgress);
    connect(&runner_, &TransferRunner::finished, this, [this] { showBusy(false); });
}

void DownloadDialog::showBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        progress_->setValue(0);
        progress_->setFormat({});
    } else {
        QApplication::restoreOverrideCursor();
    }
    tabs_->setEnabled(!busy);
    progress_->setVisible(busy);
}

void DownloadDialog::showProgress(quint64 sent, quint64 total) {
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
    if (handleDialogEnter(*this, *event)) return;
    QDialog::keyPressEvent(event);
}

}  // namespace kq
