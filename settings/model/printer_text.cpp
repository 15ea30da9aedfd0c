#include "settings/model/printer_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace kq {

namespace {

constexpr MessageId kNotEncodable = "PO_GSTR_TEXT_NOT_ENCODABLE";

class Converter {
public:
    explicit Converter(const std::string& to) : cd_(iconv_open(to.c_str(), "UTF-8")) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const {
        return cd_ != reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));
    }  // NOLINT: iconv's own failure value

    // Converts all of `in`, then returns the converter to its initial state
    // (stateful sets end with their shift back). False on any failure.
    bool convert(std::string_view in, Bytes& out) {
        std::string input(in);
        char* inPtr = input.data();
        std::size_t inLeft = input.size();
        std::array<char, 256> buffer{};
        for (;;) {
            char* outPtr = buffer.data();
            std::size_t outLeft = buffer.size();
            const bool flushing = inLeft == 0;
            const std::size_t r = flushing ? iconv(cd_, nullptr, nullptr, &outPtr, &outLeft)
                                           : iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.insert(out.end(), buffer.data(), outPtr);
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG) continue;
                return false;  // EILSEQ: no form in the target set, or bad UTF-8; EINVAL: cut UTF-8
            }
            // A reversible conversion counts nothing here; anything else was
            // replaced by a look-alike, which the operator did not type.
            if (r != 0) return false;
            if (flushing) return true;
        }
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string localeCharset() {
    return nl_langinfo(CODESET);
}

std::expected<Bytes, MessageId> encodeText(std::string_view utf8, const std::string& charset) {
    if (utf8.find('\0') != std::string_view::npos) return std::unexpected(kNotEncodable);
    Converter converter(charset);
    Bytes out;
    if (!converter.ok() || !converter.convert(utf8, out)) return std::unexpected(kNotEncodable);
    return out;
}

std::expected<Bytes, MessageId> encodePrinterText(std::string_view utf8) {
    return encodeText(utf8, localeCharset());
}

std::expected<Bytes, MessageId> encodePrinterText(std::string_view utf8, std::size_t maxBytes,
                                                  MessageId tooLong) {
    auto bytes = encodePrinterText(utf8);
    if (bytes && bytes->size() > maxBytes) return std::unexpected(tooLong);
    return bytes;
}

}  // namespace kq
