/*
 * Ranks a scene's trackers by size to write its hint order, and checks the finished hint bundles
 * against the trackers that the menu's levels use. LoadMenuSystem reads the menu, installs it as
 * App::MS, gathers the scenes with their tracker ids and hands them to CheckHints, which opens one
 * bundle per scene through CheckHintBundle and adds up the errors. BuildHintOrder works from the
 * same scene list and loads the menu first when the list is empty. Findings are logged and
 * counted, and a bad scene doesn't stop the ones after it.
 */
#include "publishing/admin_hints.h"

#include "core/app/app.h"
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_text_file.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "play/hint_image_manager.h"
#include "play/hints_info.h"
#include "publishing/admin_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace fs = std::filesystem;

// Without an attached screen the line still reaches the engine's log.
void AdminHints::Log(const std::string& line) {
    engine::Log::Info("{}", line);
    if (auto* screen = ADS.get())
        screen->AddtoStatus(line);
}

std::vector<int> AdminHints::OrderHints(const levelobj& level) {
    const auto& trackers = level.Trackers();
    std::vector<const trackerobj*> byArea;
    // Entry 0 is never ranked, so numbers run from 1 to numtracks, cut to what the list holds:
    // numtracks 5 with 4 entries stops at 3. An empty list gives -1 and the loop doesn't run.
    const int last = std::min<int>(level.numtracks, static_cast<int>(trackers.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const trackerobj* t = &trackers[static_cast<std::size_t>(i)];
        // Widened before multiplying: 50000 by 50000 is 2,500,000,000, more than a 32-bit int
        // holds.
        const long long area = static_cast<long long>(t->Width) * t->Height;
        // Before the first strictly smaller one: equal areas keep tracker-number order.
        auto at = std::find_if(byArea.begin(), byArea.end(), [area](const trackerobj* o) {
            return static_cast<long long>(o->Width) * o->Height < area;
        });
        // Keeps the list sorted from large to small after each insert. Areas 200, 500, 200 for
        // trackers 1, 2, 3 end as 2, 1, 3.
        byArea.insert(at, t);
    }
    // Moves the bonus trackers behind all others, however large they are. The stable form is
    // needed to keep the size order within both groups.
    std::stable_partition(byArea.begin(), byArea.end(),
                          [](const trackerobj* t) { return !t->bonus; });
    engine::Log::Info("OrderHints- {}", level.scenecode);
    std::vector<int> order;
    std::string detail;
    for (const trackerobj* t : byArea) {
        const std::string line =
            fmt::format("{} - {} - {} - {}", t->trackid, t->name,
                        static_cast<long long>(t->Width) * t->Height, t->bonus ? "True" : "False");
        engine::Log::Info("{}", line);
        detail += line + "\n";
        order.push_back(t->trackid);
    }
    // Drops the newline after the last line; the test guards pop_back, which must not be called on
    // an empty string.
    if (!detail.empty())
        detail.pop_back();
    // The detail file sits beside the hint-order file; a refused scene code writes nothing.
    const auto sceneDir = engine::Paths::SafeJoin(ScenesHintsList::OverRidesDir(), level.scenecode);
    // An empty code would put the file in the overrides folder itself, and one with a slash would
    // reach into a deeper folder.
    if (sceneDir && !level.scenecode.empty() && level.scenecode.find('/') == std::string::npos) {
        std::error_code ec;
        fs::create_directories(*sceneDir, ec);
        const auto file = *sceneDir / (level.scenecode + "-HintinfoDetail.json");
        // A failed write is just a warning: the order is still returned, and the hint-order file
        // can be written from it.
        if (auto saved = ZRF::X::SaveTextFile(file.generic_string(), detail, true); !saved)
            engine::Log::Warning("Hint order detail not written: {}", saved.error);
    }
    return order;
}

// `error` may be null and is set just on failure. OrderHints also writes the detail file on the
// way.
bool AdminHints::GenerateHintOrderFile(const levelobj& level, std::string* error) {
    HintsInfo info;
    info.HintOrder = OrderHints(level);
    info.SceneCode = level.scenecode;
    const ZRF::X::FileResult saved = info.Save();
    if (!saved && error)
        *error = saved.error;
    return saved.ok;
}

void AdminHints::LoadMenuSystem() {
    auto* screen = ADS.get();
    if (!screen)
        return;
    const std::string file = screen->Text("ExpMenuJSONFileName");
    auto loaded = screen->GetJSONMenuSysFromFile(file);
    // Returning here leaves App::MS and the lists of an earlier load as they were.
    if (!loaded)
        return;
    // The game's own menu system comes back when the admin screen goes.
    loaded->Init();
    if (!loaded->OverrideDirLocations)
        loaded->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    // The menu file's folder becomes the root: "a/b/menu.json" gives "a/b", and a bare file name
    // gives "".
    const auto slash = file.rfind('/');
    loaded->OverrideDirLocations->RootDir = slash == std::string::npos ? "" : file.substr(0, slash);
    App::MS = loaded;
    SHL = ScenesHintsList::Load();

    // Emptied first, so a second load doesn't add to the scenes and ids of the one before.
    SceneList.clear();
    SceneTrackers.clear();
    std::map<std::string, int> levelCounts;
    int skipCount = 0, levelCount = 0, showAllCount = 0;
    for (const auto& item : AdminScreen::MenuEntries(*loaded)) {
        if (!item || item->LevelCode.empty() || item->IsDevLevel())
            continue;
        const bool portrait = item->orientation == "P";
        // Only "P" counts as portrait; any other value is taken as landscape. LandScapeLevels
        // decides which of the two is kept, unless AllOrientationLevels lets both through.
        if (!AllOrientationLevels && (LandScapeLevels ? portrait : !portrait)) {
            ++skipCount;
            continue;
        }
        const std::string scene = item->SceneCode();
        // The scene is entered before its trackers are read, so one whose levels name no trackers
        // is still listed and checked.
        if (!SceneTrackers.count(scene)) {
            SceneTrackers[scene];
            levelCounts[scene] = 0;
            SceneList.push_back(scene);
        }
        auto& ids = SceneTrackers[scene];
        // Collects each id once, in the order first met: levels with 1, 2 and 2, 3 give 1, 2, 3.
        // CheckHintBundle compares the number of ids, so duplicates would give false errors.
        for (const std::string& id : item->trackerlistarr.value_or(std::vector<std::string>{}))
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        ++levelCounts[scene];
        ++levelCount;
        if (item->ShowSceneALL)
            ++showAllCount;
    }
    std::sort(SceneList.begin(), SceneList.end());
    std::size_t total = 0;
    for (const std::string& scene : SceneList) {
        engine::Log::Info("{}--{}--{}", scene, SceneTrackers[scene].size(), levelCounts[scene]);
        total += SceneTrackers[scene].size();
    }
    engine::Log::Info("Total Trackers Count--{}", total);
    CheckHints(SceneList, SceneTrackers);
    engine::Log::Info("Total SkipCount--{}", skipCount);
    engine::Log::Info("Total LevelCount--{}", levelCount);
    engine::Log::Info("Total Scene Count--{}", SceneList.size());
    engine::Log::Info("Total ShowSceneALLCunt Count--{}", showAllCount);
}

void AdminHints::CheckHints(const std::vector<std::string>& SL,
                            const std::map<std::string, std::vector<std::string>>& sceneTrackers) {
    engine::Log::Info("CheckHints");
    // Read again on each check, so hint entries saved since the last load are seen.
    SHL = ScenesHintsList::Load();
    // Both counts belong to one check and start again from 0.
    ErrorCount = 0;
    MissingFileCount = 0;
    const std::string root = ADS ? ADS->Text("CheckLocalDir") : std::string();
    for (const std::string& scene : SL) {
        // The list entry supplies the version that is part of the bundle's file name, so without
        // it there is no file to look for.
        const SceneHints* hints = SHL.SceneInList(scene);
        if (!hints) {
            ++ErrorCount;
            ++MissingFileCount;
            Log("Missing Hint File - " + scene);
            continue;
        }
        // Scene codes come from the menu file: each names one folder of the tree.
        const auto sceneDir = engine::Paths::SafeJoin(root, scene);
        const auto bundle =
            sceneDir && scene.find('/') == std::string::npos
                ? engine::Paths::SafeJoin(*sceneDir, ZRF::X::HintsFileName(scene, hints->VersionNo))
                : std::nullopt;
        std::error_code ec;
        // A refused path and an absent file are treated alike, and so is a folder of that name.
        // Both counts go up by one.
        if (!bundle || !fs::is_regular_file(*bundle, ec)) {
            ++ErrorCount;
            ++MissingFileCount;
            Log(fmt::format("Missing Hint File - {} - {}", scene, hints->VersionNo));
            continue;
        }
        auto found = sceneTrackers.find(scene);
        // A bundle that exists but can't be used raises just ErrorCount, not MissingFileCount.
        ErrorCount += CheckHintBundle(
            scene, found == sceneTrackers.end() ? std::vector<std::string>{} : found->second,
            bundle->generic_string());
    }
    Log(fmt::format("Missing Hint File Count - {}", MissingFileCount));
    Log(fmt::format("Total Error Count - {}", ErrorCount));
}

// Returns the number of errors found: one for a missing or differing info file, and one for each
// tracker without an image.
int AdminHints::CheckHintBundle(const std::string& Scenecode,
                                const std::vector<std::string>& Trackers,
                                const std::string& bundleFile) {
    int errors = 0;
    std::string error;
    auto bundle = engine::AssetBundle::OpenFile(bundleFile, &error);
    if (!bundle) {
        Log("Unreadable Hint File - " + Scenecode + " - " + error);
        // Nothing inside can be tested, so the whole bundle counts as one error, however many
        // trackers the scene has.
        return 1;
    }
    // Stays empty both when the entry is absent and when it can't be parsed; the two give the same
    // message.
    std::optional<HintsInfo> info;
    if (auto bytes = bundle->ReadEntry(HintsInfo::FileName(Scenecode))) {
        auto parsed = HintsInfo::Parse(std::string(bytes->begin(), bytes->end()));
        if (parsed.ok())
            info = parsed.value();
    }
    if (!info) {
        ++errors;
        Log("Missing Hint Info JSON - " + Scenecode);
    } else if (info->HintOrder.size() != Trackers.size()) {
        // Compares the numbers of ids, not the ids themselves: 5 in the file against 6 in the menu
        // is one error.
        ++errors;
        Log(fmt::format("Missing Hint Tracker in Info JSON - {} -- {} - {}", Scenecode,
                        info->HintOrder.size(), Trackers.size()));
    }
    int missing = 0;
    for (const std::string& id : Trackers) {
        int number = 0;
        auto [ptr, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
        // The whole id must be a number: "12a" reads as 12 but stops before the end and counts as
        // missing. The bundle is asked last, so just for ids that were read in full.
        if (ec != std::errc() || ptr != id.data() + id.size() ||
            !bundle->Contains(HintImageManager::HintImage(number))) {
            ++missing;
            Log("Missing Hint Tracker - " + Scenecode + " - " + id);
        }
    }
    if (missing > 0) {
        // Added to the error found above: a differing count and 3 missing images return 4.
        errors += missing;
        Log(fmt::format("Scene Hint Bundle {} Missing Trackers -  {}", Scenecode, missing));
    }
    return errors;
}

void AdminHints::BuildHintOrder() {
    auto* screen = ADS.get();
    if (!screen)
        return;
    // Loading also runs the full hint check. A list gathered earlier is used again without reading
    // the menu file anew.
    if (SceneList.empty())
        LoadMenuSystem();
    // Still null when no menu could be loaded.
    if (!App::MS)
        return;
    for (const std::string& scene : SceneList) {
        // The first gathered level of the scene: its level file lists every tracker id of
        // the scene.
        const auto entries = AdminScreen::MenuEntries(*App::MS);
        const auto first = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry->SceneCode() == scene && !entry->LevelCode.empty();
        });
        if (first == entries.end())
            continue;
        // A scene whose level file can't be loaded is passed over, and its hint order stays as it
        // was.
        auto level = screen->GetJSONLevelFromFileCode((*first)->LevelCode, (*first)->VersionNo);
        if (!level)
            continue;
        std::string error;
        if (GenerateHintOrderFile(*level, &error))
            Log("Hint order written - " + scene);
        else
            Log("Hint order not written - " + scene + " - " + error);
    }
}
