#include "widgets/ip_address_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <utility>

#include "widgets/page_widgets.h"

namespace kq {

namespace {

// A part whose old text is selected whenever it gets the focus, so what is
// typed replaces it instead of running into it ("0" then "127" gave "012").
class AddressPart : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (event->reason() == Qt::MouseFocusReason)
            selectOnRelease_ = true;  // the press places the cursor after this
        else
            selectAll();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        if (selectOnRelease_ && !hasSelectedText()) selectAll();
        selectOnRelease_ = false;
    }

private:
    bool selectOnRelease_ = false;
};

// Only 0 to 255 can be typed, so every part always fits its byte.
const QRegularExpression& octetPattern() {
    static const QRegularExpression octet(
        QStringLiteral("^(|[0-9]|[1-9][0-9]|0[0-9]{1,2}|1[0-9]{2}|2[0-4][0-9]|25[0-5])$"));
    return octet;
}

}  // namespace

IpAddressEdit::IpAddressEdit(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        auto* part = new AddressPart(this);
        part->setObjectName(QStringLiteral("part%1").arg(i));
        part->setValidator(new QRegularExpressionValidator(octetPattern(), part));
        part->setMaxLength(3);
        part->setAlignment(Qt::AlignCenter);
        // Three digits wide: an address does not stretch across a dialog.
        fitToDigits(*part, 3);
        part->installEventFilter(this);
        connect(part, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text.size() == 3 && i < 3 && parts_[static_cast<std::size_t>(i)]->cursorPosition() == 3) {
                focusPart(i + 1);
                movedOnByItself_ = true;
            }
        });
        parts_[static_cast<std::size_t>(i)] = part;
        if (i > 0) row->addWidget(new QLabel(QStringLiteral("."), this));
        row->addWidget(part);
    }
    row->addStretch(1);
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
    for (int i = 0; i < 4; ++i) {
        if (watched != parts_[static_cast<std::size_t>(i)]) continue;
        if (event->type() == QEvent::FocusOut) movedOnByItself_ = false;
        if (event->type() == QEvent::KeyPress && handleKey(i, *static_cast<QKeyEvent*>(event))) return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool IpAddressEdit::handleKey(int index, const QKeyEvent& key) {
    const bool afterMoveOn = std::exchange(movedOnByItself_, false);
    QLineEdit* part = parts_.at(static_cast<std::size_t>(index));
    if (key.matches(QKeySequence::Paste)) return pasteAddress();
    if (key.key() == Qt::Key_Period) {
        if (!afterMoveOn && index < 3) focusPart(index + 1);
        return true;  // a dot is never part of a part's text
    }
    if (key.key() == Qt::Key_Backspace && index > 0 && part->cursorPosition() == 0 &&
        !part->hasSelectedText()) {
        focusPart(index - 1);
        QLineEdit* previous = parts_.at(static_cast<std::size_t>(index - 1));
        previous->deselect();
        previous->end(false);
        return true;
    }
    return false;
}

// A dotted address pasted into any part fills all four; anything else is
// left to the part itself, whose validator takes a single number or nothing.
bool IpAddressEdit::pasteAddress() {
    const QString text = QApplication::clipboard()->text().trimmed();
    if (!text.contains(QLatin1Char('.'))) return false;
    const QStringList pieces = text.split(QLatin1Char('.'));
    if (pieces.size() != 4) return true;
    for (const QString& piece : pieces)
        if (piece.isEmpty() || !octetPattern().match(piece).hasMatch()) return true;
    setAddress(text);
    focusPart(3);
    return true;
}

void IpAddressEdit::focusPart(int index) {
    QLineEdit* next = parts_.at(static_cast<std::size_t>(index));
    next->setFocus(Qt::OtherFocusReason);
    next->selectAll();
}

}  // namespace kq
