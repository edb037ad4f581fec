/*
 * Plays the program from boot to menu, through a level and back, by stepping frames until a
 * condition on the program's own state holds. HeadlessStart sets up the folders, services and
 * scenes, and Road then drives them through the tap function it was given. The steps build on each
 * other: BootToMenu, OpenLevel, FindAll, then BackToMenu. Much of the state sits in statics such
 * as App, scr and engine::Scenes, so one start has to be reset before the next.
 */
#include "app/testing/program_road.h"

#include "app/game_services.h"
#include "app/scenes.h"
#include "core/app/app.h"
#include "core/services/services.h"
#include "core/transitions/title_manager.h"
#include "core/transitions/zarvo_title_prefab.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "data/content/async_file_functions.h"
#include "data/content/level_load.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/async_file.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/systems.h"
#include "menu/basic_grid_adapter.h"
#include "menu/main_menu_scene_builder.h"
#include "menu/my_grid_item_model.h"
#include "menu/my_grid_item_views_holder.h"
#include "menu/zarvo_main_menu_update.h"
#include "menu/zarvo_title.h"
#include "play/draw_objects.h"
#include "play/game_log.h"
#include "play/level_obj.h"
#include "play/main_game_scene.h"
#include "play/scr.h"
#include "play/tap_location.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace road {

fs::path BuiltContent() {
    return fs::path(ZARVO_APP_BUILT_CONTENT);
}

fs::path LevelFile(const fs::path& store) {
    // For the constants in the header this is CITY/CITY-4/level-CITY-4-1.json under the store.
    return store / kScene / kLevel / (std::string("level-") + kLevel + "-1.json");
}

void InstallProgram() {
    InstallProgram(BuiltContent());
}

// The content folder is set first, so the services already see it while they are installed.
void InstallProgram(const fs::path& content) {
    engine::Paths::SetContentDir(content);
    zarvo::InstallGameServices();
    zarvo::RegisterScenes();
}

// HeadlessStart also calls this before installing, so each step here has to work when nothing was
// installed yet.
void ResetProgram() {
    App::ResetClassState();
    zarvo::CloseGameCloud();
    App::RegisterDbAccess(nullptr);
    App::signInServices() = {};
    App::gameServices() = {};
    LevelLoad::RegisterLevelModel(nullptr);
    engine::Scenes::ClearRegistrations();
    engine::Paths::SetContentDir({});
}

namespace {

engine::testing::HarnessOptions WithProfile(const std::string& deviceProfile) {
    engine::testing::HarnessOptions o;
    o.deviceProfile = deviceProfile;
    return o;
}

}  // namespace

// The road borrows the harness's engine and its tap goes through this object, so h must stay
// declared before road, and the object must stay where it was built. In the body the data folder
// comes before InstallProgram, whose services work on it.
HeadlessStart::HeadlessStart(const fs::path& data, const std::string& deviceProfile)
    : h(WithProfile(deviceProfile)), road(h.engine(), [this](engine::Vec2 p) { h.Tap(p); }) {
    UseDataFolder(data);
    ResetProgram();
    engine::ui::InstallSystems(h.engine());
    InstallProgram();
}

// Settling needs the engine and the services still in place, so it comes before the reset; the
// members themselves go only after this body.
HeadlessStart::~HeadlessStart() {
    road.Settle();
    ResetProgram();
}

void UseDataFolder(const fs::path& folder) {
    engine::Paths::SetDataDir(folder / "data");
    engine::Paths::SetCacheDir(folder / "cache");
    // The stored settings are read from the new folder.
    engine::Prefs::Close();
}

engine::Vec2 Difference::At(int frame) const {
    if (keys.empty())
        return {};
    if (frame <= keys.front().frame)
        return {keys.front().x, keys.front().y};
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (frame <= b.frame) {
            const float t = b.frame == a.frame ? 1.0f
                                               : static_cast<float>(frame - a.frame) /
                                                     static_cast<float>(b.frame - a.frame);
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return {keys.back().x, keys.back().y};
}

std::vector<Difference> ReadDifferences(const fs::path& levelFile) {
    std::ifstream in(levelFile);
    // Parsing without exceptions turns a missing or broken file into a value that is not an
    // object, so the caller gets an empty list.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    std::vector<Difference> out;
    if (!json.is_object())
        return out;
    for (const auto& t : json.value("TrackObjs", nlohmann::json::array())) {
        // Tracker 0 is the scene itself, not a difference.
        if (!t.value("use", false) || t.value("trackid", 0) == 0)
            continue;
        Difference d;
        d.id = t.value("trackid", 0);
        d.bonus = t.value("bonus", false);
        d.width = t.value("Width", 0.0f);
        d.height = t.value("Height", 0.0f);
        for (const auto& k : t.value("TrackPositions", nlohmann::json::array()))
            d.keys.push_back({k.value("FrN", 0), k.value("X", 0.0f), k.value("Y", 0.0f)});
        // At() walks the keys in order and depends on this sort.
        std::sort(d.keys.begin(), d.keys.end(),
                  [](const auto& a, const auto& b) { return a.frame < b.frame; });
        out.push_back(std::move(d));
    }
    return out;
}

Road::Road(engine::Engine& engine, TapFn tap) : engine_(engine), tap_(std::move(tap)) {}

// Scenes are noted at each check, before the predicate can end the wait, so the scene that
// satisfies it is recorded too. One that comes and goes between two checks is not.
bool Road::Until(const std::function<bool()>& predicate, double realSeconds) {
    return engine::testing::RunUntilWorkDone(
        engine_,
        [&] {
            NoteScenes();
            return predicate();
        },
        realSeconds);
}

void Road::NoteScenes() {
    for (const engine::Scene* scene : engine::Scenes::Loaded())
        if (std::find(scenes_.begin(), scenes_.end(), scene->name()) == scenes_.end())
            scenes_.push_back(scene->name());
}

// Frames run first, because pending calls and downloads may need them to finish; then the file
// queue is flushed, and the drain comes last to run what that work left for the main thread. The
// result of the wait is dropped, so after a timeout the flush and drain still happen.
void Road::Settle() {
    Until([] {
        return GoogleCloudFunctions::PendingCalls() == 0 && VidDownLoadManager::AllWritten();
    });
    engine::AsyncFile::Flush();
    engine::MainThread::Drain();
}

// The time is tested before each step, so the run can pass the end by part of a frame; it stops
// early when the engine does.
void Road::RunFor(double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end && engine_.Step()) {
    }
}

