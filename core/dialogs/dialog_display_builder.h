#pragma once
// Builds a scene's dialog service: the dialog canvas "DialogCanvas" with the standard
// templates (inactive) and the DialogDisplay on the object "DialogDisplay". Call it from a
// scene builder. The templates' objects and elements are named so that screens and tests
// find them:
//   MessageDialog (dialogPrefab), InfoDialog (Infodialog, with "DisplayField"),
//   DevOptionsDialog (InfoDevdialog, with "Tools": Admin, Data Explorer, Send Message,
//   Scores, Settings, User Record), DevMsgDialog (DevMsgdialog, with the field "DevMsg"),
//   HintDialog, LeaderBoardDialog (with "Rows"), MoszelDialog (with "Options");
// each has "Title", "Message" and "Buttons" (the buttons of a show are named by their label).
// The subsystems that own the leaderboard rows and the video-grid options put their
// components on "Rows" and "Options" (withMoszel false leaves the Moszel template out).
#include "core/dialogs/dialog_display.h"

struct DialogDisplayBuildOptions {
    int sortingOrder = 100;
    bool withMoszel = true;
};

DialogDisplay* CreateDialogDisplay(const DialogDisplayBuildOptions& options = {});
