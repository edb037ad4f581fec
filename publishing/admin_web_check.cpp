// The web check: every file the check menu names (scene icons, hint bundles, level files,
// videos in every quality and their packaged forms) asked for by a HEAD request at the web
// store and compared with the development tree's copy; what is missing or differs becomes a
// line of the copy script, a POSIX shell script that copies the files into the store.
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/xml_functions.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "publishing/admin_screen.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// "//" becomes "/" after the first `keep` characters (the scheme's "//" stays).
std::string SingleSlashes(std::string text, std::size_t keep) {
    // Each pass searches again from `keep`, so a longer run shrinks fully: with 0, "a///b" becomes
    // "a//b" and then "a/b". The scheme's slashes end within the first 8 characters, so a `keep`
    // of 10 spares them; with 0 they shrink too, and the callers hand that result on to
    // FixHTTPFileName.
    for (auto at = text.find("//", keep); at != std::string::npos; at = text.find("//", keep))
        text.erase(at, 1);
    return text;
}

// The test is case-sensitive and looks at the start only. Whatever fails it is handled as a folder
// path.
bool IsWebAddress(const std::string& dir) {
    return dir.rfind("http://", 0) == 0 || dir.rfind("https://", 0) == 0;
}

// One argument for the shell, whatever it holds.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    // Within single quotes a POSIX shell takes everything literally except the quote itself, so
    // that one closes the string, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Seconds. Serves both as the request's own limit and as the limit of the loop that waits for it.
constexpr double kHeadTimeOut = 30;

}  // namespace

// Only builds and logs the command; nothing is copied here. A web address gets an upload by curl,
// where --fail turns an HTTP error into a failing exit status; a folder is made first and then
// copied into. DirName should come without a trailing slash, since one is added before the file
// name.
std::string AdminScreen::CopyToGoogle(const std::string& Filename, const std::string& DirName) {
    const std::string name = fs::path(Filename).filename().string();
    std::string line;
    if (IsWebAddress(DirName))
        line = "curl --fail --silent --show-error -T " + Quoted(Filename) + " " +
               Quoted(engine::EscapeSpaces(DirName + "/" + name));
    else
        line = "mkdir -p " + Quoted(DirName) + " && cp " + Quoted(Filename) + " " +
               Quoted(DirName + "/" + name);
    engine::Log::Info("{}", line);
    return line;
}

// Logs copy commands for the level JSON files alone, without asking the store what it already has.
// The commands go to the log and not into CopyToCDNScript, so the script file is unaffected.
void AdminScreen::CopyLevelsToWebServer() {
    if (!CheckJSONMenuDir())
        return;
    auto menu = GetJSONMenuSysFromFile(Text("CheckMenuJSONFileName"));
    if (!menu)
        return;
    // A menu may carry no override object; one is made so that the root below has somewhere to go.
    if (!menu->OverrideDirLocations)
        menu->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    menu->OverrideDirLocations->RootDir = Text("CheckWebDir");
    std::string all;
    using Items = std::vector<std::shared_ptr<MenuListItem>>;
    // A missing menu list, a null list and a list without items all walk as empty ones.
    for (const auto& list : menu->MenuList.value_or(std::vector<std::shared_ptr<MenuList>>{})) {
        for (const auto& entry : list ? list->MenuListItems.value_or(Items{}) : Items{}) {
            if (!entry || entry->LevelCode.empty() || RefusedCodes(*entry))
                continue;
            const std::string& code = entry->LevelCode;
            const std::string file = Text("CheckLocalDir") + "/" + entry->SceneCode() + "/" + code +
                                     "/" + ZRF::X::LevelJsonFilename(code, entry->VersionNo);
            std::string folder =
                ZRF::X::FixHTTPFileName(SingleSlashes(menu->ReturnWebLevelPath(code), 0));
            all += CopyToGoogle(file, folder) + " | ";
        }
        engine::Log::Info("{}", all);
    }
}

void AdminScreen::CheckLevelFilesExist() {
    StartRoutine(IEnumCheckLevelFilesExist(WebCheckSkipMovies));
}