bool Road::BootToMenu() {
    engine::Scenes::Load(zarvo::FirstScene());
    return Until([this] { return MenuRunning(); });
}

bool Road::MenuRunning() const {
    auto* menu = engine::FindFirst<ZarvoMainMenuUpdate>();
    return menu && menu->pInitialised == ZMProgressStatus::RunningMenu &&
           engine::Scenes::IsLoaded(kMainMenuSceneName);
}

// Searches only the cells now visible, so a level scrolled out of view gives null even if
// TileCodes, which reads the adapter's data, lists it.
MyGridItemViewsHolder* Road::Tile(const std::string& text) const {
    auto* grid = engine::FindFirst<engine::ui::ScrollGrid>();
    if (!grid)
        return nullptr;
    for (engine::Object* holder : grid->visibleHolders()) {
        auto* cell = holder->GetComponent<MyGridItemViewsHolder>();
        if (cell && cell->MenuItemType == enumMenuItemType::Game && cell->SceneDesciption &&
            cell->SceneDesciption->text == text)
            return cell;
    }
    return nullptr;
}

engine::Vec2 Road::CentreOf(const MyGridItemViewsHolder& tile) {
    const auto r = engine::ui::RectOf(tile.object())->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

std::vector<std::string> Road::TileCodes() const {
    std::vector<std::string> codes;
    if (auto* grid = engine::FindFirst<BasicGridAdapter>())
        for (const auto& item : grid->Data)
            if (item && item->MenuItemType == enumMenuItemType::Game)
                codes.push_back(item->LevelCode);
    return codes;
}

// The tile is looked up once, without waiting, so the menu has to be running already; without a
// tile nothing is tapped.
bool Road::OpenLevel(const std::string& title) {
    MyGridItemViewsHolder* tile = Tile(title);
    if (!tile)
        return false;
    Tap(CentreOf(*tile));
    return Until([this] { return Playing(); });
}

scr* Road::Play() const {
    return engine::FindFirst<scr>();
}

// Initialised being Finished means the scene's start-up is over, not the level; the level's end is
// App::GL->finished.
bool Road::Playing() const {
    const scr* play = Play();
    return play && play->Initialised == GMProgressStatus::Finished &&
           engine::Scenes::IsLoaded(kMainGameSceneName) && App::GL && !App::GL->finished;
}

// Takes the position on the half at the current frame into the HD picture and from there to the
// screen. A level must be loaded, since scr::level is dereferenced even when no play scene is
// found and frame 0 is used.
engine::Vec2 Road::ScreenOf(const Difference& d, int half) const {
    const scr* play = Play();
    const int frame = play ? play->CurrentFrameNo : 0;
    return DrawObjects::ConvertHDtoScreen(HalfPointToHD(*scr::level, half, d.At(frame)));
}

// Each point is worked out just before its tap, because the difference moves as frames pass. Plain
// and bonus finds are summed, so either kind counts: from 3 the sum must become exactly 4. A miss
// makes the result false but the remaining differences are still tapped.
bool Road::FindAll(const std::vector<Difference>& diffs) {
    bool all = true;
    for (const Difference& d : diffs) {
        if (!App::GL)
            return false;
        const int before = App::GL->FoundTrackerCount + App::GL->FoundBonusCount;
        Tap(ScreenOf(d, 1));
        // The find is handed over at the end of the frame after the release.
        engine_.Step();
        // App::GL is tested again because the step may have changed it.
        all = all && App::GL && App::GL->FoundTrackerCount + App::GL->FoundBonusCount == before + 1;
    }
    return all;
}

bool Road::LevelFinished() const {
    return App::GL && App::GL->finished;
}

// Only waits and taps nothing: the level's end has to lead back by itself, as it does for kLevel.
bool Road::BackToMenu() {
    return Until([this] { return MenuRunning(); });
}

// Joins the letter slots in their order; without a banner the result is empty.
std::string Road::TitleLetters() {
    std::string letters;
    if (auto* title = ZarvoTitle::instance.get())
        if (auto* letterMan = title->TitleMan.get())
            for (auto& slot : letterMan->Letters)
                letters += slot->Letter->text;
    return letters;
}

}  // namespace road
