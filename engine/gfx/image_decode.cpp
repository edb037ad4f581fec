#include "engine/gfx/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<Texture> Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return nullptr;
}

// Copies a surface of any format into a new texture, row by row (surfaces pad their rows).
std::shared_ptr<Texture> FromSurface(SDL_Surface* decoded, std::string* error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba)
        return Fail(error, std::string("cannot convert the picture: ") + SDL_GetError());
    auto texture = Texture::Create(rgba->w, rgba->h);
    auto& out = texture->MutablePixels();
    const auto row = texture->stride();
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty())
        return Fail(error, "no image data");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return Fail(error, std::string("cannot read the image data: ") + SDL_GetError());
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded)
        return Fail(error, std::string("not a readable image: ") + IMG_GetError());
    return FromSurface(decoded, error);
}

std::shared_ptr<Texture> DecodeImageFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Fail(error, "cannot open " + file.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::string why;
    auto texture = DecodeImage(bytes, &why);
    if (!texture)
        return Fail(error, file.string() + ": " + why);
    return texture;
}

bool SavePng(const Texture& texture, const std::filesystem::path& file, std::string* error) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        Fail(error, "empty picture");
        return false;
    }
    // The surface only borrows the pixels; IMG_SavePNG does not write to them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(texture.pixels().data()), texture.width(), texture.height(), 32,
        static_cast<int>(texture.stride()), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Fail(error, std::string("cannot wrap the picture: ") + SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Fail(error, "cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
