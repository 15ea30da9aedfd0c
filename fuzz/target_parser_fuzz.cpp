// --to TARGET as anyone may type it: reading it either refuses it as a
// usage error with a message or gives a plan; nothing is opened here (the
// plan's open() is never called), and a host taken from it is one that can
// be looked up as it stands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    const auto plan = kq::cli::parseTarget(text);
    if (!plan && (plan.error().exitStatus != 2 || plan.error().message.empty())) std::abort();
    if (plan && !plan->open) std::abort();

    if (const auto address = kq::cli::splitHostAndPort(text)) {
        if (address->host.empty() || address->port == 0) std::abort();
        for (const char c : address->host)
            if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) std::abort();
    }
    return 0;
}
