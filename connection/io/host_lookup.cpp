#include "connection/io/host_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kq {
namespace {

class ResolverCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "resolver"; }
    std::string message(int code) const override { return gai_strerror(code); }
};

using LookupResult = std::expected<in_addr, std::error_code>;

LookupResult resolveName(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (rc == EAI_SYSTEM) return std::unexpected(std::error_code{errno, std::generic_category()});
    if (rc != 0 || found == nullptr) return std::unexpected(std::error_code{rc, resolverCategory()});
    sockaddr_in resolved{};
    std::copy_n(reinterpret_cast<const unsigned char*>(found->ai_addr), sizeof resolved,
                reinterpret_cast<unsigned char*>(&resolved));
    ::freeaddrinfo(found);
    return resolved.sin_addr;
}

// A lookup running on a thread of its own. The caller may stop waiting
// before it ends; whichever of the two lets go last frees it.
struct PendingLookup {
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<LookupResult> result;
};

}  // namespace

const std::error_category& resolverCategory() {
    static const ResolverCategory category;
    return category;
}

std::expected<in_addr, std::error_code> lookupHost(std::string_view host, std::chrono::milliseconds timeout) {
    const bool plausible = !host.empty() && std::ranges::none_of(host, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (!plausible) return std::unexpected(std::error_code{EAI_NONAME, resolverCategory()});

    std::string name{host};
    in_addr address{};
    if (::inet_aton(name.c_str(), &address) != 0) return address;

    // getaddrinfo cannot be given a time limit, so it runs apart and is left
    // to finish on its own when it takes too long.
    auto pending = std::make_shared<PendingLookup>();
    try {
        std::thread([pending, name = std::move(name)] {
            LookupResult result = resolveName(name);
            const std::scoped_lock lock{pending->mutex};
            pending->result = result;
            pending->finished.notify_all();
        }).detach();
    } catch (const std::system_error& error) {
        return std::unexpected(error.code());
    }
    std::unique_lock lock{pending->mutex};
    if (!pending->finished.wait_for(lock, timeout, [&] { return pending->result.has_value(); }))
        return std::unexpected(std::make_error_code(std::errc::timed_out));
    return *pending->result;
}

}  // namespace kq
