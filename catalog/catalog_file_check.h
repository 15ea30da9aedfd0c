#pragma once
// The check a gettext catalog file (.mo) must pass before the C library is
// allowed to read it. The library trusts the file's tables: a damaged or
// hostile catalog beside the programs would crash every one of them at
// their first text. The check follows the file's own tables: the header,
// every string descriptor (inside the file, ended by a NUL) and the hash
// table's entries.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace kq {

// What is wrong with the catalog `bytes`, or nullopt when it is sound.
std::optional<std::string> catalogFileDefect(std::span<const std::byte> bytes);

// The same for a file; a file that cannot be read is a defect too.
std::optional<std::string> catalogFileDefect(const std::filesystem::path& file);

}  // namespace kq
