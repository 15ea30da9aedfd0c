#pragma once
// Qt's own texts (file dialogs, standard buttons, text-field menus) in the
// user's language, from the translations installed with Qt.

#include <QLocale>
#include <QTranslator>
#include <memory>

namespace kq {

// Installs Qt's translation for the locale's first user-interface language
// and returns it; it stays installed while it lives. Nothing for English or
// the C locale, whose texts Qt has built in, and nothing when the language's
// file is not installed. Call once the application object exists.
std::unique_ptr<QTranslator> installQtTranslation(const QLocale& locale);

}  // namespace kq
