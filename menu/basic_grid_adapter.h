#pragma once
// Binds the tiles made by the grid builders (App::GridMenuItems) to the virtualised scroll
// grid: only visible cells exist and are rebound as the player scrolls. Before the grid is
// first shown, the icons of the first screenful are loaded into the shared pool, so that the
// menu opens with its icons in place; the wait ends when the pool holds a screenful, when
// every icon asked for has arrived or failed, or after the icon time-out, whichever comes
// first, so missing or broken icons never keep the menu from opening.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/gfx/texture.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_grid.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct MyGridItemModel;
class MyGridItemViewsHolder;
class MenuSceneDisplay;
class IPool;

class BasicGridAdapter : public engine::Behaviour {
  public:
    using Items = std::vector<std::shared_ptr<MyGridItemModel>>;
    // Makes one cell under the grid's content: the views at MyGridItemViewsHolder's paths.
    using CellBuilder = std::function<engine::Object*(engine::Object* content, bool bigText)>;

    Items Data;
    std::shared_ptr<IPool> _ImagesPool;
    engine::Ref<engine::ui::RectTransform> InfoButton;
    engine::Ref<engine::ui::RectTransform> InfoButtonParent;
    engine::Ref<MenuSceneDisplay> SD;
    engine::Ref<engine::ui::ScrollGrid> Grid;
    CellBuilder MakeCell;
    std::shared_ptr<engine::Texture> LoadingTexture, ErrorTexture;
    // Set with the scene: the cell template's layout element.
    engine::Ref<engine::ui::LayoutElement> CellTemplateLayout;

    // The signal SetupGrid's routine waits for.
    static inline bool InitialiseGrid = false;

    void Start() override;

    void SetupGrid();
    // Lays out for the screen's columns and starts the data routine; a data routine still
    // running from an earlier call is replaced, never run twice.
    void StartGrid();
    void SetLayoutSizes(int ColCount);
    static void SetLayoutSize(engine::ui::LayoutElement* LE, int ColCount);
    void InitPool();
    // Queues the first icons into the pool; the distinct icon codes asked for.
    int LoadInit(const Items& newItems);
    // How many pooled icons the first screen waits for: a screen of ColCount x (ColCount + 1)
    // cells, twice that in portrait, never more than the tiles after the first.
    static int FirstScreenful(int itemCount, int ColCount, bool portrait);
    void LoadInitIcon(const std::string& IconCode, const std::string& OverRideSceneCode);
    // Pools a loaded icon: none for an empty code, the result itself without a pool, the
    // pooled texture when the pool already holds the code; else the result is pooled and,
    // with AddtoVidDownLoadManager, stored in the download cache.
    std::shared_ptr<engine::Texture> ProcessResult(
        const std::string& IconCode, std::shared_ptr<engine::Texture> result,
        bool AddtoVidDownLoadManager, const std::vector<std::uint8_t>& SaveTexturebytes);
    void UpdateCellViewsHolder(MyGridItemViewsHolder& holder);
    void OnCellViewsHolderCreated(MyGridItemViewsHolder& holder);
    static void ImageDestroyer(const std::string& urlKey,
                               const std::shared_ptr<engine::Texture>& texture);
    void OnDataRetrieved(Items newItems);
    // List maintenance of Data, each followed by a change notice to the grid.
    void RetrieveDataAndUpdate(Items newItems);
    void SetItems(Items items) { OnDataRetrieved(std::move(items)); }
    void AddItemsAt(int index, const Items& items);
    void RemoveItemsFrom(int index, int count);
    bool IsRequestStillValid(int itemIndex, int itemIdexAtRequest) const;

    bool initialised() const { return Initialised; }
    // Icons of the first screenful that have arrived or failed, of those asked for.
    int initIconsFinished() const { return counts_ ? counts_->finished : 0; }
    int initIconsRequested() const { return counts_ ? counts_->requested : 0; }

  private:
    struct InitCounts {
        int requested = 0;
        int finished = 0;
    };
    engine::Routine FetchMoreItemsFromDataSourceAndUpdate(std::shared_ptr<Items> newItems);
    engine::Routine WaitForSignal();
    void BindIcon(MyGridItemViewsHolder& holder, const std::string& code,
                  const std::string& sceneOverride);
    void PlaceInfoButton(engine::Object* parent, bool show);

    bool Initialised = false;
    bool bigText_ = false;
    engine::RoutineHandle dataRoutine_;
    std::shared_ptr<InitCounts> counts_;
};
