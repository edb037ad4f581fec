#pragma once
// The play screen's part above the magnifier effect: the canvas with the two half masks,
// the lens and its handles, the lights panels with the glass's, the lights switch's and the
// single-tap magnifier's buttons, the zoom's divide line, and the camera object carrying
// the shader control and its runners.
#include "engine/core/object.h"

class GameDisplay;
class scr;
class MagnGlassControl;

MagnGlassControl* BuildMagnifier(engine::Object* game, GameDisplay* display, scr* controller);
