#include "settings/views/printer_settings_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "catalog/text_arguments.h"
#include "settings/views/page_table.h"
#include "widgets/busy_line.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_units.h"
#include "widgets/mnemonics.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"
#include "widgets/tab_keys.h"

namespace kq {
namespace {

const QColor kBackground{176, 224, 230};

}  // namespace

PrinterSettingsDialog::PrinterSettingsDialog(const ConnectionRecord& record, ChannelProvider& channels,
                                             Notifier& notifier, QWidget* owner,
                                             std::vector<HostedPage> hosted)
    : QDialog(owner), notifier_(notifier), sender_(record, channels, notifier) {
    setObjectName("CPrinterSetDlg");
    setWindowTitle(uiText("PO_PRINTER_SET_DLG_CAPTION", "Set Printer"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The dialog's own background; the pages keep the normal window colour.
    const QPalette pagePalette = palette();
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->setPalette(pagePalette);
    tabs_->setUsesScrollButtons(true);

    const PageContext context{sender_, notifier_};
    for (const PageSlot& slot : settingsPageTable()) {
        QWidget* page = nullptr;
        const auto host = std::ranges::find(hosted, std::string{slot.objectName}, &HostedPage::objectName);
        if (slot.make) {
            page = slot.make(context, tabs_);
        } else if (host != hosted.end() && host->make) {
            page = host->make(*this, tabs_);
        }
        if (page) {
            page->setObjectName(slot.objectName);
        } else {
            page = new QWidget(tabs_);
            page->setObjectName(QString::fromLatin1(slot.objectName) + "NotSupplied");
        }
        // Alt+letter within each page: only the shown page's keys are live.
        assignMnemonics(*page);
        tabs_->addTab(page, QString::fromStdString(lookupText(slot.title.key())));
    }
    tabs_->setCurrentIndex(0);
    addTabSwitchKeys(*tabs_);

    // A thin busy bar in the bottom margin with a line saying what is
    // happening, shown only while a send runs.
    busyLabel_ = makeBusyLine(this);
    busyBar_ = new QProgressBar(this);
    busyBar_->setObjectName("busyIndicator");
    busyBar_->setRange(0, 0);
    busyBar_->setTextVisible(false);
    busyBar_->setMaximumHeight(dluSize(*this, 0, 5).height());
    hideKeepingSpace(*busyBar_);

    // The layout's margins and the tab strip follow the 386 x 250 unit template.
    auto* layout = new QVBoxLayout(this);
    const QSize topLeft = dluSize(*this, 18, 15);
    const QSize bottomRight = dluSize(*this, 16, 4);
    layout->setContentsMargins(topLeft.width(), topLeft.height(), bottomRight.width(), bottomRight.height());
    layout->setSpacing(dluSize(*this, 0, 3).height());
    layout->addWidget(tabs_, 1);
    // The row of program-supplied actions; hidden while it holds none.
    actions_ = new QWidget(this);
    actions_->setObjectName("actionRow");
    actionRow_ = new QHBoxLayout(actions_);
    actionRow_->setContentsMargins(0, 0, 0, 0);
    actionRow_->addStretch(1);
    actions_->hide();
    layout->addWidget(actions_);
    auto* busyRow = new QHBoxLayout;
    busyRow->addWidget(busyLabel_);
    busyRow->addWidget(busyBar_, 1);
    layout->addLayout(busyRow);
    // Every tab title readable at once in any language and font size: no tab
    // hidden behind the scroll arrows.
    const QSize templateSize = dluSize(*this, 352, 223);
    tabs_->setMinimumSize(
        std::max(templateSize.width(), tabs_->tabBar()->sizeHint().width() + dluSize(*this, 4, 0).width()),
        templateSize.height());

    connect(&sender_, &BackgroundSender::sendStarted, this, [this](const QString& target) {
        showSendingTo(*busyLabel_, target);
        showBusy(true);
    });
    connect(&sender_, &BackgroundSender::phaseChanged, this, [this](SendPhase phase) {
        if (phase == SendPhase::WaitingForClose && sender_.busy()) showWaitingForClose(*busyLabel_);
    });
    connect(&sender_, &BackgroundSender::sendFinished, this, [this](bool) { showBusy(false); });
}

void PrinterSettingsDialog::showBusy(bool busy) {
    if (busy) {
        focusBeforeSend_ = QApplication::focusWidget();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    tabs_->setEnabled(!busy);
    actions_->setEnabled(!busy);
    busyBar_->setVisible(busy);
    busyLabel_->setVisible(busy);
    if (!busy && focusBeforeSend_ && tabs_->isAncestorOf(focusBeforeSend_)) focusBeforeSend_->setFocus();
}

std::vector<QWidget*> PrinterSettingsDialog::pages() const {
    std::vector<QWidget*> all;
    for (int i = 0; i < tabs_->count(); ++i) all.push_back(tabs_->widget(i));
    return all;
}

void PrinterSettingsDialog::addActionButton(QPushButton* button, QChar letter) {
    // The row stays beside every page. Its buttons choose first, among
    // themselves, so they keep the letters of their own words; a page
    // control that had such a letter takes another.
    QSet<QChar> taken = mnemonicsIn(*actions_);
    assignMnemonic(*button, taken, letter);
    for (QWidget* page : pages()) releaseMnemonic(*page, mnemonicOf(button->text()), taken);
    button->setParent(actions_);
    actionRow_->addWidget(button);
    actions_->show();
}

void PrinterSettingsDialog::markPageChanged(QWidget* page) {
    const int index = tabs_->indexOf(page);
    if (index < 0) return;
    const QString title = tabs_->tabText(index);
    if (!title.endsWith(QLatin1String(" *"))) tabs_->setTabText(index, title + QStringLiteral(" *"));
}

void PrinterSettingsDialog::done(int result) {
    // Closing would destroy the sender under a running send.
    if (sender_.busy()) return;
    QDialog::done(result);
}

void PrinterSettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (handleDialogEnter(*this, *event)) return;
    QDialog::keyPressEvent(event);
}

}  // namespace kq
