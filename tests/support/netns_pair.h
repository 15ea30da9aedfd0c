#pragma once
// Two network namespaces of the test's own, joined by a veth pair: the
// "desk" side (the tool) and the "shop" side (the printers) on 10.213.7.0/24.
// A discovery broadcast sent from the desk's address crosses the veth to the
// shop and nowhere else, so the machine's own network never sees it. Names
// carry the process id and a counter, so parallel runs do not meet.
//
// Needs root and iproute2. Everything is removed again by the destructor,
// also after a failed assertion; processes started in a namespace must be
// stopped before (ChildProcess does it when it goes).

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/process.h"

namespace kq::test {

class NetnsPair {
public:
    static constexpr const char* kIp = "/usr/sbin/ip";
    static constexpr const char* kDeskAddress = "10.213.7.1";
    static std::string shopAddress(int host) { return "10.213.7." + std::to_string(host); }

    static bool available() { return ::geteuid() == 0 && std::filesystem::exists(kIp); }

    // The shop side gets one address per entry of `shopHosts` (10.213.7.N).
    explicit NetnsPair(const std::vector<int>& shopHosts) {
        static std::atomic<int> counter{0};
        const std::string id = std::to_string(::getpid()) + "x" + std::to_string(counter++);
        desk_ = "kqdesk" + id;
        shop_ = "kqshop" + id;
        deskLink_ = "kqd" + id;
        try {
            build(shopHosts);
        } catch (...) {
            remove();
            throw;
        }
    }
    NetnsPair(const NetnsPair&) = delete;
    NetnsPair& operator=(const NetnsPair&) = delete;
    ~NetnsPair() { remove(); }

    const std::string& desk() const { return desk_; }
    const std::string& shop() const { return shop_; }

    // `program arguments...` as run inside `ns`.
    static std::vector<std::string> inside(const std::string& ns, const std::filesystem::path& program,
                                           std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"netns", "exec", ns, program.string()});
        return arguments;
    }

    static void ip(const std::vector<std::string>& arguments) {
        const auto run = runProgram(kIp, arguments);
        if (run.status != 0) throw std::runtime_error("ip failed: " + run.err);
    }

private:
    void build(const std::vector<int>& shopHosts) {
        const std::string& deskLink = deskLink_;
        const std::string shopLink = "kqs" + deskLink_.substr(3);
        ip({"netns", "add", desk_});
        ip({"netns", "add", shop_});
        ip({"link", "add", deskLink, "type", "veth", "peer", "name", shopLink});
        ip({"link", "set", deskLink, "netns", desk_});
        ip({"link", "set", shopLink, "netns", shop_});
        ip({"-n", desk_, "addr", "add", std::string{kDeskAddress} + "/24", "dev", deskLink});
        for (int host : shopHosts)
            ip({"-n", shop_, "addr", "add", shopAddress(host) + "/24", "dev", shopLink});
        for (const auto& [ns, link] : {std::pair{desk_, deskLink}, std::pair{shop_, shopLink}}) {
            ip({"-n", ns, "link", "set", "lo", "up"});
            ip({"-n", ns, "link", "set", link, "up"});
        }
    }

    // Whatever exists of it; deleting a namespace removes its end of the
    // veth pair and with it the other end. A pair that never left the
    // machine's namespace is deleted by name.
    void remove() const {
        runProgram(kIp, {"link", "delete", deskLink_});
        for (const auto& ns : {desk_, shop_}) runProgram(kIp, {"netns", "delete", ns});
    }

    std::string desk_;
    std::string shop_;
    std::string deskLink_;
};

}  // namespace kq::test
