#pragma once
// kqtool run as a child process, in English unless the caller's environment
// entries choose another language.

#include <string>
#include <vector>

#include "support/paths.h"
#include "support/process.h"

namespace kq::test {

inline RunResult runKqtool(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment = {}) {
    // gettext ignores LANGUAGE in the plain C locale, hence C.UTF-8.
    std::vector<std::string> merged;
    for (const std::string defaults : {"LC_ALL=C.UTF-8", "LANGUAGE="}) {
        const auto key = defaults.substr(0, defaults.find('=') + 1);
        bool overridden = false;
        for (const auto& entry : environment) overridden = overridden || entry.starts_with(key);
        if (!overridden) merged.push_back(defaults);
    }
    merged.insert(merged.end(), environment.begin(), environment.end());
    return runProgram(binDir() / "kqtool", arguments, merged);
}

}  // namespace kq::test
