#pragma once
// The "Search Printer" page: sends the discovery broadcast, lists the
// printers that answer (in arrival order, duplicates kept, at most 1024 per
// search) and runs the network parameter dialog, the self-test page and a
// reboot on the printer selected in the list, at the address it was found
// at. "Use Printer" (or a double click) makes the selected printer the
// connection of the other pages.
//
// Rows are selected by click or keyboard only, never by the resting mouse
// pointer, so the printer a button acts on is the one the operator chose.

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "netprinters/model/found_printer.h"
#include "netprinters/views/search_page_services.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kq {

class SearchPage : public QWidget {
    Q_OBJECT

public:
    static constexpr std::size_t kTablePlaces = 1024;

    explicit SearchPage(SearchPageServices services, QWidget* parent = nullptr);

    // The address searches are sent from: the rule's pick or the operator's.
    const std::string& localAddress() const { return localAddress_; }
    // The printers found since the last search that was sent, row by row.
    const std::vector<FoundPrinter>& printers() const { return table_; }

    // Sends a search; when it went out, the list starts empty. When it could
    // not be sent, the list stays and the reason is shown.
    void search();

signals:
    // "Use Printer": the other pages should send to this printer.
    void useRequested(const kq::FoundPrinter& printer);

private:
    void buildControls();
    void fillLocalAddresses();
    void chooseLocalAddress(int index);
    void printerFound(const FoundPrinter& printer);
    // The selected row's record; none (and the operator told) without one.
    std::optional<FoundPrinter> selectedPrinter();
    void openParameters();
    void sendToSelected(Bytes bytes);
    void useSelected();
    void showExchangeBusy(bool busy);

    SearchPageServices services_;
    std::string localAddress_;
    std::vector<FoundPrinter> table_;
    bool toldTableFull_ = false;

    QTreeWidget* list_ = nullptr;
    QLabel* localAddressLabel_ = nullptr;
    QComboBox* localAddressCombo_ = nullptr;
    QLabel* inUseLabel_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* setButton_ = nullptr;
    QPushButton* statusButton_ = nullptr;
    QPushButton* selfTestButton_ = nullptr;
    QPushButton* rebootButton_ = nullptr;
    QPushButton* useButton_ = nullptr;
};

}  // namespace kq
