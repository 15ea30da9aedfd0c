#pragma once
// What printers commonly take, for the warnings shown before a download. The
// printer's own limits decide; nothing is refused for these.

#include <cstddef>

#include "download/model/logo_raster.h"
#include "download/model/paper_fit.h"

namespace kq {

// The stored-image memory most receipt printers have.
inline constexpr std::size_t kCommonLogoMemory = 256 * 1024;

struct LogoWarnings {
    bool widerThanPaper = false;        // wider than the widest common paper
    bool largerThanLogoMemory = false;  // more bytes than the common memory holds
};

inline LogoWarnings logoWarnings(const LogoRaster& raster) {
    return {raster.width > kWidestPaperDots, raster.columns.size() > kCommonLogoMemory};
}

}  // namespace kq
