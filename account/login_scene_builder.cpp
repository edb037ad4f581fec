/*
 * Assembles the sign-in scene in code: camera, background canvas, connection canvas with its exit
 * button, dialog display and event manager, then one controller object carrying both LoginUpdate
 * and LoginSceneDisplay. The display gets references to the canvases and colours built here, and
 * LoginUpdate later finds it by type. Nothing runs the sign-in here; that begins with the
 * components' own Start and Update.
 */
#include "account/login_scene_builder.h"

#include "account/login_scene_display.h"
#include "account/login_update.h"
#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/dialogs/dialog_display_builder.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/builders.h"
#include "engine/ui/button.h"

namespace {

constexpr engine::Vec2 kReference{1920, 1080};
// Behind everything: the camera's clear colour.
constexpr int kBackgroundOrder = -100;
// Sits between the background at -100 and the dialogs at 100, so a dialog covers the exit button.
constexpr int kConnectionOrder = 10;
constexpr engine::Color kStartBackground{0, 0, 0, 1};
constexpr engine::Color kBackground{0.09f, 0.13f, 0.27f, 1};
constexpr engine::Vec2 kExitSize{220, 90};
constexpr engine::Vec2 kExitPosition{-140, -70};  // from the top right corner

}  // namespace

void BuildLoginScene(engine::Scene&) {
    namespace ui = engine::ui;
    // The hook is optional; when set, it runs before any object of this scene is created.
    if (auto& create = App::gameServices().CreatePersistentServices)
        create();
    engine::Object* camera = engine::Object::Create("Main Camera");

    ui::Canvas* background = ui::CreateCanvas("BackgroundCanvas", kBackgroundOrder, kReference);
    ui::Image* clear = ui::CreateImage("CameraBackground", background->object(), kStartBackground);
    ui::RectOf(clear->object())->Stretch();

    ui::Canvas* connection = ui::CreateCanvas("ConnectionCanvas", kConnectionOrder, kReference);
    ui::RectTransform* exitElement = ui::CreateElement("StartUpExit", connection->object());
    exitElement->Place({1, 1}, kExitSize, kExitPosition);
    auto* exitView = exitElement->object()->AddComponent<ui::UIView>();
    ui::Button* exitButton = ui::CreateButton("StartUpExitButton", exitElement->object(), "Exit");
    ui::RectOf(exitButton->object())->Stretch();
    // Stays inactive until LoginSceneDisplay::Start switches it on.
    connection->object()->SetActive(false);

    CreateDialogDisplay({.sortingOrder = 100, .withMoszel = false});
    engine::Object::Create("EventManager")->AddComponent<EventManager>();

    engine::Object* controller = engine::Object::Create("LoginUpdate");
    auto* login = controller->AddComponent<LoginUpdate>();
    login->MainCamera = camera;
    auto* display = controller->AddComponent<LoginSceneDisplay>();
    display->ConnectionCanvas = connection;
    display->Cam = camera;
    display->CamBackground = clear;
    // The same colour the image was created with, so the display's first, instant colour change is
    // not visible.
    display->StartBackGroundColor = kStartBackground;
    display->BackGroundColor = kBackground;
    display->StartUpExitUIE = exitView;

    // The click handler holds a Ref, not the raw pointer, so a click after LoginUpdate has gone
    // does nothing.
    engine::Ref<LoginUpdate> ref(login);
    exitButton->onClick.Add([ref] {
        if (auto* lu = ref.get())
            lu->ExitGameButton(false);
    });
}
