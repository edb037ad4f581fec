#pragma once
// Where a scene icon comes from: the download cache (read through the local file queue) when
// it lists the icon, else the web (through the web download queue), stored in the cache once
// downloaded. Icon codes become cache file names, so only plain names of letters, digits,
// "-" and "_" are used; any other code is refused before a path or address is built.
#include "engine/gfx/texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IPool;

namespace icons {

// The web folder of the video-grid game's built-in levels' icons.
inline constexpr const char* kMoszelSceneOverride = "MOSZEL";

bool IsSafeIconCode(std::string_view code);
// The icon's name in the download cache.
std::string CacheName(const std::string& code);

struct Fetched {
    std::shared_ptr<engine::Texture> texture;  // null when the load failed or was no picture
    bool fromWeb = false;
    std::vector<std::uint8_t> bytes;  // the downloaded bytes (web loads only)
};

// Loads one icon; `done` is called exactly once, on the main thread (at once for a refused
// code or an icon with no address). OverrideImageUrl, when set, is the address to download.
void Fetch(const std::string& code, const std::string& OverRideSceneCode,
           const std::string& OverrideImageUrl, std::function<void(Fetched)> done);

// Keeps a loaded icon: the pool's texture for the code when it holds one (the new result is
// dropped); else the result, put into the pool, and with AddtoVidDownLoadManager its bytes
// stored in the cache (version 0, do-not-delete, untrimmed) when the cache does not list it
// yet. Without a pool the result is returned as it is.
std::shared_ptr<engine::Texture> ProcessResult(IPool* pool, const std::string& IconCode,
                                               std::shared_ptr<engine::Texture> result,
                                               bool AddtoVidDownLoadManager,
                                               const std::vector<std::uint8_t>& SaveTexturebytes);
// An icon that arrived for a view that no longer wants it still serves the pool and, after a
// download, the cache.
void KeepSuperseded(IPool* pool, const std::string& IconCode, const Fetched& f);

}  // namespace icons
