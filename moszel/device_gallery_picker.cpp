/*
 * Checks that the videos folder can be opened, then hands the request to the installed picker and
 * filters what it answers. The permission is the return value, while the picked path comes through
 * the callback.
 */
#include "moszel/device_gallery_picker.h"

#include "engine/core/log.h"
#include "moszel/local_file_picker.h"

#include <filesystem>
#include <system_error>

namespace {

// "video/mp4" gives {".mp4"}. A bare "video/" (6 characters) or a type that is not video gives an
// empty list.
std::vector<std::string> EndingsOf(const std::string& mime) {
    if (mime == "video/*")
        return VideoFileEndings();
    if (mime.starts_with("video/") && mime.size() > 6)
        return {"." + mime.substr(6)};
    return {};
}

}  // namespace

std::string PermissionName(GalleryPermission permission) {
    switch (permission) {
        case GalleryPermission::Denied:
            return "Denied";
        case GalleryPermission::Granted:
            return "Granted";
        case GalleryPermission::ShouldAsk:
            return "ShouldAsk";
    }
    return "Denied";
}

GalleryPermission DeviceGalleryPicker::GetVideoFromGallery(Result done, const std::string& title,
                                                           const std::string& mime,
                                                           std::string* why) {
    const std::filesystem::path root = LocalFilePicker::StartFolder();
    std::error_code ec;
    // Opened only to test the folder: with ec passed in, a failure is reported there instead of
    // being thrown.
    std::filesystem::directory_iterator probe(root, ec);
    if (ec) {
        const std::string reason =
            "the videos folder " + root.string() + " cannot be read (" + ec.message() + ")";
        engine::Log::Warning("{}", reason);
        if (why)
            *why = reason;
        return GalleryPermission::Denied;
    }
    FilePickRequest request{title, root, EndingsOf(mime)};
    // The callback holds its own copies of done and of the endings, because request is a local
    // that ends with this call.
    LocalFilePicker::Current().PickFile(
        request, [done, endings = request.endings](std::optional<std::string> path) {
            // Only a file of the asked type comes back from the gallery.
            if (path && !LocalFilePicker::HasEnding(*path, endings)) {
                engine::Log::Warning("{} is not a video; nothing picked", *path);
                path.reset();
            }
            if (done)
                done(std::move(path));
        });
    return GalleryPermission::Granted;
}
