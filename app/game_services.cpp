#include "app/game_services.h"

#include "account/ads/ads_display_manager.h"
#include "account/ads/house_ads_setup.h"
#include "account/sign_in_services.h"
#include "account/unity_analytics.h"
#include "app/current_game_access.h"
#include "app/hint_bundle_access.h"
#include "core/app/app.h"
#include "core/dialogs/dialog_display.h"
#include "core/services/menu_services.h"
#include "core/services/player_record_services.h"
#include "core/services/services.h"
#include "core/settings/content_store_address.h"
#include "core/sound/music_player.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "data/content/current_game.h"
#include "data/content/level_load.h"
#include "data/content/level_model.h"
#include "data/content/vid_down_load_manager.h"
#include "data/server/game_functions.h"
#include "data/server/server_config.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "menu/fifo_caching_pool.h"
#include "menu/video_grid_tiles.h"
#include "menu/zarvo_title.h"
#include "moszel/mz_grid_setup.h"
#include "moszel/mz_vid_list.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include "play/game_log.h"
#include "play/level_obj.h"
#include "play/level_reader.h"
#include "play/score_rules.h"

namespace zarvo {
namespace {

// The cloud the game uses when it runs without a server: in process, on the data folder.
std::optional<server::LocalGameCloud>& LocalCloud() {
    static std::optional<server::LocalGameCloud> cloud;
    return cloud;
}

void ConfigureProviderIdentities();

// Why the data folder cannot take a new file ("" when it can).
std::string DataFolderUnwritable() {
    const std::filesystem::path& folder = engine::Paths::DataDir();
    const std::filesystem::path probe = folder / ".zarvo-write-check";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (out && (out << 'x') && out.flush()) {
            out.close();
            std::filesystem::remove(probe, ec);
            return {};
        }
    }
    return "The data folder " + folder.string() + " cannot be written (" + std::strerror(errno) +
           ").";
}

// Why the game's cloud did not open ("" when it did), and whether its database is damaged.
struct CloudOpenFailure {
    std::string error;
    bool databaseDamaged = false;
};
CloudOpenFailure& CloudFailure() {
    static CloudOpenFailure failure;
    return failure;
}

// contentRoot: the content store's address when ZARVO_CONTENT_ROOT named one.
bool OpenCloud(const std::string& contentRoot) {
    std::string error;
    auto& cloud = LocalCloud();
    // The store's levels are where its marker file is asked for: the cloud hands out that
    // address as the root of the level files.
    std::string root = contentRoot;
    if (root.ends_with('/'))
        root.pop_back();
    server::LocalCloudOpening opening;
    cloud = server::OpenLocalGameCloud(&error, root, &opening);
    if (!opening.notice.empty())
        DialogDisplay::TellOnce("Zarvo", opening.notice);
    CloudFailure() = {};
    if (!cloud) {
        // A data folder that cannot be written is the cause to name, not the file in it.
        if (std::string why = DataFolderUnwritable(); !why.empty())
            error = why + " (" + error + ")";
        engine::Log::Error("the game's cloud did not open: {}", error);
        CloudFailure() = {error, opening.databaseDamaged};
        return false;
    }
    CloudPlatform::Use(std::shared_ptr<engine::cloud::Client>(std::move(cloud->client)),
                       cloud->config.PSToken);
    return true;
}

void InstallCloudServices(const std::string& contentRoot) {
    auto& services = App::gameServices();
    services.LocalCloudError = [] { return CloudFailure().error; };
    services.LocalCloudDamaged = [] { return CloudFailure().databaseDamaged; };
    services.StartFreshLocalCloud = [contentRoot](std::string* error) {
        if (server::StartFreshLocalDatabase(error).empty())
            return false;
        if (OpenCloud(contentRoot)) {
            ConfigureProviderIdentities();
            return true;
        }
        *error = CloudFailure().error;
        return false;
    };
}

// The per-device sign-in accounts' form and password, from the program's configuration
// (ZARVO_DEVICE_ACCOUNT names another file).
void ConfigureDeviceAccounts() {
    std::filesystem::path file = engine::Paths::ContentDir() / "device-account.json";
    if (const char* other = std::getenv("ZARVO_DEVICE_ACCOUNT"); other && *other)
        file = other;
    std::string error;
    std::error_code ec;
    if (auto settings = DeviceAccountSettings::FromFile(file, &error)) {
        GoogleCloudAuthentication::DeviceAccount = *settings;
        return;
    }
    engine::Log::Error("No device-account configuration ({}): device sign-in will fail", error);
    const auto& content = engine::Paths::ContentDir();
    GoogleCloudAuthentication::DeviceAccount.Problem =
        std::filesystem::is_directory(content, ec)
            ? "The device-account file cannot be used: " + error
            : "The content folder " + content.string() + " does not exist.";
}

// The developers' test account, only where a developer set it up (absent by default).
void ConfigureDeveloperTestAccount() {
    const char* email = std::getenv("ZARVO_TEST_ACCOUNT_EMAIL");
    const char* password = std::getenv("ZARVO_TEST_ACCOUNT_PASSWORD");
    if (email && *email && password && *password)
        GoogleCloudAuthentication::TestAccount = {email, password};
}

// The identities a sign-in provider of the device offers: those the game's own cloud trusts
// (its configuration file), or the list in the file that `variable` names. None when
// neither is there.
template <typename Provider>
void ConfigureIdentities(Provider& provider, const char* variable, const char* what) {
    const char* named = std::getenv(variable);
    const std::filesystem::path file =
        named && *named ? std::filesystem::path(named) : server::ServerConfig::DefaultPath();
    std::string error;
    // The cloud's own file may simply have none.
    if (!provider.LoadIdentities(file, &error) && named && *named)
        engine::Log::Warning("No {} to offer: {}", what, error);
}

// The Google accounts of the device's picker ("GoogleIdentities", ZARVO_GOOGLE_IDENTITIES)
// and the players of the device's games service ("GamesServiceIdentities",
// ZARVO_GAMES_SERVICE_IDENTITIES).
void ConfigureProviderIdentities() {
    const auto& client = CloudPlatform::Client();
    if (!client)
        return;
    ConfigureIdentities(client->google(), "ZARVO_GOOGLE_IDENTITIES", "Google accounts");
    ConfigureIdentities(client->gamesService(), "ZARVO_GAMES_SERVICE_IDENTITIES",
                        "games-service players");
}

// The platform's local player for the social sign-in, from the file ZARVO_SOCIAL_PLAYER
// names ({"userName", "id", "underage", "platform"}); without it the sign-in fails.
void ConfigureSocialService() {
    const char* file = std::getenv("ZARVO_SOCIAL_PLAYER");
    const auto& client = CloudPlatform::Client();
    if (!file || !*file || !client)
        return;
    std::string error;
    if (!client->social().LoadLocalUser(file, &error))
        engine::Log::Warning("No local player for the social sign-in: {}", error);
}

void CreatePersistentServices() {
    if (GoogleCloudFunctions::instance)
        return;
    engine::Object* services = engine::Object::Create("CloudServices");
    services->AddComponent<GoogleCloudAuthentication>();
    services->AddComponent<GoogleCloudFunctions>();
    engine::DontDestroyOnLoad(services);
}

// The ad manager behind the slots that the main menu and the exit call; its links play
// house adverts from the content store.
void InstallAdServices() {
    HouseAds::Install();
    MenuServices::InitAdNetwork = [] {
        AdsDisplayManager::InitNetwork(App::CSI->IGS.AB, false, true);
    };
    MenuServices::ShowTimedVideo = [] { AdsDisplayManager::Instance().ShowTimedVideo(); };
    MenuServices::ShowRewardBasedVideo = [](bool Test) {
        auto& manager = AdsDisplayManager::Instance();
        if (Test)
            manager.ShowTestRewardBasedVideo();
        else
            manager.ShowRewardBasedVideo();
    };
    App::signInServices().ShowEndVideo = [](std::function<void()> OnClosed) {
        AdsDisplayManager::Instance().ShowEndVideo(std::move(OnClosed));
    };
}

}  // namespace

