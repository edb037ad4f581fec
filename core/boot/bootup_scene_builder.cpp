#include "core/boot/bootup_scene_builder.h"

#include "core/app/app.h"
#include "core/boot/bootup_scene.h"
#include "core/boot/check_start_up_config.h"
#include "core/boot/connecting_panel_builder.h"
#include "core/sound/audio_source_mono.h"
#include "core/sound/music_player.h"
#include "core/sound/sounds_list.h"
#include "core/transitions/transitions_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/builders.h"

namespace {

// Layout of the message line, in units of the reference screen.
constexpr engine::Vec2 kReference{1920, 1080};
// Over the iris (1000), the logo circles (1001) and the connecting panel (1002).
constexpr int kMessageOrder = 1010;
constexpr engine::Vec2 kMessageSize{1600, 120};
constexpr engine::Vec2 kMessagePosition{0, -80};  // from the top centre
constexpr float kMessageFontSize = 40;
constexpr engine::Color kMessageColour{1, 0.85f, 0.3f, 1};
// The music source and the effect pool, so that overlapping effects do not cut each other.
constexpr int kEffectSources = 4;
constexpr const char* kSoundListName = "Default";

// The music player lives from here to the end of the run: the tagged sources first, then
// the player's object with its sound list of built-in clips, then the player.
void CreateMusicPlayer() {
    if (MusicPlayer::instance)
        return;
    engine::Object* holder = engine::Object::Create("AudioSources");
    holder->AddComponent<AudioSourceMono>();
    for (int i = 0; i <= kEffectSources; ++i) {
        engine::Object* o = engine::Object::Create(
            i == 0 ? "MusicSource" : "EffectSource" + std::to_string(i), holder);
        o->SetTag("AudioSource");
        o->AddComponent<engine::AudioSource>();
    }
    engine::Object* player = engine::Object::Create("MusicPlayer");
    auto* list = player->AddComponent<SoundsList>();
    list->SoundsListName = kSoundListName;
    list->LoadBuiltInClips();
    player->AddComponent<MusicPlayer>();
}

}  // namespace

void BuildBootupScene(engine::Scene&) {
    namespace ui = engine::ui;
    engine::Object* camera = engine::Object::Create("Main Camera");

    if (auto& create = App::gameServices().CreatePersistentServices)
        create();
    CreateIrisTransition();
    CreateLogoCircles();
    CreateConnectingPanel();
    CreateMusicPlayer();

    ui::Canvas* canvas = ui::CreateCanvas("BootCanvas", kMessageOrder, kReference);
    ui::Label* message = ui::CreateLabel("BootMessage", canvas->object(), "", kMessageFontSize);
    ui::RectOf(message->object())->Place({0.5f, 1}, kMessageSize, kMessagePosition);
    message->alignment = ui::TextAnchor::MiddleCenter;
    message->color = kMessageColour;
    message->object()->SetActive(false);

    engine::Object* controller = engine::Object::Create("BootupScene");
    auto* boot = controller->AddComponent<BootupScene>();
    boot->MainCamera = camera;
    boot->MessageLabel = message;
    controller->AddComponent<CheckStartUpConfig>();
}
