#pragma once
// A small window with a printer's status as words with icons (ready, paper
// near end, paper out, cover open, error) and every condition group below
// them. It reads when it opens and again on "Refresh", on a worker, so the
// window never stops repainting; it stays open until a read has ended.

#include <QDialog>
#include <string>

#include "status/views/status_worker.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kq {

class StatusDialog : public QDialog {
    Q_OBJECT

public:
    // `subject` names the printer ("192.168.1.87"); `read` asks it.
    StatusDialog(const std::string& subject, StatusWorker::Read read, QWidget* parent = nullptr);

    void refresh();
    bool reading() const { return worker_.busy(); }

    void reject() override;
    void accept() override;

private:
    void showReading();
    void showResult();

    StatusWorker::Read read_;
    StatusWorker worker_;
    QListWidget* words_ = nullptr;
    QLabel* details_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace kq
