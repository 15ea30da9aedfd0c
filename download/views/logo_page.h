#pragma once
// The "Logo" page of the Download dialog: a list of up to 64 image files,
// the selected one previewed as the printer will print it, and Download,
// which replaces the printer's stored logos with the whole list.
//
// Rows are chosen by click and keyboard only, so the row Delete removes is
// always the one the operator picked.

#include <QWidget>

#include "download/model/logo_list.h"
#include "download/model/paper_fit.h"
#include "download/views/download_context.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kq {

class LogoPage : public QWidget {
    Q_OBJECT

public:
    LogoPage(const DownloadContext& context, QWidget* parent = nullptr);

    const LogoList& list() const { return list_; }

private:
    void add();
    void remove();
    void download();
    void printSelected();
    void showPreview();
    void updateButtons();
    int selectedRow() const;
    PaperFit fit() const;

    DownloadContext context_;
    LogoList list_;
    QTreeWidget* listView_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* downloadButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QComboBox* fitCombo_ = nullptr;
    QLabel* previewImage_ = nullptr;
    QLabel* previewSize_ = nullptr;
    QLabel* previewWarning_ = nullptr;
};

}  // namespace kq
