#pragma once
// The IPv4 address of a printer given as text: dotted decimal in every form
// inet_addr takes ("192.168.1.87", "127.1"), or a host name.

#include <netinet/in.h>

#include <chrono>
#include <expected>
#include <string_view>
#include <system_error>

namespace kq {

// A name lookup that has not finished after `timeout` gives up with
// std::errc::timed_out: the resolver's own retries can take minutes, far
// longer than anyone waits for a printer. Text with a blank or a control
// character is no address and no host name (inet_aton would take the part
// before a blank and ignore the rest). Other failures are resolverCategory()
// errors, or the system's error.
std::expected<in_addr, std::error_code> lookupHost(std::string_view host, std::chrono::milliseconds timeout);

// getaddrinfo's error codes (EAI_*), with gai_strerror's words.
const std::error_category& resolverCategory();

}  // namespace kq