// Walks the menu and starts one request routine per file without waiting for its answer. The
// results therefore arrive in the shared maps, ErrorLog and CopyToCDNScript while the walk goes
// on, and whichever finishes last, the walk or a request, triggers the report through CheckEnd.
engine::Routine AdminScreen::IEnumCheckLevelFilesExist(bool SkipMovies) {
    const std::string webRoot = Text("CheckWebDir");
    const std::string localRoot = Text("CheckLocalDir");
    const std::string compressed = Text("CheckIconCompressDir") + "/compress/";
    // The results of an earlier run go before the first possible exit, so a check that cannot
    // start leaves no old counts behind.
    FoundFileSize.clear();
    NotFoundFile.clear();
    MissFileSize.clear();
    NotFoundLocalFile.clear();
    LoadLevelList();
    const ScenesHintsList hintList = ScenesHintsList::Load();
    const std::vector<std::string> bundlePrefixes{"A", "I"};
    CopyToCDNScript.clear();
    if (!CheckJSONMenuDir())
        co_return;
    CheckCounter = 0;
    auto menu = GetJSONMenuSysFromFile(Text("CheckMenuJSONFileName"));
    if (!menu)
        co_return;
    menu->Init();
    if (!menu->OverrideDirLocations)
        menu->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    menu->OverrideDirLocations->RootDir = webRoot;
    ErrorLog.clear();
    // This check's own prefixes: leaving the videos out here changes no later copy.
    const std::vector<std::string> prefixes = SkipMovies ? std::vector<std::string>{} : ConvertChar;
    // The walk pauses between qualities, and all requests started so far may finish in such a
    // pause. CheckCounter is then 0 although files are still to come; this flag keeps CheckEnd
    // from reporting too soon.
    webCheckWalking_ = true;
    std::set<std::string> scenes;
    for (const auto& entry : MenuEntries(*menu)) {
        const std::string scene = entry->SceneCode();
        // An empty search code means every scene.
        if (!srchWebSceneCode.empty() && srchWebSceneCode != scene)
            continue;
        if (RefusedCodes(*entry))
            continue;
        // insert reports true for a scene's first entry only, so its icon and hint bundles are
        // asked for once however many levels it has.
        if (scenes.insert(scene).second) {
            const std::string icon = scene + ".jpg";
            const std::string webScene =
                ZRF::X::FixHTTPFileName(SingleSlashes(menu->ReturnWebScenePath(scene), 0));
            std::error_code ec;
            std::string iconDir = compressed;
            // The compressed icon is the one to compare with the store. Without it the error is
            // logged and the scene folder's own icon takes its place.
            if (!fs::is_regular_file(compressed + icon, ec)) {
                engine::Log::Error("Need Compressed {}", icon);
                iconDir = localRoot + "/" + scene + "/";
            }
            GetWebLevelFileSize(webScene, iconDir, icon, "");
            // Bundles are looked for only when the scene has hints with a version above 0. For
            // scene "XY" at version 3 the names are "AXY-3" and "IXY-3". A bundle missing locally
            // is logged but enters neither ErrorLog nor the summary's counts.
            if (const SceneHints* hints = hintList.SceneInList(scene);
                hints && hints->VersionNo > 0) {
                for (const std::string& p : bundlePrefixes) {
                    const std::string bundle = p + scene + "-" + std::to_string(hints->VersionNo);
                    const std::string dir = localRoot + "/" + scene + "/";
                    if (fs::is_regular_file(dir + bundle, ec))
                        GetWebLevelFileSize(webScene, dir, bundle, "");
                    else
                        engine::Log::Error("Need Hint Bundle {}", bundle);
                }
            }
        }
        // Comes after the scene's part on purpose: an entry without a level still gets its scene's
        // icon checked.
        if (entry->LevelCode.empty())
            continue;
        const std::string& code = entry->LevelCode;
        const int version = entry->VersionNo;
        const std::string webLevel =
            ZRF::X::FixHTTPFileName(SingleSlashes(menu->ReturnWebLevelPath(code), 0) + "/");
        const std::string levelDir = localRoot + "/" + scene + "/" + code;
        GetWebLevelFileSize(webLevel, levelDir, ZRF::X::LevelJsonFilename(code, version), "");
        for (const std::string& q : MQListConvert) {
            // Spreads the requests out and lets the running ones proceed. The pause is taken for
            // each quality, also when the videos are skipped.
            co_await engine::Seconds(0.05);
            std::vector<std::string> qualities{q};
            // If LL lists "CODE-4", quality "4" is followed by "14", so both videos are checked.
            if (LL.LevelInList(code + "-" + q))
                qualities.push_back("1" + q);
            // An empty prefix names the plain video, which has nothing to be compared with. Any
            // other prefix names a packaged form, and the plain video of the same quality goes
            // along as its source.
            for (const std::string& quality : qualities)
                for (const std::string& c : prefixes)
                    GetWebLevelFileSize(
                        webLevel, levelDir, ZRF::X::VidFilename(code, quality, version, c),
                        c.empty() ? "" : ZRF::X::VidFilename(code, quality, version, ""));
        }
    }
    MS = menu;
    // The flag must fall before CheckEnd is called. That call makes the report when every request
    // has already ended or none was started; otherwise the last request makes it.
    webCheckWalking_ = false;
    CheckEnd();
}

