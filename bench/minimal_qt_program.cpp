// The yardstick for the desktop program's start-up: a Qt Widgets program
// with one small dialog, measured by the same probe (scripts/bench).

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/startup_probe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kq::installStartupProbe(app);
    QDialog dialog;
    dialog.setObjectName("minimalDialog");
    dialog.setWindowTitle("Minimal");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("A minimal Qt Widgets program", &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.show();
    return QApplication::exec();
}
