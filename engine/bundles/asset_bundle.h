#pragma once
// An asset bundle: a zip archive of named assets (a level's video, a scene's hint pictures
// and hint order), opened from a file or from downloaded bytes. Entries are listed and read
// whole; a picture comes out as a texture, a video as a file of its own that the video
// player opens (players read files, not memory).
//
// Bundles are independent: each owner keeps the bundles it opened and unloads only those,
// so unloading a level's video bundle never takes away another's textures or the playing
// clip of another. Main thread only. Failures come back as null / empty with the reason in
// `error`, never as exceptions.
#include "engine/gfx/texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;

namespace engine {

class AssetBundle {
  public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Null when the file is missing or not a zip archive.
    static std::shared_ptr<AssetBundle> OpenFile(const std::filesystem::path& file,
                                                 std::string* error = nullptr);
    // The same from bytes in memory (a download); the bundle keeps its own copy.
    static std::shared_ptr<AssetBundle> OpenBytes(std::vector<std::uint8_t> bytes,
                                                  std::string* error = nullptr);

    // The file's name, or "" for one opened from bytes.
    const std::string& name() const { return name_; }
    // Entry names as stored (folders left out).
    const std::vector<std::string>& EntryNames() const { return entries_; }
    bool Contains(std::string_view entry) const;

    // The entry's bytes; nullopt when it is missing or unreadable (or after Unload).
    std::optional<std::vector<std::uint8_t>> ReadEntry(std::string_view entry,
                                                       std::string* error = nullptr) const;
    // A PNG or JPEG entry decoded; the same texture on later calls until Unload.
    std::shared_ptr<Texture> LoadTexture(std::string_view entry, std::string* error = nullptr);
    // Writes the entry into this bundle's own folder under the cache folder and returns its
    // path; the same path on later calls. The folder goes with Unload.
    std::optional<std::filesystem::path> ExtractToFile(std::string_view entry,
                                                       std::string* error = nullptr);

    // Closes the archive, forgets the textures it gave out and removes its extracted files.
    // Nothing else is touched. Safe to call twice; the destructor calls it.
    void Unload();
    bool IsLoaded() const { return archive_ != nullptr; }

  private:
    AssetBundle() = default;
    bool ReadDirectory(std::string* error);

    zip_t* archive_ = nullptr;
    std::vector<std::uint8_t> bytes_;  // the archive, when opened from memory
    std::string name_;
    std::vector<std::string> entries_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
    std::vector<std::pair<std::string, std::filesystem::path>> extracted_;
    std::filesystem::path folder_;
};

}  // namespace engine
