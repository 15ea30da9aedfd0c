#pragma once
// Base of every settings page: a page reads its controls into its builder's
// input, calls the builder, and hands the result here. A refusal is shown
// (caption "ERROR", OK and Cancel) and nothing is sent; a command is sent
// once. No page assembles bytes itself.

#include <QWidget>
#include <expected>

#include "catalog/message_id.h"
#include "connection/model/bytes.h"
#include "settings/views/page_context.h"

namespace kq {

class SettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPage(PageContext context, QWidget* parent = nullptr);

protected:
    // `setting` names what the command sets on a page with several "Set"
    // buttons (the label of its row), for the result's detail text. After a
    // refusal's message the operator is back in `refused`, its text selected.
    void submit(const std::expected<Bytes, MessageId>& command, const QString& setting = {},
                QWidget* refused = nullptr);

    // Shows an input error; the answer is not used.
    void showMessage(MessageId id);

    PageContext context() const { return context_; }

private:
    PageContext context_;
};

}  // namespace kq
