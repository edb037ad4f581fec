#pragma once
// layers: also tests/data (the sign-in road runs on the cloud client's test fixture)
// Shared by the sign-in tests: a headless engine on a fresh data folder, the game's cloud
// functions on a real backend behind a transport that can refuse or hold chosen routes, the
// persistent overlays of the boot scene, the sign-in scene and a stand-in main menu, and the
// dialog helpers to read and answer what the scene shows.
#include "account/login_scene_builder.h"
#include "account/login_update.h"
#include "account/sign_in_services.h"
#include "account/unity_analytics.h"
#include "core/app/app.h"
#include "core/app/main_menu.h"
#include "core/boot/connecting_panel_builder.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/dialog_app_calls.h"
#include "core/dialogs/dialog_display.h"
#include "core/dialogs/dialog_templates.h"
#include "core/services/player_record_services.h"
#include "core/services/services.h"
#include "core/sound/music_player.h"
#include "core/transitions/transitions_builder.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/systems.h"
#include "tests/data/cloud_client/cloud_client_test_env.h"
#include "tests/support/controlled_transport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace signin_test {

using cloud_client_test::FunctionRecorder;
using nlohmann::json;

inline constexpr const char* kMainMenu = "Zarvo Main Menu";

using engine::testing::LogCapture;
using test_support::ControlledTransport;

// The game's class-wide fields (App::ResetClassState) and the program's services.
inline void ResetAll() {
    App::ResetClassState();
    cloud_client_test::ResetGameState();
    App::signInServices() = {};
    App::gameServices() = {};
    engine::Scenes::ClearRegistrations();
}

// The persistent objects the boot scene makes: the overlays and the cloud services.
inline void BuildTestBoot(engine::Scene&) {
    CreateIrisTransition();
    CreateLogoCircles();
    CreateConnectingPanel();
    if (auto& create = App::gameServices().CreatePersistentServices)
        create();
}

inline void CreateCloudServices() {
    if (GoogleCloudFunctions::instance)
        return;
    engine::Object* services = engine::Object::Create("CloudServices");
    services->AddComponent<GoogleCloudAuthentication>();
    services->AddComponent<GoogleCloudFunctions>();
    engine::DontDestroyOnLoad(services);
}

class SignInTest : public ::testing::Test {
  public:
    SignInTest() {
        ResetAll();
        engine::ui::InstallSystems(h.engine());
        auto& info = engine::Device::mutableInfo();
        info.uniqueIdentifier = "dev-0042";
        info.model = "Test phone";
        info.buildVersion = "1.30";
        content = h.dataDir() / "content";
        std::filesystem::create_directories(content);
        std::filesystem::copy_file(
            std::filesystem::path(ZARVO_FIXTURES_DIR) / "menu_system_small.json",
            content / "Menu Exp Live.json");
        engine::Paths::SetContentDir(content);
        engine::AnalyticsRecorder::Reset();
    }
    ~SignInTest() override {
        ResetAll();
        engine::Paths::SetContentDir({});
        engine::Device::Reset();
    }

    virtual engine::cloud::testing::TransportKind Kind() const {
        return engine::cloud::testing::TransportKind::InProcess;
    }

    void SetUp() override {
        GoogleCloudAuthentication::DeviceAccount.Password = "TestDevicePass16";
        cloud = std::make_unique<engine::cloud::testing::LocalCloud>(
            Kind(), h.dataDir() / "cloud.sqlite",
            [this](engine::cloud::Backend& b) { recorder.Install(b, config); });
        UseTransport(cloud->transport());
    }
    void TearDown() override { ResetAll(); }

    // The game's client over this transport, with the shared PS token.
    void UseTransport(std::shared_ptr<engine::cloud::Transport> inner) {
        transport = std::make_shared<ControlledTransport>(std::move(inner));
        client = std::make_shared<engine::cloud::Client>(transport);
        CloudPlatform::Use(client, config.PSToken);
    }

    // The backend again with the configuration as it is now, and a new client on it.
    void ApplyConfig() {
        cloud->Restart();
        UseTransport(cloud->transport());
    }

    // The scenes and start-up wiring as the program has them, with the test's cloud.
    void Install() {
        App::gameServices().CreatePersistentServices = CreateCloudServices;
        InstallSignInServices();
        h.Register("TestBoot", BuildTestBoot);
        h.Register(kLoginSceneName, BuildLoginScene);
        h.Register(kMainMenu, [this](engine::Scene&) {
            ++menuLoads;
            engine::Object::Create("MainMenuStandIn");
        });
    }
    // Boots, then opens the sign-in scene as the boot scene does.
    void Start() {
        Install();
        h.LoadScene("TestBoot");
        h.LoadScene(kLoginSceneName);
        lu = engine::FindFirst<LoginUpdate>();
    }
    bool InMainMenu() const { return engine::Scenes::IsLoaded(kMainMenu); }
    // Runs until the main menu loaded or a dialog asks the player (game time).
    bool RunToOutcome(double seconds = 30) {
        return h.RunUntil([this] { return InMainMenu() || Top() != nullptr; }, seconds);
    }

    DialogDisplay* Dialogs() const { return engine::FindFirst<DialogDisplay>(); }
    std::vector<Dialog*> Open() const {
        std::vector<Dialog*> out;
        DialogDisplay* dd = Dialogs();
        if (!dd || !dd->DialogCanvas)
            return out;
        // Errors go above the scene-change overlays, on a canvas of their own.
        for (auto* canvas : {dd->DialogCanvas.get(), dd->ErrorCanvas.get()}) {
            if (!canvas)
                continue;
            for (auto& child : canvas->object()->children())
                if (auto* d = child->GetComponent<Dialog>();
                    d && !d->GetIsTemplate() && child->activeSelf() && !d->returned())
                    out.push_back(d);
        }
        return out;
    }
    Dialog* Top() const {
        auto open = Open();
        return open.empty() ? nullptr : open.back();
    }
    static std::string Message(const Dialog* d) { return d ? d->contentText->text : ""; }
    static std::string Title(const Dialog* d) { return d ? d->titleText->text : ""; }
    static std::vector<std::string> Buttons(const Dialog* d) {
        std::vector<std::string> out;
        for (auto& b : d->object()->FindChild("Buttons")->children())
            if (b->activeSelf())
                out.push_back(b->name());
        return out;
    }
    bool Press(const Dialog* d, const std::string& button) {
        h.RunFor(0.5);  // the show animation
        engine::Object* b = d->object()->FindChild("Buttons/" + button);
        if (!b || !b->activeInHierarchy())
            return false;
        const auto centre = b->GetComponent<engine::ui::RectTransform>()->screenRect().center();
        return engine::ui::EventSystem::Tap(centre) == b;
    }
    // The error records written to the cloud, as sent.
    std::vector<json> ErrorLogs() const { return recorder.SavedTo("ErrorLog"); }
    bool HasErrorLog(const std::string& name, const std::string& type) const {
        for (const auto& e : ErrorLogs())
            if (e.value("EventName", "") == name && e.value("EventType", "") == type)
                return true;
        return false;
    }

    engine::testing::Harness h;
    std::filesystem::path content;
    server::ServerConfig config = [] {
        server::ServerConfig c;
        c.PSToken = cloud_client_test::kPS;
        return c;
    }();
    FunctionRecorder recorder;
    std::unique_ptr<engine::cloud::testing::LocalCloud> cloud;
    std::shared_ptr<ControlledTransport> transport;
    std::shared_ptr<engine::cloud::Client> client;
    engine::Ref<LoginUpdate> lu;
    int menuLoads = 0;
    engine::testing::LogCapture log;
};

}  // namespace signin_test
