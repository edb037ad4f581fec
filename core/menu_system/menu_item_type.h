#pragma once
// The kind of a main-menu grid tile. Stored as an integer.
enum class enumMenuItemType {
    Info = 0,    // the information tile
    Game = 1,    // a level of this game
    Blank = 2,   // an empty filler cell
    Moszel = 3,  // a built-in level of the video-grid game
    MZVid = 4,   // one of the player's own videos of the video-grid game
};
