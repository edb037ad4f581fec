#include "core/zrf/zrf_text_file.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace ZRF::X {
namespace {

namespace fs = std::filesystem;

FileResult Fail(std::string text) {
    return FileResult{false, std::move(text)};
}

// A path the tools may write: no backslash and no ".." part, which would leave the folder
// the caller meant.
bool IsAcceptablePath(std::string_view filename) {
    if (filename.empty() || filename.find('\\') != std::string_view::npos)
        return false;
    for (const auto& part : fs::path(std::string(filename)))
        if (part == "..")
            return false;
    return true;
}

}  // namespace

FileResult BackupFile(std::string_view filename) {
    if (!IsAcceptablePath(filename))
        return Fail(fmt::format("refused path: {}", filename));
    const fs::path source{std::string(filename)};
    const fs::path folder = source.parent_path() / "Backup";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return Fail(fmt::format("cannot create {}: {}", folder.string(), ec.message()));
    // The name up to its last "." and the extension with its dot.
    const std::string name = source.filename().string();
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    for (int n = 0; n <= 998; ++n) {
        auto candidate = engine::Paths::SafeJoin(folder, fmt::format("{}{:03}{}", stem, n, ext));
        if (!candidate)
            return Fail(fmt::format("refused backup name for {}", filename));
        if (fs::exists(*candidate, ec))
            continue;
        fs::copy_file(source, *candidate, ec);
        if (ec)
            return Fail(fmt::format("cannot copy {} to {}: {}", filename, candidate->string(),
                                    ec.message()));
        return {};
    }
    return Fail(fmt::format("every backup number of {} is taken", filename));
}

FileResult SaveTextFile(std::string_view filename, std::string_view contents, bool BackupThisFile) {
    if (!IsAcceptablePath(filename))
        return Fail(fmt::format("refused path: {}", filename));
    const fs::path path{std::string(filename)};
    std::error_code ec;
    if (BackupThisFile && fs::exists(path, ec)) {
        if (FileResult backup = BackupFile(filename); !backup)
            return backup;
    }
    // Written beside the file and renamed over it, so a failed write never leaves the old
    // file cut short.
    fs::path temporary = path;
    temporary += ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return Fail(fmt::format("cannot create {}", filename));
        std::size_t start = 0;
        while (true) {
            const auto at = contents.find('\n', start);
            out << contents.substr(
                       start, at == std::string_view::npos ? std::string_view::npos : at - start)
                << '\n';
            if (at == std::string_view::npos)
                break;
            start = at + 1;
        }
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return Fail(fmt::format("cannot write {}", filename));
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temporary, ec);
        return Fail(fmt::format("cannot replace {}: {}", filename, reason));
    }
    engine::Log::Info("SaveTextFile {}", filename);
    return {};
}

}  // namespace ZRF::X
