/*
 * Builds a BMP file in memory from a BmpSpec: paletteBmp and colourBmp fill in a spec, and bmpFile
 * turns it into bytes. bmpFile lays the rows out in file order, taking each from plainRow or, for
 * Rle4 and Rle8, from encodedRow. It then writes the 14-byte file header, the 40-byte info header,
 * the three 16-bit masks for BitFields, the palette and the pixels. Every multi-byte field goes
 * out little-endian through put16 and put32.
 */
#pragma once
// Writes small BMP files of any depth for the decoding tests: palettes of 1,
// 4 and 8 bits (plain or run-length encoded), 16 bits as 5-6-5 bit fields,
// 24 and 32 bits; bottom-up as most files are, or top-down.

#include <cstdint>
#include <vector>

#include "connection/model/bytes.h"

namespace kq::test {

struct Rgb {
    std::uint8_t red, green, blue;
};

// The values are the compression codes written into the info header by bmpFile.
enum class BmpCompression : std::uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

struct BmpSpec {
    int width = 0;
    int height = 0;
    // plainRow packs depths of 8 or less as indices, packs 16 as 5-6-5, and writes 24 and 32 as
    // blue, green, red, with 32 adding a zero byte.
    int bitsPerPixel = 24;
    BmpCompression compression = BmpCompression::None;
    bool topDown = false;
    std::vector<Rgb> palette;           // for 1, 4 and 8 bits
    // This must hold at least width times height entries, because plainRow and encodedRow index it
    // without checks.
    std::vector<std::uint8_t> indices;  // palette depths: one per pixel, top row first
    std::vector<Rgb> colours;           // other depths: one per pixel, top row first
};

inline BmpSpec paletteBmp(int width, int height, int bitsPerPixel, std::vector<Rgb> palette,
                          std::vector<std::uint8_t> indices) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitsPerPixel = bitsPerPixel;
    spec.palette = std::move(palette);
    spec.indices = std::move(indices);
    return spec;
}

inline BmpSpec colourBmp(int width, int height, int bitsPerPixel, std::vector<Rgb> colours) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitsPerPixel = bitsPerPixel;
    spec.colours = std::move(colours);
    return spec;
}

namespace bmp_detail {

// The low byte goes first, and only the low 16 bits of value are kept.
inline void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Writing the low half before the high half keeps the order little-endian: 2835 (0x0B13) becomes
// 13 0B 00 00.
inline void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Indices are packed from the most significant bit down. At 4 bits with indices 1, 2, 3, the bytes
// are 0x12, then 3 shifted up to 0x30, and the row is padded to 12 30 00 00. A partial byte is
// only flushed when bits per pixel divides 8.
inline Bytes plainRow(const BmpSpec& spec, int y) {
    Bytes row;
    const auto at = static_cast<std::size_t>(y * spec.width);
    if (spec.bitsPerPixel <= 8) {
        unsigned bits = 0;
        int count = 0;
        for (int x = 0; x < spec.width; ++x) {
            bits = (bits << spec.bitsPerPixel) | spec.indices[at + static_cast<std::size_t>(x)];
            count += spec.bitsPerPixel;
            if (count == 8) {
                row.push_back(static_cast<std::uint8_t>(bits));
                bits = 0;
                count = 0;
            }
        }
        if (count > 0) row.push_back(static_cast<std::uint8_t>(bits << (8 - count)));
    } else {
        for (int x = 0; x < spec.width; ++x) {
            const Rgb c = spec.colours[at + static_cast<std::size_t>(x)];
            if (spec.bitsPerPixel == 16) {
                // The low 3, 2 and 3 bits are dropped, so (255, 128, 0) gives 31<<11 | 32<<5 | 0 =
                // 0xFC00.
                put16(row, unsigned{c.red} >> 3 << 11 | unsigned{c.green} >> 2 << 5 | unsigned{c.blue} >> 3);
            } else {
                row.insert(row.end(), {c.blue, c.green, c.red});
                if (spec.bitsPerPixel == 32) row.push_back(0);
            }
        }
    }
    while (row.size() % 4 != 0) row.push_back(0);
    return row;
}

// Runs of equal indices, then the end of the line.
inline Bytes encodedRow(const BmpSpec& spec, int y) {
    Bytes row;
    const auto at = static_cast<std::size_t>(y * spec.width);
    for (int x = 0; x < spec.width;) {
        int run = 1;
        const std::uint8_t index = spec.indices[at + static_cast<std::size_t>(x)];
        // A run is capped at 255 because its count takes one byte.
        while (x + run < spec.width && run < 255 &&
               spec.indices[at + static_cast<std::size_t>(x + run)] == index)
            ++run;
        row.push_back(static_cast<std::uint8_t>(run));
        // For Rle4 the index fills both nibbles, so the alternating pixels of the run all get the
        // same index; this needs an index below 16.
        row.push_back(spec.compression == BmpCompression::Rle4 ? static_cast<std::uint8_t>(index << 4 | index)
                                                               : index);
        x += run;
    }
    // The pair 0, 0 ends the line. Encoded rows get no 4-byte padding.
    row.insert(row.end(), {0, 0});
    return row;
}

}  // namespace bmp_detail

inline Bytes bmpFile(const BmpSpec& spec) {
    using namespace bmp_detail;
    const bool encoded = spec.compression == BmpCompression::Rle4 || spec.compression == BmpCompression::Rle8;
    Bytes pixels;
    for (int i = 0; i < spec.height; ++i) {
        // Rows that are not top-down are written last row first: with a height of 3, i = 0 takes y
        // = 2.
        const int y = spec.topDown ? i : spec.height - 1 - i;
        const Bytes row = encoded ? encodedRow(spec, y) : plainRow(spec, y);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    // The pair 0, 1 ends the bitmap.
    if (encoded) pixels.insert(pixels.end(), {0, 1});

    const std::uint32_t masks = spec.compression == BmpCompression::BitFields ? 12 : 0;
    const auto paletteBytes = static_cast<std::uint32_t>(4 * spec.palette.size());
    // For example, 8 bits with 256 palette entries gives 14 + 40 + 0 + 1024 = 1078.
    const std::uint32_t offset = 14 + 40 + masks + paletteBytes;
    Bytes file{'B', 'M'};
    put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    put32(file, 40);
    put32(file, static_cast<std::uint32_t>(spec.width));
    // A negative height marks a top-down file; in the unsigned cast, -3 becomes 0xFFFFFFFD.
    put32(file, static_cast<std::uint32_t>(spec.topDown ? -spec.height : spec.height));
    put16(file, 1);
    put16(file, static_cast<unsigned>(spec.bitsPerPixel));
    put32(file, static_cast<std::uint32_t>(spec.compression));
    put32(file, static_cast<std::uint32_t>(pixels.size()));
    // The two values are the horizontal and vertical resolution in pixels per metre.
    put32(file, 2835);
    put32(file, 2835);
    put32(file, static_cast<std::uint32_t>(spec.palette.size()));
    put32(file, 0);
    if (masks != 0) {
        // These are the red, green and blue masks, matching the bit positions plainRow uses for 16
        // bits.
        put32(file, 0xF800);
        put32(file, 0x07E0);
        put32(file, 0x001F);
    }
    // Each palette entry is blue, green, red, then a zero byte.
    for (const Rgb& c : spec.palette) file.insert(file.end(), {c.blue, c.green, c.red, 0});
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

}  // namespace kq::test
