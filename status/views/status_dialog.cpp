/*
 * Shows a printer's status in a dialog: a heading with the printer's name, a list of status words
 * with icons, and selectable detail lines beneath them. The constructor builds the widgets, wires
 * the StatusWorker's started and finished signals to showReading and showResult, and then calls
 * refresh, so a read begins as soon as the dialog exists. Each read first shows a single "reading"
 * row and disables both buttons. When the read ends, showResult fills the list from the worker's
 * stored result and enables the buttons again. accept and reject do nothing while the worker is
 * busy, so the window cannot close during a running read.
 */
#include "status/views/status_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "catalog/text_arguments.h"
#include "status/model/status_text.h"
#include "status/views/status_icons.h"
#include "widgets/field_hints.h"
#include "widgets/mnemonics.h"

namespace kq {
namespace {

QString ui(MessageId id) {
    return QString::fromStdString(text(id));
}

}  // namespace

StatusDialog::StatusDialog(const std::string& subject, StatusWorker::Read read, QWidget* parent)
    : QDialog(parent), read_(std::move(read)) {
    setObjectName("statusDialog");
    setWindowTitle(ui("PO_GSTR_STATUS_DLG_CAPTION"));

    auto* heading = new QLabel(QString::fromStdString(text("PO_GSTR_STATUS_OF", {subject})), this);
    heading->setObjectName("statusSubject");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    words_ = new QListWidget(this);
    words_->setObjectName("statusWords");
    words_->setSelectionMode(QAbstractItemView::NoSelection);
    words_->setFocusPolicy(Qt::NoFocus);
    // Icons are one and a half text lines tall. A 16-pixel font height gives 24-pixel icons, and
    // the minimum list height set below is then (24 + 6) * 5 = 150 pixels.
    const int iconSize = fontMetrics().height() * 3 / 2;
    words_->setIconSize({iconSize, iconSize});
    words_->setFrameShape(QFrame::NoFrame);
    // Words on the window itself, not in a white box.
    QPalette plain = words_->palette();
    plain.setColor(QPalette::Base, palette().color(QPalette::Window));
    words_->setPalette(plain);
    // Room for the five words there can be, without a scroll bar.
    words_->setMinimumHeight((iconSize + 6) * 5);

    details_ = new QLabel(this);
    details_->setObjectName("statusDetails");
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    refreshButton_ = buttons->addButton(ui("PO_GSTR_STATUS_REFRESH"), QDialogButtonBox::ActionRole);
    refreshButton_->setObjectName("statusRefreshButton");
    okButton_ = buttons->addButton(ui("PO_GSTR_OK"), QDialogButtonBox::AcceptRole);
    okButton_->setObjectName("okButton");
    setHint(*refreshButton_, "PO_GSTR_TIP_STATUS_REFRESH");
    setHint(*words_, "PO_GSTR_TIP_STATUS_WORDS");
    assignMnemonics(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(words_, 1);
    layout->addWidget(details_);
    layout->addWidget(buttons);
    // Wide enough for about 48 average characters of text.
    setMinimumWidth(fontMetrics().averageCharWidth() * 48);

    connect(refreshButton_, &QPushButton::clicked, this, &StatusDialog::refresh);
    connect(buttons, &QDialogButtonBox::accepted, this, &StatusDialog::accept);
    connect(&worker_, &StatusWorker::started, this, &StatusDialog::showReading);
    connect(&worker_, &StatusWorker::finished, this, &StatusDialog::showResult);
    // start emits started on this thread before the read begins, so showReading has already run
    // when the constructor returns.
    refresh();
}

void StatusDialog::refresh() {
    worker_.start(read_);
}

// A read in progress ends within its time-outs; the window waits for it.
void StatusDialog::reject() {
    // Escape and the title-bar close button both end here, and both are ignored while a read runs.
    if (!worker_.busy()) QDialog::reject();
}

void StatusDialog::accept() {
    if (!worker_.busy()) QDialog::accept();
}

void StatusDialog::showReading() {
    words_->clear();
    words_->addItem(new QListWidgetItem(statusReadingIcon(*this), ui("PO_GSTR_STATUS_READING")));
    details_->clear();
    refreshButton_->setEnabled(false);
    okButton_->setEnabled(false);
    setCursor(Qt::BusyCursor);
}

void StatusDialog::showResult() {
    words_->clear();
    details_->clear();
    // finish stores the result before emitting finished, so the optional holds a value here. The
    // inner result is either the status or an error.
    const auto& result = *worker_.result();
    if (result) {
        for (const auto word : statusWords(*result))
            words_->addItem(new QListWidgetItem(statusWordIcon(word, *this), ui(statusWordText(word))));
        QStringList lines;
        for (const auto& line : statusLines(*result)) lines << QString::fromStdString(line);
        details_->setText(lines.join('\n'));
    } else {
        // A failed read shows one row with the error's message, and the error's reason becomes the
        // detail text.
        words_->addItem(new QListWidgetItem(statusFailureIcon(*this), ui(result.error().message)));
        details_->setText(QString::fromStdString(result.error().reason));
    }
    refreshButton_->setEnabled(true);
    okButton_->setEnabled(true);
    unsetCursor();
}

}  // namespace kq
