#include "core/zrf/zrf_paths.h"

#include "core/app/app.h"
#include "engine/core/device.h"

#include <algorithm>
#include <cctype>

namespace ZRF::X {
namespace {

bool StartsWithUpper(std::string_view text, std::string_view upperPrefix) {
    if (text.size() < upperPrefix.size())
        return false;
    return std::equal(upperPrefix.begin(), upperPrefix.end(), text.begin(), [](char p, char c) {
        return p == std::toupper(static_cast<unsigned char>(c));
    });
}

bool ShowDetails() {
    return App::CSI->DevMode ||
           engine::Device::platform() == engine::RuntimePlatform::WindowsEditor;
}

std::string FixScheme(std::string_view path, std::string_view broken) {
    // broken is "http:/" or "https:/"; fixed when the next character is not a second "/".
    if (path.substr(0, broken.size()) != broken)
        return std::string(path);
    if (path.size() > broken.size() && path[broken.size()] == '/')
        return std::string(path);
    return std::string(broken) + "/" + std::string(path.substr(broken.size()));
}

}  // namespace

std::string RemoveFilePath(std::string_view FilePath) {
    const auto last = FilePath.rfind('/');
    return std::string(last == std::string_view::npos ? FilePath : FilePath.substr(last + 1));
}

std::string ReturnFilePath(std::string_view FilePath) {
    const auto last = FilePath.rfind('/');
    return last == std::string_view::npos ? std::string() : std::string(FilePath.substr(0, last));
}

std::string RemoveMiddleFilePath(std::string_view FilePath) {
    const auto first = FilePath.find('/');
    const auto last = FilePath.rfind('/');
    if (first == std::string_view::npos || first == last)
        return RemoveFilePath(FilePath);
    return std::string(FilePath.substr(first + 1, last - first));
}

bool IsWebSource(std::string_view Filename) {
    return StartsWithUpper(Filename, "HTTP:") || StartsWithUpper(Filename, "HTTPS:");
}

std::string FixHTTPFileName(std::string_view VidFilePath) {
    if (!IsWebSource(VidFilePath))
        return std::string(VidFilePath);
    if (VidFilePath.substr(0, 6) == "https:")
        return FixScheme(VidFilePath, "https:/");
    return FixScheme(VidFilePath, "http:/");
}

std::string ReturnDebugFileName(std::string_view FileName) {
    return ShowDetails() ? std::string(FileName) : RemoveFilePath(FileName);
}

std::string ReturnDebugString(std::string_view Text, std::string_view HiddenText) {
    return std::string(ShowDetails() ? HiddenText : Text);
}

}  // namespace ZRF::X
