#include "shell/message_box_notifier.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <cstdio>

#include "catalog/catalog.h"

namespace kq {
namespace {

void showOnUiThread(const Notice& notice) {
    const bool error = notice.kind == NoticeKind::Error;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                    QString::fromLatin1(notice.caption()), QString::fromStdString(text(notice.message)),
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.setObjectName("messageBox");
    // Qt's own button words are English; the catalog has them in the operator's language.
    box.button(QMessageBox::Ok)->setText(QString::fromStdString(text("PO_GSTR_OK")));
    box.button(QMessageBox::Cancel)->setText(QString::fromStdString(text("PO_GSTR_MSGBOX_CANCEL")));
    // The reason is a short phrase ("Connection refused"): shown at once, not behind a button.
    if (!notice.detail.empty()) box.setInformativeText(QString::fromStdString(notice.detail));
    // What the doctor found: behind "Show Details...", for those who want to fix it.
    if (!notice.details.empty()) box.setDetailedText(QString::fromStdString(notice.details));
    box.exec();
}

}  // namespace

void MessageBoxNotifier::show(const Notice& notice) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        // No window system left (the program is ending): the operator still gets the words.
        std::fprintf(stderr, "%s: %s%s%s\n", notice.caption(), text(notice.message).c_str(),
                     notice.detail.empty() ? "" : ": ", notice.detail.c_str());
        return;
    }
    if (QThread::currentThread() == app->thread()) {
        showOnUiThread(notice);
        return;
    }
    QMetaObject::invokeMethod(
        app, [&notice] { showOnUiThread(notice); }, Qt::BlockingQueuedConnection);
}

}  // namespace kq
