#pragma once
// How the two halves of a level's picture are laid out; stored as an integer. Also the
// layout the magnifier, the pinch zoom and the play records carry.
enum class LevelType { Horz = 0, Vert = 1, Full = 2 };
