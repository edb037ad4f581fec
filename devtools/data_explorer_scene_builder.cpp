#include "devtools/data_explorer_scene_builder.h"

#include "core/app/app.h"
#include "core/services/services.h"
#include "devtools/data_explorer.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/data_table.h"
#include "engine/ui/layout_mark.h"
#include "engine/ui/tab_widget.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ui = engine::ui;

constexpr engine::Vec2 kReference{1920, 1080};
constexpr engine::Color kBackground{0.12f, 0.12f, 0.14f, 1};
constexpr engine::Vec2 kButtonSize{190, 56};
constexpr float kBarTop = -40;
constexpr float kSecondBarTop = -110;
constexpr float kTabsTop = -180;
constexpr engine::Vec2 kTabSize{108, 50};  // 15 tabs in one row, on the tablet's narrow canvas too
constexpr float kTabFontSize = 16;
constexpr float kTablesTop = -240;  // the tables' area starts under the tabs
constexpr float kTablesBottom = 60;
constexpr engine::Vec2 kFieldSize{260, 56};
constexpr engine::Color kText{0.9f, 0.9f, 0.9f, 1};

ui::Button* BarButton(const char* name, const char* caption, engine::Object* parent, int slot,
                      float top, std::function<void()> action) {
    ui::Button* b = ui::CreateButton(name, parent, caption);
    ui::RectOf(b->object())->Place({0, 1}, kButtonSize, {20 + slot * (kButtonSize.x + 10), top});
    b->onClick.Add(std::move(action));
    return b;
}

ui::DataTable* MakeTable(const char* name, engine::Object* parent) {
    ui::RectTransform* area = ui::CreateElement(name, parent);
    area->Stretch();
    return area->object()->AddComponent<ui::DataTable>();
}

}  // namespace

