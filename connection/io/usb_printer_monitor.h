#pragma once
// Watches USB devices arriving and leaving, so the main window can search for
// the printer again. Any USB device counts: whether it is the printer is the
// search's business.

#include <QObject>

#include "connection/io/udev_handles.h"

class QSocketNotifier;

namespace kq {

class UsbPrinterMonitor : public QObject {
    Q_OBJECT
public:
    explicit UsbPrinterMonitor(QObject* parent = nullptr);
    ~UsbPrinterMonitor() override;

    // False when udev could not be reached; the monitor then stays silent.
    bool isActive() const { return notifier_ != nullptr; }

signals:
    // A USB device arrived or left.
    void usbPrintersChanged();

private:
    void readEvents();

    UdevPtr context_;
    UdevMonitorPtr monitor_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kq
