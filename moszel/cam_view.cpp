/*
 * Shows one camera feed on an image and a message when that fails. Play opens the feed, Update
 * advances it and colours the image, and Stop ends it. The playing state and the camera number are
 * class-wide, so all instances share them.
 */
#include "moszel/cam_view.h"

#include "engine/core/log.h"

std::vector<std::string> CamView::DeviceList() const {
    std::vector<std::string> names;
    for (const engine::CameraDevice& device : engine::CameraSystem::Available())
        names.push_back(device.name);
    return names;
}

void CamView::Play(int id) {
    // One snapshot serves both the range check and the open, so the index stays valid.
    const std::vector<engine::CameraDevice> devices = engine::CameraSystem::Available();
    if (devices.empty()) {
        engine::Log::Warning("no camera {} to show: this device reports 0 cameras", id);
        feed_.Stop();
        IsPlaying = false;
        Say(kNoCamera);
        return;
    }
    if (id < 0 || id >= static_cast<int>(devices.size()))
        id = 0;
    // Stores the camera really opened: with two cameras, Play(2) stores 0.
    CurrentID = id;
    GotPermission = true;
    feed_.Open(devices[static_cast<std::size_t>(id)]);
    IsPlaying = true;
    Say("");
    if (engine::ui::Image* image = _rawImage.get())
        image->texture = feed_.CurrentTexture();
}

void CamView::Stop() {
    feed_.Stop();
    IsPlaying = false;
}

engine::Vec2 CamView::Resolution() const {
    return {static_cast<float>(feed_.Width()), static_cast<float>(feed_.Height())};
}

void CamView::Update() {
    if (!IsPlaying)
        return;
    // Ticking comes first so that the error text and frame count read below are current.
    feed_.Tick();
    if (!feed_.ErrorText().empty())
        Say("The camera cannot be shown: " + feed_.ErrorText());
    if (engine::ui::Image* image = _rawImage.get()) {
        image->preserveAspect = !FillScreen;
        // Black until the first picture has come.
        const float shade = feed_.FramesShown() > 0 ? 1.0f : 0.0f;
        image->color = {shade, shade, shade, 1};
    }
}

void CamView::OnDestroy() {
    Stop();
}

void CamView::Say(const std::string& text) {
    engine::ui::Label* label = MessageText.get();
    if (!label)
        return;
    label->text = text;
    // Empty text hides the label, which is how Play clears an old message.
    label->object()->SetActive(!text.empty());
}
