#pragma once
// One item of the level gallery's carousel: a built-in level's icon with its reflection and
// its title. It fades with its distance from the middle of the screen, plays its centre and
// exit looks on its animator ("OnCenterR", "OnCenterL", "OnExitR", "OnExitL"; R while it lies
// right of the middle), and a tap on the centred item switches the play scene to its level.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/gfx/texture.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

#include <memory>
#include <string>

class SceneIcon;
class xq_GalleryManager;

// What an item shows below its icon.
enum class XQFType { None = 0, Reflection = 1, Shadown = 2 };

// An item's description; the carousel keeps a list of them but builds from the levels.
struct xq_XQFInfo {
    std::string m_ItemName;
    std::shared_ptr<engine::Texture> m_ItemIcon;
    std::string m_ItemInfo;
    engine::Event<> m_onClick;
};

class xq_GalleryItem : public engine::Behaviour {
  public:
    // Set by the item's look events (the scene's): true once a centre look is reached.
    bool OnCenter = false;
    std::string m_InfoItem;
    float CrossFadeAnim = 0.4f;
    XQFType m_Type = XQFType::Reflection;
    engine::Ref<engine::ui::Image> Reflection;
    engine::Ref<engine::ui::CanvasGroup> GroupAlpha;
    // The content's own animator, with the boolean "select".
    engine::Ref<engine::ui::Animator> ContentAnim;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Label> m_Text;
    // The level code without "MOSZEL-".
    std::string Code;
    engine::Ref<xq_GalleryManager> mGalleryManager;
    engine::Event<> events;
    float currentAlpha = 1;
    engine::Ref<engine::ui::RectTransform> m_Rect, m_ParentRect;

    void Start() override;

    // Fills the item and registers its icon (from the web folder "MOSZEL"), whose loading
    // also gives the picture to the reflection.
    std::shared_ptr<SceneIcon> GetInfo(const std::string& t, const std::string& info,
                                       const engine::Event<>* e);
    void GetInfoOrig(const std::string& t, const std::shared_ptr<engine::Texture>& ico,
                     const std::string& info, const engine::Event<>* e);
    // Cross-fades to the centre look (b) or the exit look of the item's side.
    void CenterEvent(bool b);
    // The item's button: only the centred item switches the play scene to its level.
    void OpenFullWindow();
    // Every frame, from the carousel: the fade towards the alpha of its position.
    void OnUpdate();
    void OnMouseEvent(bool e);

    // 0 at the screen's left edge, 1 at its right edge (the interface is drawn in screen
    // space, so the screen is the camera's view).
    float ScreenHorizontalPosition();
    bool isRightPosition() { return ScreenHorizontalPosition() > 0.5f; }
    xq_GalleryManager* m_Manager();
    engine::ui::RectTransform* mRect();
    engine::ui::RectTransform* ParentRect();

  private:
    engine::Routine ExitIfAside();
};
