// Profiles as anyone may write them: reading refuses with a place in the
// file or gives steps, and building the steps through kqtool's own commands
// refuses or gives bytes, never anything else (no help text, no exit).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/profile_builder.h"
#include "profiles/model/profile_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    const auto profile = kq::readProfile(text);
    if (!profile) {
        if (kq::profileErrorText("fuzz.yaml", profile.error()).empty()) std::abort();
        return 0;
    }
    const auto built = kq::cli::buildProfile(*profile);
    if (!built) {
        if (built.error().message.empty()) std::abort();
        return 0;
    }
    if (built->size() != profile->steps.size()) std::abort();
    return 0;
}
