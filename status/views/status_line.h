#pragma once
// One line at the bottom of a window that says how the printer is: an icon
// and "Status: Ready" (or what is wrong, or why it could not be read). The
// tooltip holds every condition group.

#include <QWidget>

#include "status/model/status_query.h"

class QLabel;

namespace kq {

class StatusLine : public QWidget {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    void showNotRead();
    void showReading();
    void showResult(const StatusResult& result);

    QString text() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void display(const QIcon& icon, const QString& text, const QString& tip);
    void elide();

    QLabel* icon_ = nullptr;
    QLabel* text_ = nullptr;
    QString fullText_;
};

}  // namespace kq