void AdminScreen::GetWebLevelFileSize(const std::string& WebDir, const std::string& LocalDir,
                                      const std::string& Filename,
                                      const std::string& CompareFilename) {
    using namespace std::chrono;
    const auto now = engine::Clock::Now();
    // 0 months stands for 600, which is 50 years and in practice no limit. A chrono month is an
    // average one of about 30.44 days, so 3 months reach back some 91 days, cut down to a whole
    // day.
    FileChangeDate = floor<days>(now - months(WebCheckMonths == 0 ? 600 : WebCheckMonths));
    const std::string local = LocalDir + "/" + Filename;
    std::error_code ec;
    if (fs::is_regular_file(local, ec)) {
        // With the date check on, a file older than the cut-off is passed over without a request
        // and appears in no count.
        if (CheckDateWeb && XMLFunctions::LocalFileDateTime(local, true) < FileChangeDate)
            return;
        StartRoutine(GetWebLevelFileSize1(WebDir, LocalDir, Filename, CompareFilename));
        return;
    }
    // No request is started here, so CheckCounter stays as it is.
    NotFoundLocalFile[Filename] = Filename;
    AddErrorLog("Local File Not Exists " + local, true);
}

// The strings are taken by value because the routine is suspended while its caller moves on;
// references to the caller's temporaries would dangle.
engine::Routine AdminScreen::GetWebLevelFileSize1(std::string WebDir, std::string LocalDir,
                                                  std::string Filename,
                                                  std::string CompareFilename) {
    const std::string address = SingleSlashes(WebDir + "/" + Filename, 10);
    const std::string local = LocalDir + "/" + Filename;
    // Matched by the single decrement at the end. A co_return added in between would leave the
    // counter above 0, and the report would never be written.
    ++CheckCounter;
    // Web addresses hold no blanks; a store folder's path is taken as it is.
    auto request =
        engine::WebRequest::Head(IsWebAddress(address) ? engine::EscapeSpaces(address) : address);
    request->SetTimeout(kHeadTimeOut);
    request->Start();
    const double started = engine::Time::realtimeSinceStartup();
    while (!request->IsDone() && engine::Time::realtimeSinceStartup() - started < kHeadTimeOut)
        co_await engine::Seconds(0.1);
    bool copy = false;
    std::error_code ec;
    // Still unfinished after the time limit: counted as not found and put into the copy script as
    // well.
    if (!request->IsDone()) {
        NotFoundFile[Filename] = Filename;
        AddErrorLog("Web Timeoput File Error   - " + WebDir + "/" + Filename, false);
        // The wait gave the local file time to vanish, so it is looked up again. Without it there
        // is nothing to copy.
        copy = true;
    } else if (!fs::is_regular_file(local, ec)) {
        NotFoundLocalFile[Filename] = Filename;
        AddErrorLog("Local File Not Exists " + local, true);
    } else if (request->Error().empty()) {
        std::int64_t webSize = request->ExpectedSize();
        // A Content-Length header that parses takes precedence over the request's own expected
        // size; one that does not parse leaves that size in use.
        if (auto header = request->ResponseHeader("Content-Length")) {
            std::int64_t parsed = 0;
            auto [ptr, err] =
                std::from_chars(header->data(), header->data() + header->size(), parsed);
            if (err == std::errc())
                webSize = parsed;
        }
        const auto localSize = static_cast<std::int64_t>(fs::file_size(local, ec));
        // A difference of exactly MaxSizeMismatchBytes still passes. The stored value is signed:
        // negative means the store's copy is the smaller one.
        if (std::llabs(webSize - localSize) > MaxSizeMismatchBytes) {
            MissFileSize.emplace(Filename, webSize - localSize);
            AddErrorLog(fmt::format("MisMatch size: {}\\{}  -  {}", webSize, localSize, Filename),
                        false);
            // The maps are keyed by the bare file name, so a second match of the same name is only
            // logged and the first size stays.
            copy = true;
        } else if (FoundFileSize.count(Filename)) {
            engine::Log::Info("FoundFileSize Error {}", Filename);
        } else {
            FoundFileSize[Filename] = webSize;
        }
        // A packaged file must be 1 to 10000 bytes larger than its source: for a plain video of
        // 500000 bytes, 500001 to 510000 pass. It must also be no older than the source. Failures
        // are logged only; they do not add the file to the copy script.
        if (!CompareFilename.empty()) {
            const std::string plain = LocalDir + "/" + CompareFilename;
            const auto plainSize = static_cast<std::int64_t>(fs::file_size(plain, ec));
            if (localSize <= plainSize || localSize > plainSize + 10000)
                AddErrorLog("Size Mismatch with Source " + local, true);
            if (XMLFunctions::LocalFileDateTime(plain, false) >
                XMLFunctions::LocalFileDateTime(local, false))
                AddErrorLog("Date Mismatch with Source " + local, true);
        }
    } else {
        // Every failed request counts as not found, but a web error other than 404 does not lead
        // to a copy.
        NotFoundFile[Filename] = Filename;
        AddErrorLog("Web File Error " + request->Error() + "  - " + WebDir + "/" + Filename, false);
        // A store that is a folder has no status codes: a file it cannot give is missing.
        if (request->Error().find("404") != std::string::npos || !IsWebAddress(WebDir))
            copy = true;
        else
            engine::Log::Info("XXX Strange Web Error {} - {}/{}", request->Error(), WebDir,
                              Filename);
    }
    if (copy) {
        // CopyToGoogle adds its own slash, so trailing ones are removed; the size test keeps a
        // bare "/" from becoming empty.
        std::string folder = SingleSlashes(WebDir, 10);
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        CopyToCDNScript += CopyToGoogle(local, folder) + "\n";
    }
    // Lowered before the call, so that the last request to end sees 0 and makes the report.
    --CheckCounter;
    CheckEnd();
}

