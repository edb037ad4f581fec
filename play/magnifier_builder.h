#pragma once
// The magnifying glass's part of the play scene: the canvas above the magnifier effect with
// the two half masks, the lens and its handles, the lights panels with the glass's
// buttons, the divide line of the zoom, and the camera object carrying the shader control
// and its runners.
#include "engine/core/object.h"

class GameDisplay;
class scr;
class MagnGlassControl;

MagnGlassControl* BuildMagnifier(engine::Object* game, GameDisplay* display, scr* controller);
