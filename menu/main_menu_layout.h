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
// The menu's control buttons sit at these fractions of the bar's width, so the row fits any
// screen from the phone's to the tablet's shape.
inline constexpr int kControlSlots = 6;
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
// The settings and information panels: rows of controls in two columns, each column a span
// of the panel's width (left and right edge as fractions), so the rows fit any panel width.
inline constexpr float kPanelColumn[2][2] = {{0.04f, 0.48f}, {0.52f, 0.96f}};
inline constexpr float kPanelRowTop = 30;
inline constexpr float kPanelRowHeight = 84;
inline constexpr float kPanelControlHeight = 70;
inline constexpr float kPanelFont = 30;
inline constexpr float kPanelSmallFont = 24;        // explanations that may take two lines
inline constexpr float kSliderCaptionShare = 0.4f;  // of a column, before a slider
inline constexpr engine::Color kPanelColour{0.1f, 0.1f, 0.15f, 0.95f};
inline constexpr engine::Color kPanelTextColour{1, 1, 1, 1};
// The bar of the space the video cache uses, dark enough for the white text on it.
inline constexpr engine::Color kCacheUsageColour{0.12f, 0.42f, 0.12f, 0.95f};
// The panels over the menu: insets from the screen's edges (left, bottom), (right, top).
inline constexpr engine::Vec2 kPanelInsetMin{200, 40};
inline constexpr engine::Vec2 kPanelInsetMax{-200, -40};

}  // namespace menu_layout
