#pragma once
// The "Set Printer" dialog: a tab strip with the settings pages of the page
// table, one visible at a time. Pages are made once per opening and keep what
// the operator typed across tab switches. Closing (Enter, Esc, close box)
// sends nothing; while a send is running the pages are disabled and the
// dialog does not close.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "connection/model/channel.h"
#include "connection/model/connection_record.h"
#include "connection/model/notifier.h"
#include "settings/views/background_sender.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace kq {

class PrinterSettingsDialog;

// A page of the page table that the program makes itself, for the slot of
// that object name.
struct HostedPage {
    std::string objectName;
    std::function<QWidget*(PrinterSettingsDialog& dialog, QWidget* parent)> make;
};

class PrinterSettingsDialog : public QDialog {
    Q_OBJECT

public:
    // The record is copied: every send of this opening goes to the same
    // target, unless useConnection() changes it. A slot whose page is not
    // hosted holds an empty page named "<objectName>NotSupplied".
    PrinterSettingsDialog(const ConnectionRecord& record, ChannelProvider& channels, Notifier& notifier,
                          QWidget* owner = nullptr, std::vector<HostedPage> hosted = {});

    BackgroundSender& sender() { return sender_; }

    // The pages send to `record` from now on; false while a send is running.
    bool useConnection(const ConnectionRecord& record) { return sender_.setRecord(record); }

    void done(int result) override;

    // The pages in tab order (hosted ones included).
    std::vector<QWidget*> pages() const;
    // Adds a button to the row below the pages (for actions the program
    // supplies, such as profiles); it is disabled while a send runs. Its
    // Alt+letter is free on every page: `letter` where its text has none
    // free of its own (a Chinese text).
    void addActionButton(QPushButton* button, QChar letter = {});
    // Marks a page's tab as changed from what the dialog opened with.
    void markPageChanged(QWidget* page);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showBusy(bool busy);

    Notifier& notifier_;
    BackgroundSender sender_;
    QTabWidget* tabs_ = nullptr;
    QProgressBar* busyBar_ = nullptr;
    QWidget* actions_ = nullptr;
    QHBoxLayout* actionRow_ = nullptr;
    QLabel* busyLabel_ = nullptr;
    QWidget* focusBeforeSend_ = nullptr;
};

}  // namespace kq
