// A scene's hint bundle from the download cache: reading the cached 40-picture bundle,
// opening it and decoding every picture, as the hint images do, against decoding the same
// 40 pictures from plain files with the same decoder. Reported as a ratio of one run
// (target: at most 1.5).
#include "engine/bundles/asset_bundle.h"
#include "engine/core/random.h"
#include "engine/gfx/image_decode.h"
#include "engine/gfx/texture.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int kPictures = 40;

std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The empty braces make the end-of-stream iterator; a file that does not open yields an empty
    // vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Writer and both readers build names here, so they must agree on numbering from 1.
std::string PictureName(int i) {
    return "Hint-" + std::to_string(i) + ".png";
}

// 40 hint-sized pictures (a difference cut out of a frame) as files and as one bundle.
struct Fixture {
    // The process id keeps runs at the same time apart. This member must stay above bundle, whose
    // initialiser uses it.
    fs::path dir = fs::temp_directory_path() / ("zarvo-hint-bench-" + std::to_string(::getpid()));
    fs::path bundle = dir / "ASC-1";
    Fixture() {
        fs::create_directories(dir / "plain");
        // A fixed seed gives the same noise, so the same pictures, on every run.
        engine::Random::Seed(7);
        int error = 0;
        zip_t* z = zip_open(bundle.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (int i = 1; i <= kPictures; ++i) {
            auto t = engine::Texture::Create(240, 180);
            auto& px = t->MutablePixels();
            // Four neighbouring elements share a ramp value of 0 to 239, each with its own noise
            // added; the cast wraps, so 239 + 40 = 279 is stored as 23.
            for (std::size_t k = 0; k < px.size(); ++k)
                px[k] = static_cast<std::uint8_t>((k / 4 % 240) +
                                                  engine::Random::RangeInclusive(0, 40));
            const fs::path file = dir / "plain" / PictureName(i);
            engine::SavePng(*t, file);
            // libzip reads the source file only in zip_close, so the plain file must stay in place
            // until then.
            zip_file_add(z, PictureName(i).c_str(), zip_source_file(z, file.c_str(), 0, -1),
                         ZIP_FL_OVERWRITE);
        }
        const std::string order = R"({"SceneCode":"SC","HintOrder":[1,2,3]})";
        // The final 0 leaves the buffer with the caller: order must outlive zip_close.
        zip_file_add(z, "SC-Hintinfo.json", zip_source_buffer(z, order.data(), order.size(), 0),
                     ZIP_FL_OVERWRITE);
        zip_close(z);
    }
    ~Fixture() { fs::remove_all(dir); }
};

double FromBundle(const Fixture& f) {
    const auto t0 = std::chrono::steady_clock::now();
    auto b = engine::AssetBundle::OpenBytes(ReadBytes(f.bundle));
    for (int i = 1; i <= kPictures; ++i)
        benchmark::DoNotOptimize(b->LoadTexture(PictureName(i)));
    benchmark::DoNotOptimize(b->ReadEntry("SC-Hintinfo.json"));
    // The elapsed time is taken before b is destroyed, so closing the bundle is not counted.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double FromFiles(const Fixture& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 1; i <= kPictures; ++i)
        benchmark::DoNotOptimize(engine::DecodeImageFile(f.dir / "plain" / PictureName(i)));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_HintBundleAgainstPlainFiles(benchmark::State& state) {
    Fixture f;
    double bundle = 0, files = 0;
    // Both sides run in each iteration, so a slow spell of the machine tends to touch both; the
    // benchmark's own time is their sum.
    for (auto _ : state) {
        bundle += FromBundle(f);
        files += FromFiles(f);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bundle_ms"] = 1000 * bundle / n;
    state.counters["files_ms"] = 1000 * files / n;
    // Both sums cover the same iterations, so n cancels out: 90 ms against 60 ms gives 1.5.
    state.counters["ratio"] = bundle / files;  // target <= 1.5
}
BENCHMARK(BM_HintBundleAgainstPlainFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
