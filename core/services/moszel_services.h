#pragma once
// What the dialog service needs of the video-grid game: the options panel shown inside the
// "Game Options" dialog, the puzzle model, the scene controller and the file picker. The
// video-grid subsystem implements the behaviours (subclasses on its scene objects; the
// options panel goes on the Moszel template's "Options" element with a registered cloner);
// the dialog service finds them with engine::FindFirst and skips what a scene lacks.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"

#include <boost/describe.hpp>

#include <string>

// The options of one video-grid game. Stored as JSON with these keys in this order.
struct MZGameProperties {
    int GameType = 0;  // 0 jigsaw, 1 traditional easy, 2 traditional, 3 traditional plus
    int XSize = 3;
    int YSize = 3;
    std::string LevelCode;  // the chosen video's id as text
    int VidSource = 0;
    bool Borders = false;
    bool Corners = false;
    bool FillScreen = false;
    bool Pattern = false;
    int iYouTubeVidQual = 0;

    int GridCount() const { return XSize * YSize; }
};
BOOST_DESCRIBE_STRUCT(MZGameProperties, (),
                      (GameType, XSize, YSize, LevelCode, VidSource, Borders, Corners, FillScreen,
                       Pattern, iYouTubeVidQual))

class VDOptionsdialog : public engine::Behaviour {
  public:
    // True exactly while the "Game Options" dialog is open: set when the dialog service shows
    // it, cleared by each of its buttons, so a second request does not open it twice.
    static inline bool ShowingDialog = engine::ClassWide(ShowingDialog, false);

    // A new set of game options read from the panel's controls.
    virtual MZGameProperties GetGameProperties() = 0;
};

class GridProperties : public engine::Behaviour {
  public:
    // The options of the current game; callers set it before InitGrid.
    MZGameProperties MZGP;

    // Starts a new puzzle of MZGP's size and MZP's game type; true when a new grid was made.
    virtual bool InitGrid(const MZGameProperties& MZP) = 0;
    // A new puzzle of these options: MZGP takes them and InitGrid runs. A refused grid puts
    // MZGP back, so the puzzle still in the grid keeps the size it was made with and can be
    // continued and solved.
    bool StartNewGrid(const MZGameProperties& props) {
        const MZGameProperties previous = MZGP;
        MZGP = props;
        if (InitGrid(props))
            return true;
        MZGP = previous;
        return false;
    }
    // Turns the tile grid (and the input of the game type) on or off.
    virtual void SwitchGridEffect(bool On) = 0;
};

class MoszelMain : public engine::Behaviour {
  public:
    // Empties the frame-number text and hides the well-done display.
    virtual void ClearText() = 0;
    // Leaves the video-grid scene for the main menu, once.
    virtual void ExitApp() = 0;
};

class TestFileDialog : public engine::Behaviour {
  public:
    // Opens the folder picker; the choice is handled inside the picker.
    virtual void ShowFolderPicker() = 0;
};
