/*
 * Moves pictures between encoded bytes and Textures by way of SDL surfaces. Decoding runs from
 * file to bytes to SDL_image surface to RGBA surface to Texture, and a file joins the in-memory
 * path once its bytes are loaded. Encoding wraps a Texture's pixels in a borrowed surface, which
 * SDL_image writes to a file or, through a hand-filled SDL_RWops, into a vector. Error returns
 * release the surfaces as the normal path does.
 */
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
    // A caller may pass null when it doesn't want the reason. Functions that return something
    // other than a texture ignore the null returned here.
    if (error)
        *error = std::move(why);
    return nullptr;
}

// Copies a surface of any format into a new texture, row by row (surfaces pad their rows).
std::shared_ptr<Texture> FromSurface(SDL_Surface* decoded, std::string* error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // Takes ownership of `decoded` and frees it before looking at the result, so a failed
    // conversion leaves nothing to release.
    SDL_FreeSurface(decoded);
    if (!rgba)
        return Fail(error, std::string("cannot convert the picture: ") + SDL_GetError());
    auto texture = Texture::Create(rgba->w, rgba->h);
    auto& out = texture->MutablePixels();
    // Copies the texture's row length but steps through the source by its pitch, which may be
    // longer; one single copy would carry the padding into the picture and slant it.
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
    // The 1 makes SDL_image close `rw` whether or not decoding succeeds, so no path here frees it.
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
    // Collected locally so the file's name can go in front: an empty file reports its path, then
    // "no image data".
    std::string why;
    auto texture = DecodeImage(bytes, &why);
    if (!texture)
        return Fail(error, file.string() + ": " + why);
    return texture;
}

namespace {

// The surface only borrows the pixels; IMG_SavePNG_RW does not write to them.
SDL_Surface* WrapPicture(const Texture& texture, std::string* error) {
    // The wrap below describes four bytes per pixel in RGBA order, so planar I420 textures are
    // turned away along with empty ones.
    if (texture.width() <= 0 || texture.height() <= 0 ||
        texture.format() != Texture::Format::Rgba) {
        Fail(error, "empty picture");
        return nullptr;
    }
    // Freeing this surface leaves the borrowed pixels alone, so the texture has to outlive it and
    // the caller frees just the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(texture.pixels().data()), texture.width(), texture.height(), 32,
        static_cast<int>(texture.stride()), SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        Fail(error, std::string("cannot wrap the picture: ") + SDL_GetError());
    return surface;
}

// SDL's write callback: appends to the vector whose address is stored in `data1`. The result is
// counted in items, not bytes, so returning `count` reports a complete write.
std::size_t WriteToVector(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

Sint64 NoSeek(SDL_RWops*, Sint64, int) {
    return -1;
}

Sint64 NoSize(SDL_RWops*) {
    return -1;
}

}  // namespace

bool SavePng(const Texture& texture, const std::filesystem::path& file, std::string* error) {
    SDL_Surface* surface = WrapPicture(texture, error);
    if (!surface)
        return false;
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Fail(error, "cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::vector<std::uint8_t> EncodePng(const Texture& texture, std::string* error) {
    std::vector<std::uint8_t> bytes;
    SDL_Surface* surface = WrapPicture(texture, error);
    if (!surface)
        return bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        Fail(error, std::string("cannot encode the picture: ") + SDL_GetError());
        return bytes;
    }
    // A custom stream: the callbacks below are the whole output side, and `data1` carries the
    // vector to the write callback.
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = WriteToVector;
    rw->seek = NoSeek;
    rw->size = NoSize;
    rw->hidden.unknown.data1 = &bytes;
    // The 0 keeps SDL_image from closing the stream. No close callback is set here, so the
    // structure is released with SDL_FreeRW instead.
    const int rc = IMG_SavePNG_RW(surface, rw, 0);
    SDL_FreeRW(rw);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Fail(error, std::string("cannot encode the picture: ") + IMG_GetError());
        // Drops a partly written PNG, so that empty means failure to the caller.
        bytes.clear();
    }
    return bytes;
}

}  // namespace engine
