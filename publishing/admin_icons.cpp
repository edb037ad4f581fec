// Scene icons compressed for the web store: JPEG with jpegoptim (quality 80), PNG with
// pngquant, each run from an argument list. The compressor writes into a folder of its own;
// the result replaces the compressed icon only when the compressor ended well and wrote it,
// so a failed run never costs the earlier compressed icon. The development tree's copy is
// made after that, from the finished file.
#include "data/content/xml_functions.h"
#include "engine/core/log.h"
#include "publishing/admin_screen.h"

#include <filesystem>

namespace fs = std::filesystem;

void AdminScreen::CheckCompressIcons() {
    const std::string dir = Text("CheckIconCompressDir") + "/";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        engine::Log::Error("Icon Directory not exists {}", dir);
        AddtoStatus("Icon Directory not exists " + dir);
        return;
    }
    fs::create_directories(dir + "compress/", ec);
    CheckCompressIconsA();
}

void AdminScreen::CheckCompressIconsA() {
    LoadLevelList();
    for (const std::string& scene : LL.GetSceneList())
        if (IsPlainName(scene))
            CheckCompressIcon(scene);
}

void AdminScreen::CheckCompressIcon(const std::string& SceneCode) {
    const std::string icon = SceneCode + ".jpg";
    const std::string source = Text("CheckIconCompressDir");
    const std::string compressed = source + "/compress";
    const std::string dev = Text("CheckLocalDir") + "/" + SceneCode + "/" + icon;
    // Copies the finished compressed icon into the development tree when it has none.
    const auto copyOn = [compressed, icon, dev](AdminScreen&) {
        std::error_code ec;
        if (fs::exists(dev, ec) || !fs::is_regular_file(compressed + "/" + icon, ec))
            return;
        fs::create_directories(fs::path(dev).parent_path(), ec);
        CopyFile(compressed + "/" + icon, dev);
    };
    std::error_code ec;
    if (fs::is_regular_file(source + "/" + icon, ec) &&
        XMLFunctions::LocalFileDateTime(source + "/" + icon, true) >=
            XMLFunctions::LocalFileDateTime(compressed + "/" + icon, true)) {
        engine::Log::Info("Compress Icon {}", SceneCode);
        if (CompressIcon(icon, source, compressed, copyOn))
            return;
    }
    copyOn(*this);
}

bool AdminScreen::CompressIcon(const std::string& FileName, const std::string& SourceDir,
                               const std::string& DestDir, std::function<void(AdminScreen&)> then) {
    const fs::path work = fs::path(DestDir) / ".compressing";
    std::error_code ec;
    fs::create_directories(work, ec);
    const std::string source = SourceDir + "/" + FileName;
    const fs::path written = work / FileName;
    fs::remove(written, ec);
    const bool png = fs::path(FileName).extension() == ".png";
    const std::vector<std::string> args =
        png ? std::vector<std::string>{"pngquant", "--quality",      "0-80", "--force",
                                       "--output", written.string(), "--",   source}
            : std::vector<std::string>{"jpegoptim", "--quiet",     "--force", "-m80", "-o",
                                       "-d",        work.string(), "--",      source};
    const std::string target = DestDir + "/" + FileName;
    ++IconsCompressing;
    const bool started = RunCommandLine(
        args, [written, target, then](AdminScreen& screen, const engine::ProcessResult& result) {
            --screen.IconsCompressing;
            std::error_code ec;
            if (result.exitCode == 0 && fs::is_regular_file(written, ec) &&
                fs::file_size(written, ec) > 0) {
                fs::rename(written, target, ec);
                if (ec)
                    screen.AddErrorLog("Compressed icon not stored " + target + ": " + ec.message(),
                                       true);
            } else {
                screen.AddtoStatus("Icon not compressed " + target);
                screen.AddErrorLog("Icon not compressed " + target + ": " + result.output, true);
                fs::remove(written, ec);
            }
            if (then)
                then(screen);
        });
    if (!started)
        --IconsCompressing;
    return started;
}