void BuildDataExplorerScene(engine::Scene&) {
    if (auto& create = App::gameServices().CreatePersistentServices)
        create();
    engine::Object::Create("Main Camera");
    ui::Canvas* canvas = ui::CreateCanvas("DataExplorerCanvas", 0, kReference);
    // The whole reference screen fits on any shape: its rows of buttons and tabs are wide.
    canvas->object()->GetComponent<ui::CanvasScaler>()->screenMatchMode =
        ui::CanvasScaler::ScreenMatchMode::Expand;
    engine::Object* root = canvas->object();
    ui::RectOf(ui::CreateImage("Background", root, kBackground)->object())->Stretch();

    engine::Object* host = engine::Object::Create("DataExplorer");
    auto* de = host->AddComponent<DataExplorer>();
    auto* users = host->AddComponent<DataExploreUserList>();
    engine::Ref<DataExplorer> self(de);
    auto call = [self](void (DataExplorer::*op)()) {
        return [self, op] {
            if (DataExplorer* e = self.get())
                (e->*op)();
        };
    };

    // First bar: the loads.
    BarButton("AllPlayersButton", "All players", root, 0, kBarTop, [self] {
        if (DataExplorer* e = self.get())
            e->TestFSgetJsonDocs(false);
    });
    BarButton("AllPlayersSmallButton", "All (small)", root, 1, kBarTop, [self] {
        if (DataExplorer* e = self.get())
            e->TestFSgetJsonDocs(true);
    });
    BarButton("LoadUserButton", "Load user", root, 2, kBarTop,
              call(&DataExplorer::DownloadUIDFSCustomer));
    BarButton("LastUserButton", "Last user", root, 3, kBarTop,
              call(&DataExplorer::DownloadLastFSCustomer));
    BarButton("ImportGSButton", "Import GS", root, 4, kBarTop,
              call(&DataExplorer::TestGSgetJsonDocs));
    BarButton("ClearGSButton", "Clear GS", root, 5, kBarTop, [self] {
        if (DataExplorer* e = self.get())
            e->ClearGS();
    });
    BarButton("CompareButton", "Compare", root, 6, kBarTop,
              call(&DataExplorer::CompareCurrrUserData));
    BarButton("BackButton", "Back", root, 8, kBarTop, call(&DataExplorer::BackToMainMenu));

    // Second bar: the redisplays, the fields and the user list.
    BarButton("LastSysButton", "Last SYS", root, 0, kSecondBarTop,
              call(&DataExplorer::LoadLastFSSYSData));
    BarButton("LastUserDataButton", "Last USER", root, 1, kSecondBarTop,
              call(&DataExplorer::LoadLastFSUserData));
    BarButton("LastGSButton", "Last GS", root, 2, kSecondBarTop,
              call(&DataExplorer::LoadLastGSSYSData));
    BarButton("TestSignInButton", "Test sign-in", root, 3, kSecondBarTop,
              call(&DataExplorer::TestFSSignInEmail));
    ui::InputField* uid = ui::CreateInputField("LoadCustomerUID", root, "user id");
    ui::RectOf(uid->object())->Place({0, 1}, kFieldSize, {820, kSecondBarTop});
    ui::InputField* max = ui::CreateInputField("IF_MaxRecords", root, "max records");
    max->contentType = ui::InputField::ContentType::IntegerNumber;
    ui::RectOf(max->object())->Place({0, 1}, {140, kFieldSize.y}, {1110, kSecondBarTop});
    ui::Toggle* add = ui::CreateToggle("AddUserTog", root, "Add user");
    ui::MarkForm(add->object());  // read when a player's records are loaded
    ui::RectOf(add->object())->Place({0, 1}, {180, kFieldSize.y}, {1280, kSecondBarTop});
    if (engine::Object* caption = add->object()->FindChild("Label"))
        if (auto* l = caption->GetComponent<ui::Label>())
            l->color = kText;
    ui::InputField* list = ui::CreateInputField("UserListIF", root, "");
    list->readOnly = true;
    ui::RectOf(list->object())->Place({0, 1}, {380, kFieldSize.y}, {1500, kSecondBarTop});
    BarButton("ClearUserListButton", "Clear list", root, 7, kBarTop, [users = engine::Ref(users)] {
        if (auto* u = users.get())
            u->ClearUserList();
    });
    ui::Label* label = ui::CreateLabel("CurrDisplayText", root, "", 26);
    ui::RectOf(label->object())->Place({0, 0}, {900, 40}, {20, 10});
    ui::Image* status = ui::CreateImage("LoadStatus", root, {0.2f, 0.7f, 0.3f, 1});
    ui::RectOf(status->object())->Place({1, 0}, {400, 20}, {-20, 20});
    status->SetFill(0);

    // The tables, all in one area; the tab widget shows one content at a time.
    ui::RectTransform* area = ui::CreateElement("Tables", root);
    area->Stretch({20, kTablesBottom}, {-20, kTablesTop});
    engine::Object* tablesRoot = area->object();
    ui::RectTransform* details = ui::CreateElement("UserDetails", tablesRoot);
    details->Stretch();
    auto quarter = [&](const char* name, int i) {
        ui::DataTable* t = MakeTable(name, details->object());
        ui::RectOf(t->object())->anchorMin = {i * 0.25f, 0};
        ui::RectOf(t->object())->anchorMax = {(i + 1) * 0.25f, 1};
        return t;
    };
    de->UserDataSingleTable = quarter("UserDataSingleTable", 0);
    de->DeviceSingleTable = quarter("DeviceSingleTable", 1);
    de->GADSingleTable = quarter("GADSingleTable", 2);
    de->UserSettingsTable = quarter("UserSettingsTable", 3);

    struct TabOf {
        const char* tab;
        const char* table;
        engine::Ref<ui::DataTable> DataExplorer::*field;
    };
    const std::vector<TabOf> tabs{
        {"Games Played", "PlayedGamesTable", &DataExplorer::PlayedGamesTable},
        {"UserDetails", nullptr, nullptr},
        {"UserData", "UserDataMultiTable", &DataExplorer::UserDataMultiTable},
        {"Devices", "DeviceMultiTable", &DataExplorer::DeviceMultiTable},
        {"User Settings", "UserSettingsAllTable", &DataExplorer::UserSettingsAllTable},
        {"LevelStates", "LevelstatesTable", &DataExplorer::LevelstatesTable},
        {"Errors", "ErrorLogsTable", &DataExplorer::ErrorLogsTable},
        {"Events", "EventLogsTable", &DataExplorer::EventLogsTable},
        {"Tracker Stats", "TrackerFoundEventTable", &DataExplorer::TrackerFoundEventTable},
        {"Actions", "UserActionLogTable", &DataExplorer::UserActionLogTable},
        {"Ads", "AdDisplayLogTable", &DataExplorer::AdDisplayLogTable},
        {"Time Spans", "RecordTimeSpanTable", &DataExplorer::RecordTimeSpanTable},
        {"Choices Audit", "UserChoices_auditTable", &DataExplorer::UserChoices_auditTable},
        {"Moszel", "MoszelSaveGameTable", &DataExplorer::MoszelSaveGameTable},
        {"GSP", "GSPlayerTable", &DataExplorer::GSPlayerTable},
    };
    ui::RectTransform* bar = ui::CreateElement("UserTabs", root);
    bar->Stretch();
    auto* tabWidget = bar->object()->AddComponent<ui::TabWidget>();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        engine::Object* content = details->object();
        if (tabs[i].table) {
            ui::DataTable* t = MakeTable(tabs[i].table, tablesRoot);
            de->*(tabs[i].field) = t;
            content = t->object();
        }
        const engine::Vec2 at{20 + i * (kTabSize.x + 4), kTabsTop};
        ui::Button* normal =
            ui::CreateButton(std::string(tabs[i].tab) + " Tab", bar->object(), tabs[i].tab);
        ui::RectOf(normal->object())->Place({0, 1}, kTabSize, at);
        ui::Button* active =
            ui::CreateButton(std::string(tabs[i].tab) + " Tab Active", bar->object(), tabs[i].tab);
        ui::RectOf(active->object())->Place({0, 1}, kTabSize, at);
        active->interactable = false;
        for (ui::Button* b : {normal, active})
            if (engine::Object* caption = b->object()->FindChild("Text"))
                if (auto* l = caption->GetComponent<ui::Label>())
                    l->fontSize = kTabFontSize;
        tabWidget->AddTab(tabs[i].tab, normal, active, content);
    }
    tabWidget->onTabChanged.Add(call(&DataExplorer::TabChanged));
    // The tabs carry the tables' names as the explorer's own wording.
    ui::MarkOwnWording(bar->object());
    // Which tabs the view leaves out, and why.
    ui::Label* note = ui::CreateLabel("TabsNote", root, "", kTabFontSize);
    ui::RectOf(note->object())
        ->Place({0, 1}, {kTabSize.x * 8, kTabSize.y * 0.6f},
                {20 + kTabSize.x * 4, kTabsTop - kTabSize.y - 4});
    note->alignment = ui::TextAnchor::MiddleLeft;
    note->raycastTarget = false;
    de->TabsNote = note;

    de->LoadStatus = status;
    de->UserTabs = tabWidget;
    de->CurrDisplayText = label;
    de->AddUserTog = add;
    de->LoadCustomerUID = uid;
    de->IF_MaxRecords = max;
    de->DEUL = users;
    users->UserListIF = list;
    tabWidget->SelectTab("Games Played");
}
