/*
 * Maps status words to icons, each taken from the desktop theme by name, with a Qt style icon as
 * the fallback. statusWordIcon sorts the words into three severities, and statusSummaryIcon picks
 * one of those three for a whole set of words.
 */
#include "status/views/status_icons.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace kq {
namespace {

// The desktop theme's icon where there is one, the style's own otherwise.
QIcon themed(const char* name, QStyle::StandardPixmap fallback, const QWidget& widget) {
    return QIcon::fromTheme(QString::fromLatin1(name),
                            widget.style()->standardIcon(fallback, nullptr, &widget));
}

}  // namespace

QIcon statusWordIcon(StatusWord word, const QWidget& widget) {
    switch (word) {
        case StatusWord::Ready:
            return themed("dialog-ok", QStyle::SP_DialogApplyButton, widget);
        case StatusWord::Offline:
        case StatusWord::CoverOpen:
        case StatusWord::PaperNearEnd:
            return themed("dialog-warning", QStyle::SP_MessageBoxWarning, widget);
        case StatusWord::PaperOut:
        case StatusWord::Error:
            return themed("dialog-error", QStyle::SP_MessageBoxCritical, widget);
    }
    // Reached only for a value outside the enumerators, and gives a null icon.
    return {};
}

// Error beats everything else, and a tick needs Ready without PaperNearEnd. Anything else gets the
// warning icon, for example {Ready, PaperNearEnd}, {Offline} or an empty list.
QIcon statusSummaryIcon(const std::vector<StatusWord>& words, const QWidget& widget) {
    const auto has = [&words](StatusWord w) { return std::ranges::find(words, w) != words.end(); };
    if (has(StatusWord::PaperOut) || has(StatusWord::Error)) return statusWordIcon(StatusWord::Error, widget);
    if (has(StatusWord::Ready) && !has(StatusWord::PaperNearEnd))
        return statusWordIcon(StatusWord::Ready, widget);
    return statusWordIcon(StatusWord::PaperNearEnd, widget);
}

QIcon statusFailureIcon(const QWidget& widget) {
    return themed("dialog-error", QStyle::SP_MessageBoxCritical, widget);
}

QIcon statusReadingIcon(const QWidget& widget) {
    return themed("view-refresh", QStyle::SP_BrowserReload, widget);
}

}  // namespace kq
