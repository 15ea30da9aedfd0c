/*
 * Holds up to count descriptors open on /dev/null. take() opens more until count is reached or
 * open() fails, release() closes them all, and each Loan releases them on creation and takes them
 * back when it ends.
 */
#include "sim/descriptor_reserve.h"

#include <fcntl.h>
#include <unistd.h>

namespace kq::sim {

DescriptorReserve::DescriptorReserve(int count) : count_(count) {
    take();
}

DescriptorReserve::~DescriptorReserve() {
    release();
}

void DescriptorReserve::take() {
    while (held() < count_) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        held_.push_back(fd);
    }
}

void DescriptorReserve::release() {
    for (const int fd : held_) ::close(fd);
    held_.clear();
}

}  // namespace kq::sim
