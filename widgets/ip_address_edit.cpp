#include "widgets/ip_address_edit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kq {

IpAddressEdit::IpAddressEdit(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Only 0 to 255 can be typed, so every part always fits its byte.
    const QRegularExpression octet(
        QStringLiteral("^(|[0-9]|[1-9][0-9]|0[0-9]{1,2}|1[0-9]{2}|2[0-4][0-9]|25[0-5])$"));
    for (int i = 0; i < 4; ++i) {
        auto* part = new QLineEdit(this);
        part->setObjectName(QStringLiteral("part%1").arg(i));
        part->setValidator(new QRegularExpressionValidator(octet, part));
        part->setMaxLength(3);
        part->setAlignment(Qt::AlignCenter);
        part->setMinimumWidth(part->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
        part->installEventFilter(this);
        connect(part, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text.size() == 3 && i < 3) focusPart(i + 1);
        });
        parts_[static_cast<std::size_t>(i)] = part;
        if (i > 0) row->addWidget(new QLabel(QStringLiteral("."), this));
        row->addWidget(part, 1);
    }
    setFocusProxy(parts_[0]);
}

std::array<std::uint8_t, 4> IpAddressEdit::address() const {
    std::array<std::uint8_t, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        // The validator keeps each part within 0 to 255; blank gives 0.
        const int value = parts_[i]->text().toInt();
        out[i] = static_cast<std::uint8_t>(value & 0xFF);
    }
    return out;
}

void IpAddressEdit::setAddress(const QString& dotted) {
    const QStringList pieces = dotted.split(QLatin1Char('.'));
    for (std::size_t i = 0; i < 4; ++i) {
        const auto index = static_cast<qsizetype>(i);
        parts_[i]->setText(index < pieces.size() ? pieces[index] : QString());
    }
}

void IpAddressEdit::setAddress(const std::array<std::uint8_t, 4>& address) {
    for (std::size_t i = 0; i < 4; ++i) parts_[i]->setText(QString::number(address[i]));
}

QLineEdit* IpAddressEdit::part(int index) const {
    return parts_.at(static_cast<std::size_t>(index));
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (int i = 0; i < 3; ++i) {
            if (watched == parts_[static_cast<std::size_t>(i)] && key->key() == Qt::Key_Period) {
                focusPart(i + 1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IpAddressEdit::focusPart(int index) {
    QLineEdit* next = parts_.at(static_cast<std::size_t>(index));
    next->setFocus(Qt::OtherFocusReason);
    next->selectAll();
}

}  // namespace kq
