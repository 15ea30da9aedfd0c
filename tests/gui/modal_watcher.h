#pragma once
// Handles the modal dialogs that code under test opens with exec(): each new
// modal window is named in seen() and handed to the test's handler, which
// fills it in and closes it. Polls from the event loop, so it also reaches
// dialogs that run their own nested loop.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace kq::test {

class ModalWatcher {
public:
    using Handler = std::function<void(QWidget& modal)>;

    explicit ModalWatcher(Handler handler) : handler_(std::move(handler)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { handleOpenModal(); });
        timer_.start(5);
    }
    const std::vector<QString>& seen() const { return seen_; }

private:
    void handleOpenModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("kqHandled").toBool()) return;
        modal->setProperty("kqHandled", true);
        seen_.push_back(modal->objectName());
        handler_(*modal);
    }

    Handler handler_;
    QTimer timer_;
    std::vector<QString> seen_;
};

// A handler that closes any dialog with Cancel.
inline void cancelDialog(QWidget& modal) {
    if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->reject();
}

}  // namespace kq::test
