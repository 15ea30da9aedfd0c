/*
 * Gathers read-only facts about a device node and about the processes that hold it open. probeNode
 * stats the path and renders its mode in ls style. It resolves owner and group names through the
 * reentrant passwd and group lookups, and asks the kernel whether the effective ids may write the
 * node. It also tells apart being named in the group database from holding the group in this
 * process now. probeHolders walks a proc-style directory and compares each numeric process's fd
 * links with the node's resolved path. Failed lookups are not reported as errors: they leave a
 * field at its default or fall back to a numeric id.
 */
#include "status/io/device_probe.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>
#include <vector>

namespace kq {
namespace {

namespace fs = std::filesystem;

std::string modeText(mode_t mode) {
    // The type letter covers only character, block and directory nodes; anything else, a regular
    // file included, shows '-'.
    std::string text = S_ISCHR(mode) ? "c" : S_ISBLK(mode) ? "b" : S_ISDIR(mode) ? "d" : "-";
    constexpr std::array<mode_t, 9> bits{S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP,
                                         S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
    // The nine bits are in ls order, so i % 3 picks r, w or x: mode 0660 on a character node gives
    // "crw-rw----".
    for (std::size_t i = 0; i < bits.size(); ++i) text += (mode & bits[i]) != 0 ? "rwx"[i % 3] : '-';
    return text;
}

std::string userName(uid_t uid) {
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_name;
    // An id with no passwd entry, or one whose entry does not fit the buffer, is shown as its
    // number.
    return std::to_string(uid);
}

struct GroupEntry {
    std::string name;
    std::vector<std::string> members;
};

GroupEntry groupEntry(gid_t gid) {
    // Group entries carry their member list, so this buffer is larger; if it is still too small,
    // getgrgid_r fails and the group shows as its number with no members.
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {std::to_string(gid), {}};
    GroupEntry result{found->gr_name, {}};
    // gr_mem is a null-terminated array; the first check also guards against the array pointer
    // itself being null.
    for (char** member = found->gr_mem; member != nullptr && *member != nullptr; ++member)
        result.members.emplace_back(*member);
    return result;
}

gid_t primaryGroup(uid_t uid) {
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_gid;
    // (gid_t)-1 names no real group, so an unknown user never matches through a primary group.
    return static_cast<gid_t>(-1);
}

bool processHasGroup(gid_t gid) {
    if (::getegid() == gid) return true;
    // A null buffer with size 0 only counts the supplementary groups. The second call may return
    // fewer if the set changed in between, so only the first `got` entries are searched.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::ranges::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// A file that cannot be opened or is empty gives "".
std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

NodeFacts probeNode(const std::string& path) {
    NodeFacts facts;
    facts.path = path;
    const uid_t uid = ::geteuid();
    facts.user = userName(uid);
    struct stat info {};
    // A node that cannot be stat'ed leaves exists false, with only path and user filled in.
    if (::stat(path.c_str(), &info) != 0) return facts;
    facts.exists = true;
    facts.mode = modeText(info.st_mode);
    facts.owner = userName(info.st_uid);
    const GroupEntry group = groupEntry(info.st_gid);
    facts.group = group.name;
    facts.groupMayWrite = (info.st_mode & S_IWGRP) != 0;
    // The effective ids and any access list decide, as at open().
    facts.writable = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
    // The database view: the user's primary group, or the group's member list naming them.
    // groupActiveNow is what this process holds, and the two differ when the database changed
    // after the process got its groups.
    facts.userListedInGroup = primaryGroup(uid) == info.st_gid ||
                              std::ranges::find(group.members, facts.user) != group.members.end();
    facts.groupActiveNow = processHasGroup(info.st_gid);
    return facts;
}

HolderFacts probeHolders(const std::string& path, const fs::path& proc) {
    HolderFacts facts;
    std::error_code ec;
    // Symlinks are resolved so the path compares with fd link targets. On failure `wanted` is
    // empty and matches no target.
    const fs::path wanted = fs::weakly_canonical(path, ec);
    const std::string self = std::to_string(::getpid());
    // An unreadable proc directory sets ec and the loop runs zero times.
    for (const auto& process : fs::directory_iterator(proc, ec)) {
        const std::string pid = process.path().filename().string();
        // Skips non-numeric entries such as "self" and skips this process.
        if (pid.empty() || !std::ranges::all_of(pid, [](char c) { return c >= '0' && c <= '9'; }) ||
            pid == self)
            continue;
        std::error_code fdError;
        fs::directory_iterator fds(process.path() / "fd", fdError);
        if (fdError) {
            // Another user's process: its descriptors are not ours to see.
            if (fdError == std::errc::permission_denied) facts.someHidden = true;
            continue;
        }
        for (const auto& fd : fds) {
            std::error_code linkError;
            const fs::path target = fs::read_symlink(fd.path(), linkError);
            if (linkError || target != wanted) continue;
            facts.holders.push_back({std::stoi(pid), firstLine(process.path() / "comm")});
            // One entry per process, however many of its descriptors point at the node.
            break;
        }
    }
    // Directory order is unspecified, so the holders are sorted by pid for stable output.
    std::ranges::sort(facts.holders, {}, &ProcessHolder::pid);
    return facts;
}

}  // namespace kq
