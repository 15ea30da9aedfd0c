/*
 * Shows a one-line status as a small icon beside a text label, cut with an ellipsis to fit its
 * width. Each show method goes through display, which sets the icon, keeps the full text in
 * fullText_ and sets the tooltip. elide then fits that text to the label. resizeEvent runs elide
 * again, so widening the line brings back text that was cut.
 */
#include "status/views/status_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

#include "catalog/catalog.h"
#include "status/model/status_text.h"
#include "status/views/status_icons.h"

namespace kq {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    setObjectName("statusLine");
    icon_ = new QLabel(this);
    icon_->setObjectName("statusIcon");
    text_ = new QLabel(this);
    text_->setObjectName("statusText");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon_);
    layout->addWidget(text_, 1);
    showNotRead();
}

QString StatusLine::text() const {
    return fullText_;
}

void StatusLine::showNotRead() {
    display({}, QString::fromStdString(kq::text("PO_GSTR_STATUS_NOT_READ")), {});
}

void StatusLine::showReading() {
    display(statusReadingIcon(*this), QString::fromStdString(kq::text("PO_GSTR_STATUS_READING")), {});
}

void StatusLine::showResult(const StatusResult& result) {
    if (!result) {
        const QString failure = QString::fromStdString(failureText(result.error()));
        display(statusFailureIcon(*this), failure, failure);
        return;
    }
    QStringList lines;
    for (const auto& line : statusLines(*result)) lines << QString::fromStdString(line);
    display(statusSummaryIcon(statusWords(*result), *this), QString::fromStdString(statusSummary(*result)),
            lines.join('\n'));
}

void StatusLine::display(const QIcon& icon, const QString& text, const QString& tip) {
    const int size = fontMetrics().height();
    // A null icon clears the pixmap. The fixed width keeps the text from shifting whether or not
    // an icon is shown.
    icon_->setPixmap(icon.isNull() ? QPixmap{} : icon.pixmap(size, size));
    icon_->setFixedWidth(size);
    fullText_ = text;
    setToolTip(tip.isEmpty() ? text : tip);
    elide();
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elide();
}

// A long reason is cut at the line's end; the tooltip keeps it whole.
void StatusLine::elide() {
    // Never asks for less than one pixel, since the label may have no width before it is laid out.
    text_->setText(text_->fontMetrics().elidedText(fullText_, Qt::ElideRight, std::max(text_->width(), 1)));
}

}  // namespace kq
