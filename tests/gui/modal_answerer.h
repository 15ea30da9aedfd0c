#pragma once
// Answers the message boxes that code under test opens: records what each box
// said and presses one of its buttons. Polls from the event loop, so it also
// answers boxes that run their own nested loop.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

namespace kq::test {

struct SeenBox {
    QString caption;
    QString text;
    QString detail;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts;  // in the box's button order
    QString detailedText;     // behind "Show Details..."
};

class ModalAnswerer {
public:
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerOpenBox(); });
        timer_.start(5);
    }
    const std::vector<SeenBox>& seen() const { return seen_; }

private:
    void answerOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        QStringList texts;
        for (QAbstractButton* button : box->buttons()) texts << button->text();
        seen_.push_back(
            {box->windowTitle(), box->text(), box->informativeText(), box->standardButtons(), texts,
             box->detailedText()});
        box->button(answer_)->click();
    }

    QMessageBox::StandardButton answer_;
    QTimer timer_;
    std::vector<SeenBox> seen_;
};

}  // namespace kq::test
