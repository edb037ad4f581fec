#pragma once
// The level gallery's carousel: builds one item per built-in level of the video-grid game
// on the first frame after StartInit, fades them every frame, scrolls to either end for the
// arrow buttons, and holds a detail window. Items find it as the object named XQFName.
#include "core/menu_system/menu_system_moszel_levels.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/gfx/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "moszel/xq_gallery_item.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class xq_GalleryManager : public engine::Behaviour {
  public:
    static constexpr const char* XQFName = "XQGalleryManager";

    std::vector<xq_XQFInfo> m_Items;
    engine::Ref<engine::Object> FullWindowRoot;
    engine::Ref<engine::ui::Image> m_FullIcon;
    engine::Ref<engine::ui::Label> m_TextName, m_FullInfoText;
    engine::Ref<engine::ui::Button> FullButtonOption;
    std::string JSON;
    // Makes one item under the given parent (the scene's item template).
    std::function<xq_GalleryItem*(engine::Object* parent)> ItemTemplate;
    engine::Ref<engine::Object> GalleryPanel;
    engine::Ref<engine::ui::ScrollRect> ScrollList;
    std::vector<engine::Ref<xq_GalleryItem>> cacheGallery;
    std::shared_ptr<MZFileList> MZFL;
    bool Init = true;
    // The developers' level list read by LoadWebVidList.
    std::string WebVidListFile = "E:/DevLevels/MOSZEL/MZVidList.json";

    void Update() override;

    void StartInit() { Init = false; }
    // Scrolls to the left (or right) end, a full sweep in at most a second.
    void GoToSideList(bool left);
    void FullWindow(bool show, const std::string& mName, const std::string& info,
                    const std::shared_ptr<engine::Texture>& ico, const engine::Event<>* e);
    void ClosetFullWindow() { FullWindow(false, "", "", nullptr, nullptr); }
    // Replaces the levels shown by those of the developers' list file, when it has any.
    void LoadWebVidList();

  private:
    engine::Routine BuildItems();
    engine::Routine SideScroll(bool left);
    // The row as wide as its items, with room for the first and the last to be centred.
    void FitPanel();

    engine::RoutineHandle sideScroll_;
};
