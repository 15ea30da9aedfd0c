#pragma once
// A few file descriptors held back and handed out only for the moment a
// delivery is written, so kqsim records it in the raw log and the state file
// even when connections have taken every other descriptor it may have.

#include <vector>

namespace kq::sim {

class DescriptorReserve {
public:
    explicit DescriptorReserve(int count);
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;

    // While a Loan lives, the held descriptors are free for others to use.
    class [[nodiscard]] Loan {
    public:
        explicit Loan(DescriptorReserve& reserve) : reserve_(reserve) { reserve_.release(); }
        ~Loan() { reserve_.take(); }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;

    private:
        DescriptorReserve& reserve_;
    };
    Loan lend() { return Loan{*this}; }

    int held() const { return static_cast<int>(held_.size()); }

private:
    void take();
    void release();

    int count_;
    std::vector<int> held_;
};

}  // namespace kq::sim
