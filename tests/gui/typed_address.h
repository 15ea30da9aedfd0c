#pragma once
// Addresses typed into an address field key by key, as a user types them:
// the focus into the first part, then each key to whichever part has the focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <cstdint>

#include "widgets/ip_address_edit.h"

namespace kq::test {

struct TypedAddress {
    const char* keys;
    std::array<std::uint8_t, 4> kept;
};

// Straight through with dots, with the advance at three digits taken or not,
// and without dots at all; every part starts with old text to replace.
inline constexpr std::array kTypedAddresses{
    TypedAddress{"192.168.1.50", {192, 168, 1, 50}},
    TypedAddress{"127.0.0.1", {127, 0, 0, 1}},
    TypedAddress{"10.0.0.1", {10, 0, 0, 1}},
    TypedAddress{"255.255.255.0", {255, 255, 255, 0}},
    TypedAddress{"192168001050", {192, 168, 1, 50}},
    TypedAddress{"1.22.333.4", {1, 22, 33, 4}},  // 333 does not fit: the last 3 is not taken
};

// Each key goes to whichever part of `edit` has the focus by then. The
// focus is followed within the field, so a window the test platform did not
// activate is typed into all the same.
inline void typeOnwards(IpAddressEdit& edit, const char* keys) {
    for (const char* key = keys; *key != '\0'; ++key) {
        QWidget* focused = edit.focusWidget();
        ASSERT_TRUE(focused) << "no part has the focus before " << key;
        QTest::keyClick(focused, *key);
    }
}

// The first part gets the focus anew, as when coming from another field.
inline void typeAddress(IpAddressEdit& edit, const char* keys) {
    edit.part(0)->setFocus(Qt::OtherFocusReason);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(edit.part(0), &focusIn);
    typeOnwards(edit, keys);
}

// Types every address of the table over the previous one and checks it is kept.
inline void expectTypedAddressesKept(IpAddressEdit& edit) {
    edit.setAddress(QStringLiteral("9.9.9.9"));
    for (const TypedAddress& typed : kTypedAddresses) {
        SCOPED_TRACE(typed.keys);
        typeAddress(edit, typed.keys);
        EXPECT_EQ(edit.address(), typed.kept);
    }
}

}  // namespace kq::test