void InstallGameServices() {
    // The content store's address is configuration: the store in the content folder (as
    // --content chose it), unless ZARVO_CONTENT_ROOT names another (a web store, or a closed
    // port so that a run reaches no outside network).
    const char* root = std::getenv("ZARVO_CONTENT_ROOT");
    const std::string named = root && *root ? std::string(root) : std::string();
    ContentStoreAddress::ContentRoot = named.empty() ? ContentStoreAddress::BuiltInRoot() : named;
    OpenCloud(named);
    InstallCloudServices(named);
    ConfigureDeviceAccounts();
    ConfigureDeveloperTestAccount();
    ConfigureProviderIdentities();
    ConfigureSocialService();
    InstallSignInServices();
    MenuServices::InitialiseAnalytics = [] {
        UnityAnalytics::Initialise(App::CSI->UnityAnalytics);
        UnityAnalytics::GA().Initialise(App::CSI->GoogleAnalytics);
    };
    MenuServices::SetAnalyticsUserID = UnityAnalytics::SetUserID;
    // The player's sound settings reach the music player, which then starts the menu music
    // (or keeps it playing).
    PlayerRecordServices::ApplySoundSettings = [](const UserSettingsSoundSettings&) {
        if (auto* music = MusicPlayer::instance.get()) {
            music->SetUserVolumns();
            MusicPlayer::PlayMenuMusic(false);
        }
    };
    VidDownLoadManager::Initialise();
    App::gameServices().CreatePersistentServices = CreatePersistentServices;
    ZRF::X::RegisterScoreRules();
    InstallContentServices();
    InstallPlayServices();
    auto& services = App::gameServices();
    services.ClearLocalVidDir = [] { VidDownLoadManager::ClearLocalVidDir(); };
    services.ClearCacheCheck = [] { VidDownLoadManager::ClearCacheCheck(); };
    services.TitleSetToLarge = [] {
        if (auto* title = ZarvoTitle::instance.get())
            title->SetToLarge();
    };
    services.ClearImagePool = [] {
        if (App::_Temp_ImagePool)
            App::_Temp_ImagePool->Clear();
    };
    services.TitleSetCamera = [](engine::Object* camera) {
        if (auto* title = ZarvoTitle::instance.get())
            title->SetCamera(camera);
    };
    services.TitleShow = [] {
        if (auto* title = ZarvoTitle::instance.get())
            title->ShowTitle();
    };
    services.TitleHide = [] {
        if (auto* title = ZarvoTitle::instance.get())
            title->HideTitle();
    };
    InstallAdServices();
    InstallMoszelServices();
}

