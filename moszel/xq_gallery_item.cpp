/*
 * Runs one entry of a sideways gallery, whose look depends on where its centre lies across the
 * screen. GetInfo fills in the text, code and events and has SceneIconManager load the icon;
 * OnUpdate then fades the entry by position, and CenterEvent plays the centre or exit animation
 * for its side. OpenFullWindow uses the code stored by GetInfo, so the entry must be filled first,
 * and it acts only while OnCenter is set.
 */
#include "moszel/xq_gallery_item.h"

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "moszel/moszel_main.h"
#include "moszel/scene_icon_manager.h"
#include "moszel/xq_gallery_manager.h"

#include <algorithm>

namespace {

constexpr double kStartWait = 0.1;
constexpr float kFadeRate = 10;

}  // namespace

void xq_GalleryItem::Start() {
    StartRoutine(ExitIfAside());
}

engine::Routine xq_GalleryItem::ExitIfAside() {
    // The position is read after the wait, so an entry moved into place during that time is judged
    // by its new place.
    co_await engine::Seconds(kStartWait);
    const float p = ScreenHorizontalPosition();
    if (p > 0.52f || p < 0.48f)
        if (auto* animator = object()->GetComponent<engine::ui::Animator>())
            animator->CrossFade(p > 0.5f ? "OnExitR" : "OnExitL", CrossFadeAnim);
}

std::shared_ptr<SceneIcon> xq_GalleryItem::GetInfo(const std::string& t, const std::string& info,
                                                   const engine::Event<>* e) {
    // Passes no picture, so the textures stay as they are until the icon manager supplies one.
    GetInfoOrig(t, nullptr, info, e);
    auto icon = SceneIconManager::GetSetSceneIcon(t, Icon.get(), "MOSZEL");
    SceneIconManager::StartLoad(icon, Reflection.get(), false);
    return icon;
}

void xq_GalleryItem::GetInfoOrig(const std::string& t, const std::shared_ptr<engine::Texture>& ico,
                                 const std::string& info, const engine::Event<>* e) {
    if (engine::ui::Label* label = m_Text.get())
        label->text = info;
    m_InfoItem = info;
    Code = t;
    if (ico)
        if (engine::ui::Image* icon = Icon.get())
            icon->texture = ico;
    // Without an event an empty one is stored, so a refilled entry does not keep its former
    // handlers.
    events = e ? *e : engine::Event<>();
    if (engine::ui::Image* reflection = Reflection.get()) {
        switch (m_Type) {
            case XQFType::Reflection:
                if (ico)
                    reflection->texture = ico;
                break;
            case XQFType::Shadown:
                // Blackens the image but keeps its own alpha, so the shadow stays as faint as the
                // scene set it.
                reflection->color = {0, 0, 0, reflection->color.a};
                break;
            case XQFType::None:
                reflection->object()->SetActive(false);
                break;
        }
    }
    CenterEvent(false);
}

void xq_GalleryItem::CenterEvent(bool b) {
    auto* animator = object()->GetComponent<engine::ui::Animator>();
    if (!animator) {
        engine::Log::Error("This don't have Animation component");
        return;
    }
    const bool right = isRightPosition();
    const char* look = b ? (right ? "OnCenterR" : "OnCenterL") : (right ? "OnExitR" : "OnExitL");
    animator->CrossFade(look, CrossFadeAnim);
}

void xq_GalleryItem::OpenFullWindow() {
    if (!OnCenter)
        return;
    if (auto* main = engine::FindFirst<MoszelMainController>())
        main->ChangeLevelVideo("MOSZEL-" + Code);
}

void xq_GalleryItem::OnUpdate() {
    const float p = ScreenHorizontalPosition();
    // Full alpha in the middle band, otherwise the distance to the nearer screen edge: 0.3 gives
    // 0.3 and 0.8 gives about 0.2.
    const float target = p < 0.45f ? p : (p > 0.55f ? 1 - p : 1);
    currentAlpha = target;
    if (engine::ui::CanvasGroup* group = GroupAlpha.get()) {
        // Covers a share of the remaining difference: a frame of 0.02 s closes a fifth of it. The
        // cap matters for frames longer than 0.1 s, which would overshoot the target.
        const float t = std::min(1.0f, kFadeRate * static_cast<float>(engine::Time::deltaTime()));
        group->alpha += (target - group->alpha) * t;
    }
}

void xq_GalleryItem::OnMouseEvent(bool e) {
    if (engine::ui::Animator* content = ContentAnim.get())
        content->SetBool("select", e);
}

float xq_GalleryItem::ScreenHorizontalPosition() {
    engine::ui::RectTransform* rect = mRect();
    const int width = engine::Screen::width();
    if (!rect || width <= 0)
        return 0;
    const engine::ui::Rect r = rect->screenRect();
    // The centre as a share of the width: x 810 and width 300 on a 1920 screen give 960 / 1920 =
    // 0.5.
    return (r.x + r.width / 2) / static_cast<float>(width);
}

xq_GalleryManager* xq_GalleryItem::m_Manager() {
    // A failed search is not remembered, so the next call tries again; until one succeeds the
    // result is null.
    if (!mGalleryManager)
        if (engine::Object* o = engine::Object::Find(xq_GalleryManager::XQFName))
            mGalleryManager = o->GetComponent<xq_GalleryManager>();
    return mGalleryManager.get();
}

engine::ui::RectTransform* xq_GalleryItem::mRect() {
    if (!m_Rect)
        m_Rect = object()->GetComponent<engine::ui::RectTransform>();
    return m_Rect.get();
}

engine::ui::RectTransform* xq_GalleryItem::ParentRect() {
    if (!m_ParentRect && object()->parent())
        m_ParentRect = object()->parent()->GetComponent<engine::ui::RectTransform>();
    return m_ParentRect.get();
}
