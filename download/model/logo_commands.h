#pragma once
// The commands of stored logos: the definition of the whole set (FS q) and
// printing one of them (FS p).

#include <cstdint>
#include <expected>
#include <vector>

#include "catalog/message_id.h"
#include "connection/model/bytes.h"
#include "download/model/logo_raster.h"

namespace kq {

// A printer keeps up to this many stored logos; one definition replaces them all.
inline constexpr std::size_t kMaxLogos = 64;

// The sends of one definition, in order: the header 1C 71 n, then for each
// logo its size xL xH yL yH and its raster, each a send of its own. Refused
// with "Please select a logo!" when there is none, "Can't add log list any
// more" when there are more than the printer keeps. The rasters are moved in.
std::expected<std::vector<Bytes>, MessageId> buildLogoDefinition(std::vector<LogoRaster> logos);

// Prints stored logo `number` (1 to 255) at normal size: 1C 70 n 00.
Bytes buildPrintLogo(std::uint8_t number);

}  // namespace kq
