/*
 * Fills a scroll list with level items one after another, keeps its row wide enough to centre the
 * first and the last, and drives their fading. Update waits for Init to be cleared, then starts
 * BuildItems if there are no items yet, and calls OnUpdate on those made so far. BuildItems and
 * SideScroll are routines that pause between steps, so they fetch their scene references again
 * after a pause and stop when one is gone. FullWindow and LoadWebVidList stand apart from that
 * path.
 */
#include "moszel/xq_gallery_manager.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/json/json.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr double kItemWait = 0.01;

}  // namespace

void xq_GalleryManager::Update() {
    if (!Init) {
        Init = true;
        object()->SetName(XQFName);
        // A second StartInit must not make a second set of items; after an empty level list the
        // cache is still empty, so it tries again.
        if (cacheGallery.empty())
            StartRoutine(BuildItems());
    }
    for (const auto& item : cacheGallery)
        if (xq_GalleryItem* i = item.get())
            i->OnUpdate();
}

engine::Routine xq_GalleryManager::BuildItems() {
    MZFL = App::MS ? App::MS->MoszelLevels : nullptr;
    // A copy: the menu system may be replaced while the items are made.
    const std::vector<MZFile> levels =
        MZFL && MZFL->FileList ? *MZFL->FileList : std::vector<MZFile>{};
    for (const MZFile& level : levels) {
        engine::Object* panel = GalleryPanel.get();
        xq_GalleryItem* item = panel && ItemTemplate ? ItemTemplate(panel) : nullptr;
        if (!item)
            co_return;
        cacheGallery.emplace_back(item);
        FitPanel();
        co_await engine::Seconds(kItemWait);
        // The item may have been destroyed during the pause, so it is read again through its
        // reference.
        if (xq_GalleryItem* made = cacheGallery.back().get())
            made->GetInfo(level.Code, level.Description, nullptr);
    }
}

void xq_GalleryManager::FitPanel() {
    engine::Object* panel = GalleryPanel.get();
    auto* layout = panel ? panel->GetComponent<engine::ui::GridLayout>() : nullptr;
    engine::ui::ScrollRect* scroll = ScrollList.get();
    if (!layout || !scroll)
        return;
    const float view = engine::ui::RectOf(scroll->object())->rect().width;
    // A view 1000 wide with cells of 200 gives 400 on both sides; three items 20 apart then make
    // 800 + 600 + 40 = 1440. The scroll range of 440 is two cells and two gaps, so its ends centre
    // the first and the last item. A cell wider than the view gets no padding.
    const float side = std::max(0.0f, (view - layout->cellSize.x) / 2);
    layout->padding.left = layout->padding.right = side;
    const int count = layout->LayoutChildCount();
    const float width =
        2 * side + count * layout->cellSize.x + std::max(0, count - 1) * layout->spacing.x;
    engine::ui::RectOf(panel)->sizeDelta.x = width;
}

void xq_GalleryManager::GoToSideList(bool left) {
    // Only the running sweep: the items still being made go on being made.
    StopRoutine(sideScroll_);
    sideScroll_ = StartRoutine(SideScroll(left));
}

engine::Routine xq_GalleryManager::SideScroll(bool left) {
    for (;;) {
        engine::ui::ScrollRect* scroll = ScrollList.get();
        if (!scroll)
            co_return;
        const float p = scroll->horizontalNormalizedPosition();
        // Written as negations so that a position that is not a number ends the sweep too.
        if (left ? !(p > 0) : !(p < 1))
            co_return;
        const auto step = static_cast<float>(engine::Time::deltaTime());
        scroll->SetHorizontalNormalizedPosition(left ? p - step : p + step);
        co_await engine::NextFrame();
    }
}

void xq_GalleryManager::FullWindow(bool show, const std::string& mName, const std::string& info,
                                   const std::shared_ptr<engine::Texture>& ico,
                                   const engine::Event<>* e) {
    if (engine::ui::Image* icon = m_FullIcon.get())
        icon->texture = ico;
    if (engine::ui::Label* text = m_FullInfoText.get())
        text->text = info;
    if (engine::ui::Label* name = m_TextName.get())
        name->text = mName;
    if (engine::ui::Button* option = FullButtonOption.get()) {
        option->object()->SetActive(e && !e->Empty());
        // Without an event the button's action is cleared, so that of an earlier item does not
        // stay behind.
        option->onClick = e ? *e : engine::Event<>();
    }
    if (engine::Object* window = FullWindowRoot.get())
        window->SetActive(show);
}

void xq_GalleryManager::LoadWebVidList() {
    std::ifstream in(WebVidListFile, std::ios::binary);
    if (!in) {
        engine::Log::Warning("the developers' level list {} cannot be read", WebVidListFile);
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().empty())
        return;
    auto list = engine::json::FromJson<MZFileList>(text.str());
    if (!list.ok()) {
        engine::Log::Warning("the developers' level list {} is not a level list: {}",
                             WebVidListFile, list.error().message);
        return;
    }
    // Reached only with a parsed list: a missing, empty or malformed file leaves MZFL as it was.
    MZFL = std::make_shared<MZFileList>(std::move(list.value()));
    MZFL->InitDict();
}
