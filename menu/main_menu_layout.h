#pragma once
// Layout numbers of the main-menu scene, in units of its reference screen.
#include "engine/core/math.h"

namespace menu_layout {

inline constexpr engine::Vec2 kReference{1920, 1080};
inline constexpr int kMenuOrder = 10;
inline constexpr int kTitleOrder = 990;  // under the iris (1000)
inline constexpr float kHeaderHeight = 150;
inline constexpr float kGridMargin = 40;
inline constexpr float kGridSpacing = 16;
// The preferred cell of one column; a grid of n columns takes 1/n of it.
inline constexpr engine::Vec2 kGridCell{800, 450};
inline constexpr float kControlsHeight = 110;
inline constexpr engine::Vec2 kControlButton{220, 80};
inline constexpr float kTileFont = 30;
inline constexpr engine::Vec2 kLevelButton{420, 236};
inline constexpr float kTileBigFont = 42;
inline constexpr float kTilePanelHeight = 0.28f;  // of the cell
inline constexpr engine::Vec2 kTitleSlot{110, 110};
inline constexpr float kTitleSlotGap = 12;
inline constexpr float kTitleFont = 80;
inline constexpr engine::Color kHeaderColour{1, 1, 1, 0.8f};
inline constexpr engine::Color kControlsColour{0, 0, 0, 0.25f};
inline constexpr engine::Color kTitleSlotColour{0.1f, 0.1f, 0.2f, 0.9f};
inline constexpr engine::Color kTitleLetterColour{1, 0.85f, 0.2f, 1};
inline constexpr engine::Vec2 kTitleShadowOffset{5, -5};
inline constexpr engine::Color kTitleShadowColour{0, 0, 0, 0.6f};
// The settings and information panels: rows of controls in two columns.
inline constexpr float kPanelColumnX[2] = {330, 1010};
inline constexpr float kPanelRowTop = 50;
inline constexpr float kPanelRowHeight = 88;
inline constexpr engine::Vec2 kPanelControl{600, 70};
inline constexpr float kPanelFont = 30;
inline constexpr engine::Color kPanelColour{0.1f, 0.1f, 0.15f, 0.95f};

}  // namespace menu_layout
