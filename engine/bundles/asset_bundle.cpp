/*
 * Opens zip archives through libzip and hands out their entries as bytes, textures or extracted
 * files. Both open functions give the archive to a new bundle and let ReadDirectory fill the name
 * list, which later lookups are checked against. LoadTexture and ExtractToFile build on ReadEntry
 * and remember their results by entry name, so a repeated request reads nothing. Unload releases
 * it all in an order that matters, and the destructor relies on it.
 */
#include "engine/bundles/asset_bundle.h"

#include "engine/core/paths.h"
#include "engine/gfx/image_decode.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

// The text belongs to `err`, so it is copied before zip_error_fini releases it.
std::string ZipErrorText(int code) {
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    std::string text = zip_error_strerror(&err);
    zip_error_fini(&err);
    return text;
}

// A folder of its own for one bundle's extracted files, so two bundles with entries of the
// same name never share a file.
std::optional<std::filesystem::path> MakeOwnFolder(std::string* error) {
    std::error_code ec;
    const std::filesystem::path base = Paths::CacheDir() / "bundles";
    std::filesystem::create_directories(base, ec);
    std::string pattern = (base / "b-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` must be writable. If the
    // base folder could not be made, this call fails as well and reports it.
    if (!mkdtemp(pattern.data())) {
        SetError(error, "cannot make a folder for the bundle's files under " + base.string());
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

}  // namespace

AssetBundle::~AssetBundle() {
    Unload();
}

std::shared_ptr<AssetBundle> AssetBundle::OpenFile(const std::filesystem::path& file,
                                                   std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        SetError(error, "no bundle file " + file.string());
        return nullptr;
    }
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        SetError(error, "not a bundle (zip archive): " + file.string() + ": " + ZipErrorText(code));
        return nullptr;
    }
    // The constructor is private, which rules out make_shared. Once the bundle holds the archive,
    // a failed ReadDirectory closes it through the destructor.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->archive_ = archive;
    bundle->name_ = file.filename().string();
    if (!bundle->ReadDirectory(error))
        return nullptr;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::OpenBytes(std::vector<std::uint8_t> bytes,
                                                    std::string* error) {
    // libzip takes no bytes for a new, empty archive; a download that brought nothing is not
    // a bundle.
    if (bytes.empty()) {
        SetError(error, "not a bundle: no bytes");
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    // The bytes move into the bundle before libzip gets their address: the archive reads from this
    // buffer for as long as it is open, and the 0 passed below tells libzip not to free it.
    bundle->bytes_ = std::move(bytes);
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* source =
        zip_source_buffer_create(bundle->bytes_.data(), bundle->bytes_.size(), 0, &err);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &err) : nullptr;
    if (!archive) {
        SetError(error, std::string("not a bundle (zip archive): ") + zip_error_strerror(&err));
        // zip_open_from_source takes over the source only on success; after a failure it is still
        // ours to free.
        if (source)
            zip_source_free(source);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_error_fini(&err);
    bundle->archive_ = archive;
    if (!bundle->ReadDirectory(error))
        return nullptr;
    return bundle;
}

bool AssetBundle::ReadDirectory(std::string* error) {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0) {
        SetError(error, "unreadable bundle directory");
        return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
        if (!entry)
            continue;
        std::string name = entry;
        // Folders are stored with a trailing slash: "pics/" is skipped, "pics/a.png" is kept.
        if (!name.empty() && name.back() != '/')
            entries_.push_back(std::move(name));
    }
    return true;
}

// Names must match exactly, case and folders included. The list outlives Unload, so this can still
// be true when ReadEntry refuses.
bool AssetBundle::Contains(std::string_view entry) const {
    return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
}

std::optional<std::vector<std::uint8_t>> AssetBundle::ReadEntry(std::string_view entry,
                                                                std::string* error) const {
    if (!archive_) {
        SetError(error, "the bundle is unloaded");
        return std::nullopt;
    }
    const std::string name(entry);
    zip_stat_t st;
    zip_stat_init(&st);
    // Contains keeps folder entries out, which zip_stat alone would find. The size must be known
    // because it sets the buffer's length.
    if (!Contains(entry) || zip_stat(archive_, name.c_str(), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
        SetError(error, "no entry \"" + name + "\" in the bundle " + name_);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(archive_, name.c_str(), 0);
    if (!file) {
        SetError(error, "cannot open entry \"" + name + "\": " + zip_strerror(archive_));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
    zip_int64_t done = 0;
    // zip_fread may return less than asked: 10 bytes can come as 6 and then 4. An empty entry
    // skips the loop and counts as complete.
    while (done < static_cast<zip_int64_t>(bytes.size())) {
        const zip_int64_t n = zip_fread(file, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    const bool complete = done == static_cast<zip_int64_t>(bytes.size());
    // The reason is read from `file`, so it must be taken before zip_fclose.
    std::string why = complete ? "" : zip_file_strerror(file);
    zip_fclose(file);
    if (!complete) {
        SetError(error, "entry \"" + name + "\" is damaged: " + why);
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<Texture> AssetBundle::LoadTexture(std::string_view entry, std::string* error) {
    for (const auto& [n, texture] : textures_)
        if (n == entry)
            return texture;
    auto bytes = ReadEntry(entry, error);
    if (!bytes)
        return nullptr;
    std::string why;
    std::shared_ptr<Texture> texture = DecodeImage(*bytes, &why);
    if (!texture) {
        SetError(error, "entry \"" + std::string(entry) + "\" is not a picture: " + why);
        return nullptr;
    }
    // Only successes are remembered; a failed entry is read and decoded again on the next call.
    textures_.emplace_back(std::string(entry), texture);
    return texture;
}

std::optional<std::filesystem::path> AssetBundle::ExtractToFile(std::string_view entry,
                                                                std::string* error) {
    for (const auto& [n, path] : extracted_)
        if (n == entry)
            return path;
    auto bytes = ReadEntry(entry, error);
    if (!bytes)
        return std::nullopt;
    // The folder is made on the first extraction, so a bundle that only gives out bytes or
    // textures leaves nothing on disk.
    if (folder_.empty()) {
        auto folder = MakeOwnFolder(error);
        if (!folder)
            return std::nullopt;
        folder_ = *folder;
    }
    // Entry names come from the archive's maker: one that would leave the folder is refused.
    auto target = Paths::SafeJoin(folder_, entry);
    if (!target) {
        SetError(error, "entry name refused: " + std::string(entry));
        return std::nullopt;
    }
    std::error_code ec;
    // An entry such as "video/a.mp4" needs its subfolder first. An error here is not checked,
    // since opening the file then fails and is reported below.
    std::filesystem::create_directories(target->parent_path(), ec);
    std::ofstream out(*target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the last buffered bytes, so the check after it also catches a disk that
    // filled up at the end.
    out.close();
    if (!out) {
        SetError(error, "cannot write " + target->string());
        return std::nullopt;
    }
    extracted_.emplace_back(std::string(entry), *target);
    return target;
}

void AssetBundle::Unload() {
    if (archive_) {
        // The archive goes before bytes_, which it may still be reading from. zip_discard closes
        // it without writing anything back.
        zip_discard(archive_);
        archive_ = nullptr;
    }
    bytes_.clear();
    bytes_.shrink_to_fit();
    // This drops the bundle's references only; a texture someone else still holds lives on.
    textures_.clear();
    extracted_.clear();
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        // An empty path marks the folder as gone, so a second call skips the removal.
        folder_.clear();
    }
}

}  // namespace engine