void CloseGameCloud() {
    CloudPlatform::Clear();
    LocalCloud().reset();
    CloudFailure() = {};
}

std::shared_ptr<engine::cloud::Backend> GameCloudBackend() {
    const auto& cloud = LocalCloud();
    return cloud ? cloud->backend : nullptr;
}

void InstallContentServices() {
    LevelLoad::RegisterLevelModel(std::make_shared<LevelModelFor<levelobj>>());
    auto& services = App::gameServices();
    services.StartCurrentGameDownloads = [](App& app) {
        if (App::CG)
            App::CG->StartDownloads(app);
    };
    services.MakeCurrentGame = [](const App::CurrentGameRequest& r) {
        auto game = std::make_shared<CurrentGame>(r.LevelCode, r.VersionNo, r.LevelSource,
                                                  r.Moviequality, r.PS, r.IsMZLevel, r.DoNotDelete,
                                                  r.MenuMaxScore, r.HintsVersionNo);
        if (r.LoadType != 0)
            game->Type = static_cast<CurrentGame::CGLoadType>(r.LoadType);
        return game;
    };
    services.MakeCurrentGameOfType = [](int CGLT) {
        return std::make_shared<CurrentGame>(static_cast<CurrentGame::CGLoadType>(CGLT));
    };
}

void InstallMoszelServices() {
    App::gameServices().MakePlayerVideoGame =
        [](const std::string& id) -> std::shared_ptr<CurrentGame> {
        MZVidList& library = MZVidList::Current();
        std::shared_ptr<MZVid> video = library.Find(id);
        if (!video)
            return nullptr;
        library.MoveToFront(video);
        auto game = std::make_shared<CurrentGame>(video);
        game->LevelCode = video->FullFilePath;
        return game;
    };
    VideoGridTiles::Use(std::make_shared<MZGridTiles>());
}

void InstallPlayServices() {
    auto& services = App::gameServices();
    services.CurrentGameAccess = MakeCurrentGameAccess();
    services.HintBundleAccess = MakeHintBundleAccess();
    services.MakeGameLog = [] { return std::make_shared<GameLog>(); };
}

}  // namespace zarvo
