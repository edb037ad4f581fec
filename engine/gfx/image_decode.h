#pragma once
// Pictures in and out of Textures: PNG and JPEG bytes or files decoded to RGBA (downloaded
// icons, hint images, sprites) and Textures written as PNG (screenshots). SDL2_image does
// the work without a window or SDL_Init, so headless runs decode exactly as the window
// does. Any thread; failures come back as null / false with the reason in `error`.
#include "engine/gfx/texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes,
                                     std::string* error = nullptr);
// The file's path must already be safe (see Paths::SafeJoin for names from outside).
std::shared_ptr<Texture> DecodeImageFile(const std::filesystem::path& file,
                                         std::string* error = nullptr);
bool SavePng(const Texture& texture, const std::filesystem::path& file,
             std::string* error = nullptr);
// The PNG file's bytes in memory; empty (the reason in `error`) for an empty picture.
std::vector<std::uint8_t> EncodePng(const Texture& texture, std::string* error = nullptr);

}  // namespace engine
