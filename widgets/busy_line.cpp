/*
 * makeBusyLine creates an empty fixed label that is hidden but keeps its space. The two show
 * functions only set catalog text on it, so making it visible is left to the caller.
 */
#include "widgets/busy_line.h"

#include <QLabel>
#include <QSizePolicy>

#include "catalog/text_arguments.h"
#include "widgets/page_widgets.h"

namespace kq {

void hideKeepingSpace(QWidget& widget) {
    QSizePolicy keepSpace = widget.sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(keepSpace);
    widget.hide();
}

QLabel* makeBusyLine(QWidget* parent) {
    QLabel* line = makeFixedLabel(parent, QStringLiteral("busyLabel"), {});
    hideKeepingSpace(*line);
    return line;
}

void showSendingTo(QLabel& line, const QString& target) {
    line.setText(QString::fromStdString(text("PO_GSTR_BUSY_SENDING", {target.toStdString()})));
}

void showWaitingForClose(QLabel& line) {
    line.setText(QString::fromStdString(text("PO_GSTR_BUSY_WAITING_FOR_CLOSE")));
}

}  // namespace kq
