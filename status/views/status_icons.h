#pragma once
// The icon beside each status word: a tick for ready, a warning for what an
// operator can fix at the printer (paper near end, cover open, offline), an
// error sign for paper out, errors and a status that could not be read.

#include <QIcon>
#include <vector>

#include "status/model/status_text.h"

class QWidget;

namespace kq {

QIcon statusWordIcon(StatusWord word, const QWidget& widget);
// The gravest of the words' icons, for a one-line summary.
QIcon statusSummaryIcon(const std::vector<StatusWord>& words, const QWidget& widget);
QIcon statusFailureIcon(const QWidget& widget);
QIcon statusReadingIcon(const QWidget& widget);

}  // namespace kq
