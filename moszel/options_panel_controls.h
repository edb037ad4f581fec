#pragma once
// The options panel's controls for the next puzzle (grid width and height, game type,
// borders, corners, fill screen, video-site quality, cameras), shared by the scene's own
// panel and the copy the dialog service's "Game Options" dialog shows.
#include "engine/core/math.h"

#include <string>

namespace engine {
class Object;
}
class VDOptionsPanel;

// Builds the controls under `parent` and sets the panel's fields to them: the sizes and the
// game type from `sizesAt`, the switches, the quality and the cameras from `switchesAt`
// (each the top-left corner of its block, from the parent's top-left corner); each control's
// name starts with `prefix`.
void BuildPuzzleControls(VDOptionsPanel* options, engine::Object* parent, engine::Vec2 sizesAt,
                         engine::Vec2 switchesAt, const std::string& prefix = "");
// Connects the panel's puzzle controls to its handlers (a copy's controls start with none).
void BindPuzzleControls(VDOptionsPanel* options);
// The content of the "Game Options" template: a panel of the puzzle controls and the video
// list on `content`, filled from the last stored game and the library each time the dialog
// shows it.
VDOptionsPanel* BuildOptionsDialogContent(engine::Object* content);
