#pragma once
// The marker tables of the level being played: one found marker per used tracker and half,
// and a ring of five miss markers per player. Built anew for every level (the previous
// level's markers are destroyed then, also within a chain of levels in one scene); earlier
// finds of the player are pre-marked first.
//
// The level's tracker drawing places the found markers through IFoundMarkerPlacer, which
// this implements; it registers itself while it lives.
#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"
#include "play/found_marker_placer.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class SuccessSprite;
class MissSprite;
struct levelobj;

class SpriteManager : public engine::Behaviour, public IFoundMarkerPlacer {
  public:
    // Rows by tracker id (row 0 stays empty), columns by half.
    static inline std::vector<std::array<engine::Ref<SuccessSprite>, 2>> SuccSpritesArray;
    static inline int MaxMissSpritesArrayIndex = 5;
    // Rows by ring slot, columns by player (column 1 only in two-player games).
    static inline std::vector<std::array<engine::Ref<MissSprite>, 2>> MissSpritesArray;
    static inline std::array<int, 2> PlayerMissSpritesArrayIndex{0, 0};

    // The scene's marker makers (its templates): a found marker under a half's panel, a
    // miss marker under the miss panel.
    std::function<SuccessSprite*(engine::Object* parent)> MakeFoundMarker;
    std::function<MissSprite*(engine::Object* parent)> MakeMissMarker;
    engine::Ref<engine::ui::RectTransform> LeftGamePanel;
    engine::Ref<engine::ui::RectTransform> RightGamePanel;
    engine::Ref<engine::ui::RectTransform> MissPanel;
    std::vector<std::weak_ptr<engine::Object>> AllSpritesList;

    // Pre-marks the player's earlier finds of the level's scene (not when the scene was
    // completed and Reset is set).
    static void SetInitTrackers(levelobj& level, bool Reset, bool TestMode);
    void CreateGameSprites(levelobj& level);
    void ClearGameSprites();
    // Active miss markers of a player's column.
    static int OpenMissedSpriteCount(int SectionNo);
    // The found marker of a tracker and half; null outside the table.
    static SuccessSprite* Found(int trackid, int section);

    // IFoundMarkerPlacer
    void SetHDRect(int trackid, int sectionno, const HDRect& position, bool BackOnScreen) override;
    void SetMarkerActive(int trackid, int sectionno, bool active) override;

    void Awake() override;
    void OnDestroy() override;

    static void ResetClassState();
};
