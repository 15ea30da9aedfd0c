/*
 * Builds the search page and keeps its printer list and its table of found printers in step. A
 * search clears both once the broadcast has gone out. printerFound, driven by the DiscoveryHub
 * signal, then appends a row and a record together until kTablePlaces is reached. The buttons find
 * the selected row's record through selectedPrinter and then open the parameters dialog, send a
 * message through the shared BackgroundExchange, or emit useRequested. busyChanged disables the
 * sending buttons while any exchange runs, and the address picked in the combo is the one each
 * search is sent from.
 */
#include "netprinters/views/search_page.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalog/catalog.h"
#include "netprinters/model/network_parameters.h"
#include "netprinters/views/network_parameters_dialog.h"
#include "settings/model/base_commands.h"
#include "widgets/field_hints.h"
#include "widgets/page_helpers.h"
#include "widgets/page_widgets.h"

namespace kq {
namespace {

// The list's columns: the header's message id and the width in pixels; the
// last one fills the rest.
struct Column {
    // Message id of the header text, looked up with uiText.
    const char* headerId;
    // Width in pixels; not used for the last column, which stretches.
    int width;
};
constexpr std::array<Column, 4> kColumns{{
    {"PO_GSTR_UDP_COLUMN_MAC", 120},
    {"PO_GSTR_UDP_COLUMN_IP", 100},
    {"PO_GSTR_UDP_COLUMN_MASK", 100},
    {"PO_GSTR_UDP_COLUMN_GATEWAY", 0},
}};

// Pure blue, for the notice text.
const QColor kNoticeColour{0, 0, 255};

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

SearchPage::SearchPage(SearchPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    buildControls();
    fillLocalAddresses();
    connect(&services_.discovery, &DiscoveryHub::printerFound, this, &SearchPage::printerFound);
    connect(&services_.exchange, &BackgroundExchange::busyChanged, this, &SearchPage::showExchangeBusy);
    // Takes the exchange's current state, since the signal connected above reports only later
    // changes.
    showExchangeBusy(services_.exchange.busy());
}

void SearchPage::buildControls() {
    // Search first: a keyboard user who opens the page lands on it.
    searchButton_ = makeButton(this, QStringLiteral("searchButton"), "PO_GSTR_SEARCH", "Search Printers");
    setButton_ = makeButton(this, QStringLiteral("setButton"), "PO_GSTR_SET", "Set");
    statusButton_ = makeButton(this, QStringLiteral("statusButton"), "PO_IDC_BUTTON_UDP_STATUS", "Status");
    selfTestButton_ = makeButton(this, QStringLiteral("selfTestButton"), "PO_GSTR_SELF_TEST", "Self Test");
    rebootButton_ = makeButton(this, QStringLiteral("rebootButton"), "PO_GSTR_REBOOT", "Reboot Printer");
    useButton_ = makeButton(this, QStringLiteral("useButton"), "PO_GSTR_UDP_USE", "Use Printer");
    // An empty std::function converts to false, which leaves Status disabled.
    statusButton_->setEnabled(static_cast<bool>(services_.showStatus));

    list_ = makeControl<QTreeWidget>(this, QStringLiteral("printerList"));
    list_->setColumnCount(static_cast<int>(kColumns.size()));
    QStringList headers;
    for (const Column& column : kColumns) headers << uiText(column.headerId);
    list_->setHeaderLabels(headers);
    // The test i + 1 < size stops one short of the end. With four columns, sections 0 to 2 get
    // 120, 100 and 100 pixels, and the gateway column takes the rest.
    for (std::size_t i = 0; i + 1 < kColumns.size(); ++i)
        list_->header()->resizeSection(static_cast<int>(i), kColumns[i].width);
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionsMovable(false);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSortingEnabled(false);

    auto* notice =
        makeLabel(this, QStringLiteral("noticeLabel"), "PO_IDC_STATIC_UDP_NOTICE",
                  "Notice: After searched printers, please select the printer before other operation.");
    notice->setWordWrap(true);
    QPalette blue = notice->palette();
    blue.setColor(QPalette::WindowText, kNoticeColour);
    notice->setPalette(blue);
    notice->setAutoFillBackground(false);

    localAddressLabel_ = makeControl<QLabel>(this, QStringLiteral("localAddressLabel"));
    localAddressCombo_ = makeControl<QComboBox>(this, QStringLiteral("localAddressCombo"));
    localAddressCombo_->setToolTip(uiText("PO_GSTR_UDP_SEND_FROM", "The address searches are sent from"));
    localAddressCombo_->setAccessibleName(localAddressCombo_->toolTip());
    localAddressCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    inUseLabel_ = makeControl<QLabel>(this, QStringLiteral("inUseLabel"));
    // Hidden until a printer is first used.
    inUseLabel_->hide();

    setHint(*searchButton_, "PO_GSTR_TIP_UDP_SEARCH");
    setHint(*list_, "PO_GSTR_TIP_UDP_LIST");
    setHint(*setButton_, "PO_GSTR_TIP_UDP_SET");
    setHint(*statusButton_, "PO_GSTR_TIP_UDP_STATUS");
    setHint(*selfTestButton_, "PO_GSTR_TIP_UDP_SELF_TEST");
    setHint(*rebootButton_, "PO_GSTR_TIP_UDP_REBOOT");
    setHint(*useButton_, "PO_GSTR_TIP_UDP_USE");

    // The list on the left, the buttons in a column on its right, the notice
    // and the local address under the list.
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {searchButton_, setButton_, statusButton_, selfTestButton_, rebootButton_})
        buttons->addWidget(button);
    // A gap half a button high sets Use Printer apart from the buttons that act on the printer
    // itself.
    buttons->addSpacing(useButton_->sizeHint().height() / 2);
    buttons->addWidget(useButton_);
    buttons->addStretch(1);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(localAddressLabel_);
    addressRow->addWidget(localAddressCombo_);
    addressRow->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(list_, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(notice, 1, 0);
    grid->addWidget(inUseLabel_, 2, 0);
    grid->addLayout(addressRow, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);

    QWidget* previous = searchButton_;
    for (QWidget* next : std::initializer_list<QWidget*>{list_, setButton_, statusButton_, selfTestButton_,
                                                         rebootButton_, useButton_, localAddressCombo_}) {
        // Chains the focus order from Search through the list, the buttons and the address combo.
        setTabOrder(previous, next);
        previous = next;
    }

    connect(searchButton_, &QPushButton::clicked, this, &SearchPage::search);
    connect(setButton_, &QPushButton::clicked, this, &SearchPage::openParameters);
    connect(statusButton_, &QPushButton::clicked, this, [this] {
        if (const auto printer = selectedPrinter()) services_.showStatus(*printer);
    });
    connect(selfTestButton_, &QPushButton::clicked, this, [this] { sendToSelected(*buildSelfTest()); });
    // buildReboot always returns its two bytes, so the result is read directly.
    connect(rebootButton_, &QPushButton::clicked, this, [this] { sendToSelected(*buildReboot()); });
    connect(useButton_, &QPushButton::clicked, this, &SearchPage::useSelected);
    // The double-clicked item passed by the signal is not read. useSelected looks at the
    // selection, which the click has already set in this single-selection list.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &SearchPage::useSelected);
}

void SearchPage::fillLocalAddresses() {
    const LocalAddressChoices& choices = services_.localAddresses;
    // Each entry shows as "address (interface)", with the bare address as item data for findData
    // and chooseLocalAddress.
    for (const InterfaceAddress& choice : choices.addresses) {
        const QString address = qText(dottedText(choice.address));
        localAddressCombo_->addItem(address + " (" + qText(choice.interfaceName) + ")", address);
    }
    const QString chosen = qText(choices.decision.address);
    // With no rule pick the position is -1, which leaves the combo with no current entry and an
    // empty local address.
    int position = chosen.isEmpty() ? -1 : localAddressCombo_->findData(chosen);
    if (!chosen.isEmpty() && position < 0) {
        // The host name's address may belong to no adapter that is up.
        localAddressCombo_->insertItem(0, chosen, chosen);
        position = 0;
    }
    // Called by hand because the signal is only connected afterwards. This way localAddress_ and
    // the label are set even when setCurrentIndex changes nothing.
    localAddressCombo_->setCurrentIndex(position);
    // With no usable adapter and no pick, the combo is empty and disabled.
    localAddressCombo_->setEnabled(localAddressCombo_->count() > 0);
    chooseLocalAddress(position);
    connect(localAddressCombo_, &QComboBox::currentIndexChanged, this, &SearchPage::chooseLocalAddress);
}

void SearchPage::chooseLocalAddress(int index) {
    // Reads the item data, so the interface name in the shown text never reaches sendSearch.
    localAddress_ = index < 0 ? std::string{} : localAddressCombo_->itemData(index).toString().toStdString();
    // The label runs straight into the address, as it always has.
    localAddressLabel_->setText(uiText("PO_IDC_STATIC_UDP_LOCAL_IP", "Local IP Address:") +
                                qText(localAddress_));
}

void SearchPage::search() {
    // A hub that cannot receive answers stops the search before sending, so the list is not
    // emptied for a search that could find nothing.
    if (const auto& failure = services_.discovery.listenFailure()) {
        services_.notifier.show(
            {NoticeKind::Error, "PO_GSTR_UDP_SEARCH_FAIL", "answers cannot be received: " + *failure});
        return;
    }
    // Without a sendSearch service, the page takes the same failure path as a refused send.
    const auto sent = services_.sendSearch
                          ? services_.sendSearch(localAddress_)
                          : std::expected<void, std::string>(std::unexpect, "no way to send a search");
    if (!sent) {
        // The list keeps what an earlier search found.
        services_.notifier.show({NoticeKind::Error, "PO_GSTR_UDP_SEARCH_FAIL", sent.error()});
        return;
    }
    // Cleared only after a send succeeds, and both together, so rows and records stay one to one
    // and the full-table notice can be shown again.
    list_->clear();
    table_.clear();
    toldTableFull_ = false;
}

void SearchPage::printerFound(const FoundPrinter& printer) {
    if (static_cast<std::size_t>(list_->topLevelItemCount()) != table_.size()) {
        // Rows and records must stay one to one, or a button would act on another printer.
        QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("Count is error"),
                        QMessageBox::Ok | QMessageBox::Cancel, window());
        box.setObjectName("countErrorBox");
        box.button(QMessageBox::Ok)->setText(uiText("PO_GSTR_OK", "OK"));
        box.button(QMessageBox::Cancel)->setText(uiText("PO_GSTR_MSGBOX_CANCEL", "Cancel"));
        box.exec();
        return;
    }
    // With 1024 records, the 1025th reply is dropped and the notice shown once. Later replies in
    // the same search are dropped silently.
    if (table_.size() >= kTablePlaces) {
        // Told once per search; the flag is set first, since replies keep arriving while the box is open.
        if (!toldTableFull_) {
            toldTableFull_ = true;
            services_.notifier.show({NoticeKind::Error, "PO_GSTR_UDP_TABLE_FULL", {}});
        }
        return;
    }
    // The cells follow kColumns: MAC in decimal, then IP, mask and gateway.
    auto* row =
        new QTreeWidgetItem(QStringList{qText(macDecimalText(printer.mac)), qText(dottedText(printer.ip)),
                                        qText(dottedText(printer.mask)), qText(dottedText(printer.gateway))});
    list_->addTopLevelItem(row);
    // Pushed right after its row, so row n and table_[n] are always the same printer.
    table_.push_back(printer);
}

std::optional<FoundPrinter> SearchPage::selectedPrinter() {
    const auto selected = list_->selectedItems();
    // With nothing selected, the row stays -1 and the operator is asked to select a printer.
    const int row = selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.first());
    if (row < 0 || row >= list_->topLevelItemCount() || static_cast<std::size_t>(row) >= table_.size()) {
        services_.notifier.show({NoticeKind::Error, "PO_GSTR_PARAM_SET_SELECT_PRINTER", {}});
        return std::nullopt;
    }
    // Returned by value, so a search that clears table_ later cannot change the record a caller
    // holds.
    return table_[static_cast<std::size_t>(row)];
}