void AdminScreen::CheckEnd() {
    AddtoStatus("Left " + std::to_string(CheckCounter));
    // An empty ErrorLog means nothing was found wrong: no summary is shown, and neither the script
    // nor the log file is written.
    if (CheckCounter != 0 || webCheckWalking_ || ErrorLog.empty())
        return;
    const std::vector<std::string> summary{
        "Success " + std::to_string(FoundFileSize.size()),
        "Not Found " + std::to_string(NotFoundFile.size()),
        "MissMatch " + std::to_string(MissFileSize.size()),
        "Local Not Found " + std::to_string(NotFoundLocalFile.size())};
    for (const std::string& line : summary) {
        AddtoStatus(line);
        engine::Log::Info("{}", line);
    }
    engine::Log::Info("{}", CopyToCDNScript);
    std::error_code ec;
    fs::create_directories(fs::path(CopyScriptFile).parent_path(), ec);
    fs::create_directories(fs::path(WebErrorLogFile).parent_path(), ec);
    // With "set -e" the script stops at the first curl or cp that fails.
    const std::string script =
        "#!/bin/sh\n# Copies the files the web check found missing or changed into the store.\nset "
        "-e\n" +
        CopyToCDNScript;
    // Only a script that was really saved is made executable; its other permissions stay as they
    // are.
    if (Report(SaveTextFile(CopyScriptFile, script, true), "Copy script"))
        fs::permissions(CopyScriptFile, fs::perms::owner_exec, fs::perm_options::add, ec);
    engine::Log::Info("{}", ErrorLog);
    Report(SaveTextFile(WebErrorLogFile, ErrorLog, true), "Web check error log");
}
