/*
 * Routes a page's built command: a refusal becomes an error notice and an optional return to the
 * refused field, while a command goes to the shared sender with its setting name.
 */
#include "settings/views/settings_page.h"

#include "widgets/refused_field.h"

namespace kq {

SettingsPage::SettingsPage(PageContext context, QWidget* parent) : QWidget(parent), context_(context) {}

void SettingsPage::submit(const std::expected<Bytes, MessageId>& command, const QString& setting,
                          QWidget* refused) {
    if (!command) {
        showMessage(command.error());
        if (refused) focusRefusedField(*refused);
        return;
    }
    context_.sender.sendCommand(*command, setting.toStdString());
}

void SettingsPage::showMessage(MessageId id) {
    context_.notifier.show({NoticeKind::Error, id, {}});
}

}  // namespace kq
