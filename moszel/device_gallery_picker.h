#pragma once
// The device gallery of this desktop: the installed local file picker over the user's
// videos folder, offering only files of the asked MIME type ("video/*", "video/mp4"). The
// permission answer is whether that folder can be read; a denied one opens no picker and
// never answers, and `why` (when given) says what could not be read.
#include <functional>
#include <optional>
#include <string>

enum class GalleryPermission { Denied = 0, Granted = 1, ShouldAsk = 2 };

std::string PermissionName(GalleryPermission permission);

class DeviceGalleryPicker {
  public:
    // The picked file's path, or none when the player cancelled.
    using Result = std::function<void(std::optional<std::string>)>;

    static GalleryPermission GetVideoFromGallery(Result done, const std::string& title,
                                                 const std::string& mime,
                                                 std::string* why = nullptr);
};
