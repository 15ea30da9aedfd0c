#pragma once
// The logos the virtual printer keeps. A definition (1C 71 n, then for each
// logo its size and raster) replaces them all; its parts may arrive in
// separate deliveries, as the desktop program and kqtool send them, so a
// definition in progress takes the bytes of the next delivery first, as a
// printer's input buffer would.

#include <QJsonObject>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "connection/model/bytes.h"
#include "download/model/logo_raster.h"

namespace kq::sim {

// Rasters larger than this in all are counted, not kept.
inline constexpr std::size_t kMaxKeptLogoBytes = 64 * 1024 * 1024;

class StoredLogos {
public:
    // A new definition of `count` logos: the stored ones are gone.
    void beginDefinition(std::size_t count);

    // Takes what a definition in progress still expects from `bytes`; gives
    // the number of bytes taken and adds a line for each logo completed.
    std::size_t feed(ByteView bytes, std::vector<std::string>& lines);

    bool expectingMore() const { return stored_.size() < announced_; }
    std::size_t count() const { return stored_.size(); }
    // A stored logo by its number, 1 for the first; nullptr when there is none.
    const LogoRaster* logo(std::size_t number) const;

    // {"announced": n, "stored": [{"number", "width", "height", "file"}, ...]};
    // "file" names the picture beside `stateFile`, when there is one.
    QJsonObject toJson(const std::filesystem::path& stateFile = {}) const;
    // Writes each kept logo as PNG beside the state file and removes the
    // pictures of logos no longer stored. False when one cannot be written.
    bool writePictures(const std::filesystem::path& stateFile) const;

private:
    struct Logo {
        LogoRaster raster;  // columns empty when it was too large to keep
        std::size_t expected = 0;
        std::size_t received = 0;
        bool kept = true;
    };

    void startLogo();
    void completeLogo(std::vector<std::string>& lines);

    std::size_t announced_ = 0;
    std::vector<Logo> stored_;
    std::optional<Logo> arriving_;  // its size arrived, its raster is on the way
    Bytes size_;                    // the size bytes of the logo that comes next
    std::size_t kept_ = 0;
    // Pictures are written again only after a change.
    mutable bool picturesCurrent_ = true;
};

// The picture of stored logo `number` beside a state file: state.json gives
// state-logo-1.png.
std::filesystem::path logoPicturePath(const std::filesystem::path& stateFile, std::size_t number);

}  // namespace kq::sim
