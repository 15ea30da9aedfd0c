#pragma once
// A settings page on its own, wired as the dialog wires it but sending
// synchronously: the command goes through the real send operation into a
// recording channel, refusals and outcomes into a recording notifier.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <clocale>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/message_id.h"
#include "connection/model/channel.h"
#include "connection/model/connection_record.h"
#include "connection/model/hex_text.h"
#include "connection/model/notifier.h"
#include "settings/model/build_result.h"
#include "settings/views/page_context.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"

namespace kq::test {

// Sends through the real send operation, on the calling thread, with
// success reporting on. (Defined apart: the send operation's headers and the
// page builders' headers each declare their own Parity.)
std::unique_ptr<CommandSender> synchronousSender(ChannelProvider& channels, Notifier& notifier,
                                                 ConnectionRecord record);

// A network connection: the kind that reports "Set success".
template <class Page>
class PageHarness {
public:
    PageHarness() { page.show(); }

    template <class W = QWidget>
    W& find(const char* name) {
        auto* widget = page.template findChild<W*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            ADD_FAILURE() << "no widget named " << name;
            throw std::runtime_error(name);  // ends the test body; the failure is already recorded
        }
        return *widget;
    }

    void type(const char* edit, const QString& text) { find<QLineEdit>(edit).setText(text); }
    QString text(const char* edit) { return find<QLineEdit>(edit).text(); }

    // A list's entries in order, with the selected one marked "*".
    QStringList entries(const char* combo) {
        const auto& box = find<QComboBox>(combo);
        QStringList out;
        for (int i = 0; i < box.count(); ++i) out << (i == box.currentIndex() ? "*" : "") + box.itemText(i);
        return out;
    }

    void choose(const char* combo, const QString& entry) {
        auto& box = find<QComboBox>(combo);
        const int index = box.findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString() << " is not in " << combo;
        box.setCurrentIndex(index);
    }

    void press(const char* button) {
        auto& b = find<QAbstractButton>(button);
        EXPECT_TRUE(b.isEnabled()) << button << " is disabled";
        b.click();
    }

    std::vector<Bytes> sent() const { return channels.sentBytes(); }
    std::vector<RecordedNotice> notices() const { return notifier.notices(); }

    // Exactly one command sent, and the success notice for it.
    void expectSentOnce(const BuildResult& expected) {
        ASSERT_TRUE(expected.has_value()) << "the builder refused " << expected.error().key();
        const auto writes = sent();
        ASSERT_EQ(writes.size(), 1U);
        EXPECT_EQ(hexText(writes[0]), hexText(*expected));
        EXPECT_EQ(notices(), (std::vector<RecordedNotice>{{NoticeKind::Success, "PO_GSTR_SET_SUCCESS", ""}}));
    }
    void expectSentOnce(const char* expectedHex) {
        const auto writes = sent();
        ASSERT_EQ(writes.size(), 1U);
        EXPECT_EQ(hexText(writes[0]), expectedHex);
    }

    // Nothing sent, one error notice with the refusal's message.
    void expectRefused(MessageId id) {
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(notices(), (std::vector<RecordedNotice>{{NoticeKind::Error, std::string{id.key()}, ""}}));
    }

    RecordingChannels channels;
    RecordingNotifier notifier;
    std::unique_ptr<CommandSender> sender =
        synchronousSender(channels, notifier, {ConnectionKind::Network, "Ethernet"});
    Page page{PageContext{*sender, notifier}};
};

// Runs a test body under another LC_CTYPE (the printer's character set
// follows it) and puts the previous one back.
class ScopedCharacterLocale {
public:
    explicit ScopedCharacterLocale(const char* name) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
        ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~ScopedCharacterLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
    ScopedCharacterLocale(const ScopedCharacterLocale&) = delete;
    ScopedCharacterLocale& operator=(const ScopedCharacterLocale&) = delete;
    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

}  // namespace kq::test
