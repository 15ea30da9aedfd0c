// Logo conversion, step by step and whole: decoding a file with QImage, the
// grey levels, the dither and packing, and file to raster. A 4096 x 4096
// 24-bit BMP and a 576 x 2000 receipt logo. The dither and packing should take
// no longer than QImage takes to decode the file.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <map>

#include "download/io/image_decoding.h"
#include "download/model/logo_raster.h"

namespace {

// The benchmark's pictures, removed when it ends.
struct Pictures {
    std::map<std::pair<int, int>, std::filesystem::path> paths;
    ~Pictures() {
        std::error_code ignored;
        for (const auto& [size, path] : paths) std::filesystem::remove(path, ignored);
    }
};

// A picture with detail everywhere, so no step can take a shortcut.
const std::filesystem::path& bmpOf(int width, int height) {
    static Pictures pictures;
    auto& path = pictures.paths[{width, height}];
    if (path.empty()) {
        path = std::filesystem::temp_directory_path() /
               ("kq-bench-" + std::to_string(width) + "x" + std::to_string(height) + ".bmp");
        QImage image(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < 3 * width; ++x) line[x] = static_cast<uchar>((x * 7 + y * 13) ^ (x * y));
        }
        image.save(QString::fromStdString(path.string()), "BMP");
    }
    return path;
}

QImage decoded(const std::filesystem::path& path) {
    QImageReader reader(QString::fromStdString(path.string()));
    return reader.read();
}

void setSizes(benchmark::State& state, int width, int height) {
    state.SetItemsProcessed(state.iterations() * width * height);
    state.counters["pixels"] = static_cast<double>(width) * height;
}

void BM_QImageDecodesTheFile(benchmark::State& state, int width, int height) {
    const auto& path = bmpOf(width, height);
    for (auto _ : state) benchmark::DoNotOptimize(decoded(path));
    setSizes(state, width, height);
}

void BM_GreyLevels(benchmark::State& state, int width, int height) {
    const QImage image = decoded(bmpOf(width, height));
    for (auto _ : state) benchmark::DoNotOptimize(kq::greyFromImage(image));
    setSizes(state, width, height);
}

void BM_DitherAndPack(benchmark::State& state, int width, int height) {
    const auto grey = kq::greyFromImage(decoded(bmpOf(width, height)));
    for (auto _ : state) benchmark::DoNotOptimize(kq::ditherToRaster(*grey));
    setSizes(state, width, height);
}

void BM_FileToRaster(benchmark::State& state, int width, int height) {
    const auto& path = bmpOf(width, height);
    for (auto _ : state) benchmark::DoNotOptimize(kq::logoFromImageFile(path));
    setSizes(state, width, height);
}

}  // namespace

BENCHMARK_CAPTURE(BM_QImageDecodesTheFile, 4096x4096, 4096, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GreyLevels, 4096x4096, 4096, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DitherAndPack, 4096x4096, 4096, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileToRaster, 4096x4096, 4096, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QImageDecodesTheFile, 576x2000, 576, 2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GreyLevels, 576x2000, 576, 2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DitherAndPack, 576x2000, 576, 2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileToRaster, 576x2000, 576, 2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
