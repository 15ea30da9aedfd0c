#pragma once
// An IPv4 address field: four parts of 0 to 255 side by side. A part left
// blank reads as 0. Typing a dot or a third digit moves on to the next part;
// a dot right after such a move is taken as already done.

#include <QWidget>
#include <array>
#include <cstdint>

class QKeyEvent;
class QLineEdit;

namespace kq {

class IpAddressEdit : public QWidget {
    Q_OBJECT

public:
    explicit IpAddressEdit(QWidget* parent = nullptr);

    // The four parts, first (most significant) part first; blank parts are 0.
    std::array<std::uint8_t, 4> address() const;

    // Fills the parts from dotted text ("192.168.1.87"); missing parts stay blank.
    void setAddress(const QString& dotted);
    void setAddress(const std::array<std::uint8_t, 4>& address);

    // The part at `index` (0 to 3), for typing into it.
    QLineEdit* part(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(int index, const QKeyEvent& key);
    bool pasteAddress();
    void focusPart(int index);

    std::array<QLineEdit*, 4> parts_{};
    // Set when a third digit moved the focus on, so the dot the user types
    // next (as the end of that part) does not skip a further part.
    bool movedOnByItself_ = false;
};

}  // namespace kq
