#include "connection/io/usb_printer_monitor.h"

#include <QSocketNotifier>

#include <cstring>

namespace kq {

UsbPrinterMonitor::UsbPrinterMonitor(QObject* parent) : QObject(parent), context_(udev_new()) {
    if (!context_) return;
    // "udev" rather than "kernel": the event comes once the device node exists.
    monitor_.reset(udev_monitor_new_from_netlink(context_.get(), "udev"));
    if (!monitor_) return;
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor_.get(), "usb", nullptr) < 0 ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_.get(), "usbmisc", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_.get()) < 0) {
        monitor_.reset();
        return;
    }
    notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_.get()), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &UsbPrinterMonitor::readEvents);
}

UsbPrinterMonitor::~UsbPrinterMonitor() {
    // Stop watching before the monitor socket closes.
    delete notifier_;
}

void UsbPrinterMonitor::readEvents() {
    bool changed = false;
    // The socket is non-blocking: read everything queued, report once.
    while (UdevDevicePtr device{udev_monitor_receive_device(monitor_.get())}) {
        const char* action = udev_device_get_action(device.get());
        if (action != nullptr && (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0))
            changed = true;
    }
    if (changed) emit usbPrintersChanged();
}

}  // namespace kq
