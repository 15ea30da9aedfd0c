#pragma once
// The file: target: every send of a run appended to one file, which the run
// truncated when it started. Handy for capturing what a printer would get.

#include <filesystem>
#include <memory>

#include "connection/model/channel.h"

namespace kq::cli {

class FileChannel : public Channel {
public:
    explicit FileChannel(std::filesystem::path path) : path_(std::move(path)) {}
    using Channel::write;
    // Opens, appends every byte, closes. Failures are "Set fail" with the reason.
    Outcome write(Payload& payload) override;

private:
    std::filesystem::path path_;
};

// Gives a FileChannel for every record, whatever its kind.
class FileChannels : public ChannelProvider {
public:
    explicit FileChannels(std::filesystem::path path) : path_(std::move(path)) {}
    std::unique_ptr<Channel> channelFor(const ConnectionRecord&) override {
        return std::make_unique<FileChannel>(path_);
    }

private:
    std::filesystem::path path_;
};

// Empties (or creates) the file at the start of a run.
Outcome truncateFile(const std::filesystem::path& path);

}  // namespace kq::cli
