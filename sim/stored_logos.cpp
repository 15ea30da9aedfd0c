/*
 * Keeps the logos of the latest definition. beginDefinition clears them and records how many are
 * announced. feed then takes four size bytes and a raster per logo, across any number of calls,
 * until all of them have arrived. startLogo turns the size into an expected byte count and decides
 * whether the raster fits under the total cap. completeLogo stores the logo and reports it. toJson
 * and writePictures render the stored set beside the state file.
 */
#include "sim/stored_logos.h"

#include <QJsonArray>
#include <algorithm>
#include <system_error>

#include "download/io/raster_image.h"

namespace kq::sim {

std::filesystem::path logoPicturePath(const std::filesystem::path& stateFile, std::size_t number) {
    return stateFile.parent_path() / (stateFile.stem().string() + "-logo-" + std::to_string(number) + ".png");
}

void StoredLogos::beginDefinition(std::size_t count) {
    announced_ = count;
    stored_.clear();
    arriving_.reset();
    size_.clear();
    kept_ = 0;
    picturesCurrent_ = false;
}

const LogoRaster* StoredLogos::logo(std::size_t number) const {
    // Numbers start at 1; a logo that was counted but too large to keep gives nullptr, like a
    // missing one.
    if (number == 0 || number > stored_.size() || !stored_[number - 1].kept) return nullptr;
    return &stored_[number - 1].raster;
}

void StoredLogos::startLogo() {
    Logo logo;
    // Size bytes are low byte first: 02 00 03 00 gives 2 units wide and 3 high.
    logo.raster.unitsWide = static_cast<std::uint16_t>(size_[0] | size_[1] << 8);
    logo.raster.unitsHigh = static_cast<std::uint16_t>(size_[2] | size_[3] << 8);
    // The printer knows its logos only in whole bytes.
    logo.raster.width = logo.raster.dotsWide();
    logo.raster.height = logo.raster.dotsHigh();
    logo.expected = logo.raster.dotsWide() * logo.raster.unitsHigh;
    // A size that no memory would hold is counted through, not collected.
    logo.kept = kept_ + logo.expected <= kMaxKeptLogoBytes;
    if (logo.kept) {
        kept_ += logo.expected;
        logo.raster.columns.reserve(logo.expected);
    }
    size_.clear();
    arriving_ = std::move(logo);
}

void StoredLogos::completeLogo(std::vector<std::string>& lines) {
    const Logo& logo = *arriving_;
    lines.push_back("logo " + std::to_string(stored_.size() + 1) + " of " + std::to_string(announced_) +
                    ": " + std::to_string(logo.raster.dotsWide()) + " x " +
                    std::to_string(logo.raster.dotsHigh()) + " dots, " + std::to_string(logo.expected) +
                    " bytes" + (logo.kept ? ", stored" : ", too large to keep"));
    stored_.push_back(std::move(*arriving_));
    arriving_.reset();
    picturesCurrent_ = false;
}

std::size_t StoredLogos::feed(ByteView bytes, std::vector<std::string>& lines) {
    std::size_t taken = 0;
    // Stops once every announced logo is stored; the bytes after that are left to the caller, who
    // learns from the return value how many were taken.
    while (expectingMore() && taken < bytes.size()) {
        if (!arriving_) {
            size_.push_back(bytes[taken++]);
            if (size_.size() == 4) startLogo();
        } else {
            Logo& logo = *arriving_;
            const std::size_t part = std::min(logo.expected - logo.received, bytes.size() - taken);
            if (logo.kept)
                logo.raster.columns.insert(logo.raster.columns.end(),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(taken),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(taken + part));
            logo.received += part;
            taken += part;
        }
        // Checked after either branch, so a logo whose expected size is 0 completes right after
        // its fourth size byte.
        if (arriving_ && arriving_->received == arriving_->expected) completeLogo(lines);
    }
    return taken;
}

QJsonObject StoredLogos::toJson(const std::filesystem::path& stateFile) const {
    QJsonArray list;
    for (std::size_t i = 0; i < stored_.size(); ++i) {
        const Logo& logo = stored_[i];
        QJsonObject entry{{"number", static_cast<qint64>(i + 1)},
                          {"width", static_cast<qint64>(logo.raster.dotsWide())},
                          {"height", static_cast<qint64>(logo.raster.dotsHigh())}};
        if (logo.kept && !stateFile.empty())
            entry.insert("file",
                         QString::fromStdString(logoPicturePath(stateFile, i + 1).filename().string()));
        list.append(entry);
    }
    return {{"announced", static_cast<qint64>(announced_)}, {"stored", list}};
}

bool StoredLogos::writePictures(const std::filesystem::path& stateFile) const {
    if (picturesCurrent_) return true;
    bool written = true;
    for (std::size_t number = 1; number <= stored_.size(); ++number)
        if (const LogoRaster* raster = logo(number))
            written = savePng(rasterImage(*raster), logoPicturePath(stateFile, number)) && written;
    // Pictures of an earlier, larger set.
    std::error_code ignored;
    // Removes the picture for one number past the stored count, then the next, until one is
    // missing; a gap in the old files ends the sweep.
    for (std::size_t number = stored_.size() + 1;
         std::filesystem::remove(logoPicturePath(stateFile, number), ignored); ++number) {
    }
    // A failed write leaves the flag false, so the next call writes all the pictures again.
    picturesCurrent_ = written;
    return written;
}

}  // namespace kq::sim
