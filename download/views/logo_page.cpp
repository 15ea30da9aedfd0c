/*
 * Builds the logo page: a list view kept row for row in step with a LogoList model, buttons to
 * add, delete, download and print, and a preview of the selected file as decoded for the chosen
 * paper fit. Selection changes and the fit combo both rerun showPreview, which also refreshes the
 * buttons. Download sends the whole list and Print sends a print command for the selected row's
 * number, both as jobs on the shared transfer runner. The view and the model must always be
 * changed together so their row indices stay aligned.
 */
#include "download/views/logo_page.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "download/io/image_decoding.h"
#include "download/io/logo_download.h"
#include "download/io/raster_image.h"
#include "download/model/logo_commands.h"
#include "download/model/logo_limits.h"
#include "widgets/dialog_units.h"
#include "widgets/field_hints.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {
namespace {

// Small logos are drawn larger, dot for dot, up to this many pixels across.
constexpr int kPreviewSide = 192;
// Upper bound on the preview zoom: an image 20 pixels across would get 192 / 20 = 9, which is
// clamped to 8.
constexpr int kLargestZoom = 8;

QPixmap dotForDot(const LogoRaster& raster) {
    const QImage picture = rasterImage(raster);
    const int longest = std::max(picture.width(), picture.height());
    // Integer division gives the largest whole zoom that fits the preview side: 64 pixels across
    // gives 3, 100 gives 1, and anything over 192 gives 0, clamped up to 1. The max with 1 keeps
    // an empty image from dividing by zero.
    const int zoom = std::clamp(kPreviewSide / std::max(longest, 1), 1, kLargestZoom);
    // No smoothing: every printed dot stays a sharp square.
    return QPixmap::fromImage(
        picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

}  // namespace

LogoPage::LogoPage(const DownloadContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    listView_ = makeControl<QTreeWidget>(this, "logoList");
    listView_->setHeaderLabels({uiText("PO_GSTR_LOGO_LIST_HEADER")});
    listView_->setRootIsDecorated(false);
    listView_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView_->setAllColumnsShowFocus(true);
    listView_->setTextElideMode(Qt::ElideLeft);  // the file name matters most
    listView_->header()->setStretchLastSection(true);

    addButton_ = makeButton(this, "addButton", "PO_GSTR_ADD", "Add");
    deleteButton_ = makeButton(this, "deleteButton", "PO_GSTR_DELETE", "Delete");
    downloadButton_ = makeButton(this, "downloadButton", "PO_GSTR_DOWNLOAD", "Download");
    printButton_ = makeButton(this, "printButton", "PO_GSTR_LOGO_PRINT", "Print");
    deleteButton_->setEnabled(false);
    downloadButton_->setEnabled(false);
    printButton_->setEnabled(false);

    auto* preview = makeFrame(this, "previewFrame");
    auto* fitLabel = makeLabel(preview, "fitLabel", "PO_GSTR_LOGO_FIT", "Fit to paper:");
    // The entries' order is the one fit() maps: index 0 as is, 1 for 58 mm, 2 for 80 mm.
    fitCombo_ = makeCombo(
        preview, "fitCombo",
        {uiText("PO_GSTR_LOGO_FIT_AS_IS"), uiText("PO_GSTR_LOGO_FIT_58"), uiText("PO_GSTR_LOGO_FIT_80")});
    previewImage_ = makeControl<QLabel>(preview, "previewImage");
    previewImage_->setAlignment(Qt::AlignCenter);
    auto* scroller = makeControl<QScrollArea>(preview, "previewArea");
    scroller->setWidget(previewImage_);
    scroller->setWidgetResizable(true);
    // Wide enough for the widest zoomed preview plus 8 pixels, and half that side tall.
    scroller->setMinimumSize(kPreviewSide + 8, kPreviewSide / 2);
    previewSize_ = makeControl<QLabel>(preview, "previewSize");
    previewWarning_ = makeControl<QLabel>(preview, "previewWarning");
    previewWarning_->setWordWrap(true);
    QPalette warning = previewWarning_->palette();
    warning.setColor(QPalette::WindowText, QColor{176, 0, 0});
    previewWarning_->setPalette(warning);

    setHint(*listView_, "PO_GSTR_TIP_LOGO_LIST");
    setHint(*addButton_, "PO_GSTR_TIP_LOGO_ADD");
    setHint(*deleteButton_, "PO_GSTR_TIP_LOGO_DELETE");
    setHint(*downloadButton_, "PO_GSTR_TIP_LOGO_DOWNLOAD");
    setHint(*printButton_, "PO_GSTR_TIP_LOGO_PRINT");
    setHint(*fitCombo_, "PO_GSTR_TIP_LOGO_FIT");
    setHint(*scroller, "PO_GSTR_TIP_LOGO_PREVIEW");

    auto* notice = makeControl<QLabel>(this, "logoNotice", uiText("PO_GSTR_LOGO_NOTICE"));
    notice->setWordWrap(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {addButton_, deleteButton_, downloadButton_, printButton_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(listView_, 1);
    top->addLayout(buttons);

    auto* fitRow = new QHBoxLayout;
    fitRow->addWidget(fitLabel);
    fitRow->addWidget(fitCombo_);
    fitRow->addStretch(1);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addLayout(fitRow);
    previewLayout->addWidget(scroller, 1);
    previewLayout->addWidget(previewSize_);
    previewLayout->addWidget(previewWarning_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(preview, 1);
    layout->addWidget(notice);
    linkLabels(*this);

    connect(addButton_, &QPushButton::clicked, this, &LogoPage::add);
    connect(deleteButton_, &QPushButton::clicked, this, &LogoPage::remove);
    connect(downloadButton_, &QPushButton::clicked, this, &LogoPage::download);
    connect(printButton_, &QPushButton::clicked, this, &LogoPage::printSelected);
    connect(listView_, &QTreeWidget::itemSelectionChanged, this, &LogoPage::showPreview);
    connect(fitCombo_, &QComboBox::currentIndexChanged, this, &LogoPage::showPreview);
    // Run once so the empty preview and the disabled buttons match the empty list from the start.
    showPreview();
}

int LogoPage::selectedRow() const {
    const auto selected = listView_->selectedItems();
    // -1 means nothing is selected; single selection returns at most one item.
    return selected.isEmpty() ? -1 : listView_->indexOfTopLevelItem(selected.front());
}

PaperFit LogoPage::fit() const {
    // Any other index, including -1 for an empty combo, falls back to AsIs.
    switch (fitCombo_->currentIndex()) {
        case 1:
            return PaperFit::Paper58mm;
        case 2:
            return PaperFit::Paper80mm;
        default:
            return PaperFit::AsIs;
    }
}

void LogoPage::updateButtons() {
    // Delete stays enabled with nothing selected; remove() then reports the missing selection.
    deleteButton_->setEnabled(!list_.empty());
    downloadButton_->setEnabled(!list_.empty());
    printButton_->setEnabled(selectedRow() >= 0);
}

void LogoPage::add() {
    const QStringList chosen = context_.choosers.logos ? context_.choosers.logos(this) : QStringList{};
    QTreeWidgetItem* firstAdded = nullptr;
    for (const QString& path : chosen) {
        // The model decides each file, and only files it accepts get a view row, which keeps view
        // rows and model indices in step.
        switch (list_.add(QFile::encodeName(path).toStdString())) {
            case LogoList::Added::ListFull:
                context_.notifier.show({NoticeKind::Error, "PO_GSTR_LOGO_LIST_MAX", {}});
                // Reported for each file the model refuses as full; the loop still tries the rest.
                continue;
            case LogoList::Added::AlreadyListed:
                // Duplicates are skipped without a notice.
                break;
            case LogoList::Added::Yes: {
                auto* item = new QTreeWidgetItem(listView_, {path});
                item->setToolTip(0, path);
                if (!firstAdded) firstAdded = item;
                break;
            }
        }
    }
    // Something to look at at once, when nothing was picked before.
    if (firstAdded && selectedRow() < 0) listView_->setCurrentItem(firstAdded);
    updateButtons();
}

void LogoPage::remove() {
    const int row = selectedRow();
    if (row < 0) {
        context_.notifier.show({NoticeKind::Error, "PO_GSTR_SELECT_LOGO_ERR", {}});
        return;
    }
    // Model and view drop the same index so the rows after it still match.
    list_.remove(static_cast<std::size_t>(row));
    // takeTopLevelItem only detaches the item, so it is deleted here.
    delete listView_->takeTopLevelItem(row);
    // The next removal needs a row picked again, not one that slid in.
    listView_->clearSelection();
    updateButtons();
}

void LogoPage::download() {
    if (list_.empty()) {
        context_.notifier.show({NoticeKind::Error, "PO_GSTR_SELECT_LOGO_ERR", {}});
        return;
    }
    context_.runner.start(
        [paths = list_.paths(), fit = fit(), context = context_](const TransferHooks& hooks) {
            downloadLogos(paths, fit, hooks.operation, context.record, hooks.notifier, hooks.progress,
                          hooks.phases);
        });
}

void LogoPage::printSelected() {
    const int row = selectedRow();
    if (row < 0) {
        context_.notifier.show({NoticeKind::Error, "PO_GSTR_SELECT_LOGO_ERR", {}});
        return;
    }
    // After a download, the list's rows are the stored logos 1, 2, ...
    const auto number = static_cast<std::uint8_t>(row + 1);
    // Only the number is captured; the job sends the print command built from it and asks for its
    // result to be reported.
    context_.runner.start([number, context = context_](const TransferHooks& hooks) {
        hooks.operation.send(context.record, buildPrintLogo(number), /*report*/ true, hooks.phases);
    });
}

void LogoPage::showPreview() {
    // Buttons are refreshed here because every selection change passes through this method.
    updateButtons();
    const int row = selectedRow();
    // Cleared first, so no selection or a failed decode leaves nothing stale on screen.
    previewImage_->clear();
    previewSize_->clear();
    previewWarning_->clear();
    if (row < 0) return;
    // Decoding runs on the UI thread, so a wait cursor shows meanwhile; it is restored before the
    // result is examined, on success and failure alike.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto raster = logoFromImageFile(list_.paths()[static_cast<std::size_t>(row)], fit());
    QApplication::restoreOverrideCursor();
    // On failure the decoder's own error text follows the translated message.
    if (!raster) {
        previewWarning_->setText(uiText("PO_GSTR_LOGO_NOT_AN_IMAGE") + ": " +
                                 QString::fromStdString(raster.error()));
        return;
    }
    previewImage_->setPixmap(dotForDot(*raster));
    previewSize_->setText(uiText("PO_GSTR_LOGO_SIZE")
                              .arg(QString::number(raster->width), QString::number(raster->height),
                                   QString::number(raster->columns.size())));
    // Each warning that holds adds one line; with none, the empty join clears the label.
    const LogoWarnings warnings = logoWarnings(*raster);
    QStringList lines;
    if (warnings.widerThanPaper) lines << uiText("PO_GSTR_LOGO_TOO_WIDE");
    if (warnings.largerThanLogoMemory) lines << uiText("PO_GSTR_LOGO_TOO_LARGE");
    previewWarning_->setText(lines.join('\n'));
}

}  // namespace kq
