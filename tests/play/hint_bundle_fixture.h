#pragma once
// Hint bundles made in a test: zip archives of named entries, written with libzip, and
// small pictures encoded as PNG.
#include "engine/gfx/image_decode.h"
#include "engine/gfx/texture.h"

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace hintfixture {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A w x h PNG, every pixel of one grey.
inline std::string Png(const std::filesystem::path& scratch, int w = 4, int h = 3,
                       std::uint8_t grey = 128) {
    auto t = engine::Texture::Create(w, h);
    for (auto& b : t->MutablePixels())
        b = grey;
    std::filesystem::create_directories(scratch.parent_path());
    engine::SavePng(*t, scratch);
    return ReadFile(scratch);
}

// Writes a zip of the entries at `file` (stored as given, names unchecked).
inline void WriteZip(const std::filesystem::path& file, const Entries& entries) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return;
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);  // the buffers are read here, while `entries` still lives
}

}  // namespace hintfixture
