#pragma once
// A udev testbed (umockdev) in which USB devices can be plugged and unplugged.
// The test program must run with libumockdev-preload loaded (the test's
// CMake entry sets LD_PRELOAD), so that libudev and open() see the testbed.

#include <link.h>
#include <umockdev.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kq::test {

class UsbTestbed {
public:
    UsbTestbed() : bed_(umockdev_testbed_new()) {}
    ~UsbTestbed() {
        if (bed_ != nullptr) g_object_unref(bed_);
    }
    UsbTestbed(const UsbTestbed&) = delete;
    UsbTestbed& operator=(const UsbTestbed&) = delete;

    // True when the preload library was loaded at start, so the testbed is
    // what the program sees. (umockdev_in_mock_environment() answers false
    // in a program built with AddressSanitizer, hence the plain look.)
    static bool preloadActive() {
        const char* preload = std::getenv("LD_PRELOAD");
        return preload != nullptr && std::strstr(preload, "libumockdev-preload") != nullptr;
    }

    // The LD_PRELOAD value that puts a program into the testbed: the
    // preload library, after the AddressSanitizer or ThreadSanitizer runtime
    // when this program has one (programs of one build share the sanitizer
    // setting).
    static std::string preloadValue() {
        std::string value;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                if (info->dlpi_name == nullptr || (std::strstr(info->dlpi_name, "libasan.so") == nullptr &&
                                                   std::strstr(info->dlpi_name, "libtsan.so") == nullptr))
                    return 0;
                *static_cast<std::string*>(out) = std::string{info->dlpi_name} + ':';
                return 1;
            },
            &value);
        return value + "libumockdev-preload.so.0";
    }

    // The testbed's root, which the preload library reads from UMOCKDEV_DIR.
    std::string rootDir() const {
        gchar* dir = umockdev_testbed_get_root_dir(bed_);  // ours to free
        std::string path = dir != nullptr ? dir : "";
        g_free(dir);
        return path;
    }

    // A USB device `busPath` (e.g. "1-1") with the vendor and product given
    // and, when `lpNumber` >= 0, a usblp interface with the node
    // /dev/usb/lp<lpNumber>. Returns the usblp node's sysfs path (or the
    // device's when it has none).
    std::string addPrinter(const std::string& busPath, const std::string& vendor, const std::string& product,
                           int lpNumber) {
        const std::string device = "/devices/pci0000:00/0000:00:14.0/usb1/" + busPath;
        std::string text = "P: " + device +
                           "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DRIVER=usb\n"
                           "A: idVendor=" +
                           vendor + "\nA: idProduct=" + product + "\n\n";
        std::string last = device;
        if (lpNumber >= 0) {
            const std::string iface = device + "/" + busPath + ":1.0";
            const std::string lp = "lp" + std::to_string(lpNumber);
            text += "P: " + iface +
                    "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nE: DRIVER=usblp\n"
                    "A: bInterfaceClass=07\n\n";
            text += "P: " + iface + "/usbmisc/" + lp + "\nN: usb/" + lp +
                    "\nE: SUBSYSTEM=usbmisc\nE: DEVNAME=/dev/usb/" + lp + "\n\n";
            last = iface + "/usbmisc/" + lp;
        }
        GError* error = nullptr;
        if (!umockdev_testbed_add_from_string(bed_, text.c_str(), &error)) {
            lastError_ = error != nullptr ? error->message : "unknown error";
            if (error != nullptr) g_error_free(error);
            return {};
        }
        return "/sys" + last;
    }

    void uevent(const std::string& sysPath, const char* action) {
        umockdev_testbed_uevent(bed_, sysPath.c_str(), action);
    }
    void remove(const std::string& sysPath) { umockdev_testbed_remove_device(bed_, sysPath.c_str()); }

    // The other side of an emulated device node: what the program wrote to it.
    int deviceFd(const std::string& devNode) { return umockdev_testbed_get_dev_fd(bed_, devNode.c_str()); }

    const std::string& lastError() const { return lastError_; }

private:
    UMockdevTestbed* bed_;
    std::string lastError_;
};

}  // namespace kq::test
