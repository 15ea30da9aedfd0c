#pragma once
// A CUPS server of the test's own: its configuration, spool and socket in a
// temporary directory, started in the foreground and stopped by its process
// id. Clients reach it through CUPS_SERVER, which start() sets for the whole
// test process (libcups reads it on each thread's first call).
//
// Needs root (cupsd starts as root and runs its backends as lp) and the
// packages cups and cups-client.

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace kq::test {

class PrivateCupsd {
public:
    static constexpr const char* kDaemon = "/usr/sbin/cupsd";
    static constexpr const char* kAdmin = "/usr/sbin/lpadmin";

    // Root, the daemon and the admin tools, and the lp account to run as.
    static bool available() {
        return ::geteuid() == 0 && std::filesystem::exists(kDaemon) && std::filesystem::exists(kAdmin) &&
               ::getpwnam("lp") != nullptr;
    }

    PrivateCupsd() = default;
    ~PrivateCupsd() { stop(); }
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // Writes the configuration, starts cupsd and waits until it answers.
    bool start() {
        namespace fs = std::filesystem;
        const fs::path root = dir_.path();
        for (const char* sub : {"spool/tmp", "cache", "state", "log", "ppd", "ssl"})
            fs::create_directories(root / sub);
        // The backends run as lp and open the spooled files themselves.
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        const passwd* lp = ::getpwnam("lp");
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log"})
            if (::chown((root / sub).c_str(), lp->pw_uid, lp->pw_gid) != 0) return false;

        socket_ = (root / "cups.sock").string();
        std::ofstream(root / "cupsd.conf") << "Listen " << socket_ << "\n"
                                           << "WebInterface No\nLogLevel warn\nBrowsing No\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                              "  </Limit>\n</Policy>\n";
        std::ofstream(root / "cups-files.conf")
            << "User lp\nGroup lp\nSystemGroup root\nFileDevice No\n"
            << "ServerRoot " << root.string() << "\nRequestRoot " << (root / "spool").string() << "\nTempDir "
            << (root / "spool/tmp").string() << "\nCacheDir " << (root / "cache").string() << "\nStateDir "
            << (root / "state").string() << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
            << "AccessLog " << (root / "log/access_log").string() << "\nErrorLog "
            << (root / "log/error_log").string() << "\nPageLog " << (root / "log/page_log").string() << "\n";

        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string conf = (root / "cupsd.conf").string();
            const std::string files = (root / "cups-files.conf").string();
            ::execl(kDaemon, kDaemon, "-f", "-c", conf.c_str(), "-s", files.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ < 0) return false;
        for (int i = 0; i < 200; ++i) {
            if (answers()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds{50});
        }
        return false;
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Runs lpadmin (or another client tool) against this server; true on exit 0.
    bool run(const std::string& command) const {
        const std::string line = "CUPS_SERVER='" + socket_ + "' " + command + " >>'" +
                                 (dir_.path() / "log/tools.log").string() + "' 2>&1";
        return std::system(line.c_str()) == 0;
    }

    // A raw queue sending its jobs to 127.0.0.1:port.
    bool addRawQueue(const std::string& name, int port) const {
        return run(std::string{kAdmin} + " -p " + name + " -E -v socket://127.0.0.1:" + std::to_string(port));
    }

    const std::string& socketPath() const { return socket_; }
    std::filesystem::path errorLog() const { return dir_.path() / "log/error_log"; }

private:
    bool answers() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        socket_.copy(addr.sun_path, sizeof addr.sun_path - 1);
        const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }

    TempDir dir_;
    std::string socket_;
    pid_t pid_ = -1;
};

}  // namespace kq::test