void SearchPage::openParameters() {
    const auto printer = selectedPrinter();
    if (!printer) return;
    // A modal dialog on the stack. exec() returns only after it has closed, and the dialog refuses
    // to close while its message is on its way.
    NetworkParametersDialog dialog(*printer, services_.exchange, services_.notifier,
                                   QApplication::activeWindow());
    // Cancel and Exit give Rejected, and then nothing is repeated.
    if (dialog.exec() != QDialog::Accepted) return;
    // Sent or not, the list is rebuilt from fresh answers once the printer
    // has had time to restart; the program stays responsive meanwhile.
    QTimer::singleShot(services_.searchAgainDelay, this, &SearchPage::search);
}

void SearchPage::sendToSelected(Bytes bytes) {
    const auto printer = selectedPrinter();
    if (!printer) return;
    // The failure is told even when this page has closed meanwhile.
    Notifier& notifier = services_.notifier;
    // The exchange is the context object and the callback captures only the notifier, so the
    // callback never touches this page. The return value is not read. While an exchange runs,
    // showExchangeBusy has already disabled the buttons that lead here.
    services_.exchange.start(
        dottedText(printer->ip), std::move(bytes), &services_.exchange,
        [&notifier](const std::expected<void, std::string>& outcome) {
            if (!outcome) notifier.show({NoticeKind::Error, "PO_GSTR_SEND_TCP_DATA_ERROR", outcome.error()});
        });
}

void SearchPage::useSelected() {
    const auto printer = selectedPrinter();
    if (!printer) return;
    // The label keeps the last printer used, even after a new search empties the list.
    inUseLabel_->setText(uiText("PO_GSTR_UDP_IN_USE", "The other pages send to:") + " " +
                         qText(dottedText(printer->ip)));
    inUseLabel_->show();
    // Emits a copy of the record, not a reference into table_.
    emit useRequested(*printer);
}

void SearchPage::showExchangeBusy(bool busy) {
    // One exchange with a printer at a time.
    for (QPushButton* button : {setButton_, selfTestButton_, rebootButton_}) button->setEnabled(!busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

}  // namespace kq
