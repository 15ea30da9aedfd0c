/*
 * Collects the bytes of one delivery. keep() appends bytes up to kMaxDelivery and counts whatever
 * is past that bound as dropped. add() first gathers six bytes to see whether they open a firmware
 * frame; if they do, the frame's announced length is counted, and spooled when asked, instead of
 * being kept. writeRawLine() writes the prefix, the spool and the kept bytes back out as one hex
 * line.
 */
#include "sim/delivery.h"

#include <algorithm>
#include <array>

#include "connection/model/hex_text.h"
#include "sim/decode_firmware.h"

namespace kq::sim {

void Delivery::keep(ByteView bytes) {
    // The inner min keeps room at zero, not wrapping, once kept_ has reached the bound. For
    // example, with 10 bytes of room, an add of 100 keeps 10 and counts 90 as dropped.
    const std::size_t room = kMaxDelivery - std::min(kMaxDelivery, kept_.size());
    const std::size_t taken = std::min(room, bytes.size());
    kept_.insert(kept_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
    dropped_ += bytes.size() - taken;
}

void Delivery::add(ByteView bytes) {
    // This branch runs only while fewer than six bytes are kept and none have been dropped, so
    // only a delivery's opening bytes are tested. A prefix split across several reads is gathered
    // over several calls.
    if (!firmware_ && framesMayOpen_ && kept_.size() < kFirmwarePrefixSize && dropped_ == 0) {
        // Gather the first six bytes, then look whether they open a frame.
        const std::size_t part = std::min(kFirmwarePrefixSize - kept_.size(), bytes.size());
        keep(bytes.first(part));
        bytes = bytes.subspan(part);
        if (kept_.size() == kFirmwarePrefixSize && kept_[0] == 0x1F && kept_[1] == 0x75) {
            firmware_ = Firmware{announcedFirmwareLength(kept_), 0};
            // After this, kept_ holds only what follows the frame. clear() is needed because a
            // moved-from vector's contents are unspecified.
            prefix_ = std::move(kept_);
            kept_.clear();
            // If tmpfile() fails, spoolFile_ stays empty and the frame is only counted.
            if (spool_) spoolFile_.reset(std::tmpfile());
        }
    }
    // Bytes beyond the announced length fall through to keep() and are decoded as usual.
    if (firmware_ && firmware_->received < firmware_->announced) {
        const auto part = static_cast<std::size_t>(
            std::min<std::uint64_t>(firmware_->announced - firmware_->received, bytes.size()));
        if (spoolFile_) std::fwrite(bytes.data(), 1, part, spoolFile_.get());
        firmware_->received += part;
        bytes = bytes.subspan(part);
    }
    keep(bytes);
}

bool Delivery::writeRawLine(std::FILE* log) const {
    bool first = true;
    const auto write = [&](ByteView bytes) {
        if (bytes.empty()) return;
        std::fprintf(log, "%s%s", first ? "" : " ", hexText(bytes).c_str());
        first = false;
    };
    if (firmware_) {
        write(prefix_);
        if (spoolFile_) {
            std::rewind(spoolFile_.get());
            std::array<std::uint8_t, 64 * 1024> chunk{};
            for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), spoolFile_.get())) > 0;)
                write(ByteView{chunk.data(), n});
        }
    }
    write(kept_);
    return std::fprintf(log, "\n") >= 0 && std::ferror(log) == 0;
}

}  // namespace kq::sim
