#include "catalog/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kq {

std::unique_ptr<QTranslator> installQtTranslation(const QLocale& locale) {
    // The first language is the one the user asked for (LANGUAGE may ask for
    // Chinese on an English system); English users touch no file at all.
    const QStringList languages = locale.uiLanguages();
    if (languages.isEmpty()) return nullptr;
    const QLocale::Language language = QLocale(languages.front()).language();
    if (language == QLocale::English || language == QLocale::C || language == QLocale::AnyLanguage)
        return nullptr;

    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    // "qt" gathers every Qt module's texts; a system that splits them may
    // ship only "qtbase", which holds the dialogs' and buttons' texts.
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder) &&
        !translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace kq
