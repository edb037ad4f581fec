#pragma once
// What the dialog service needs of the main menu's screen controller. The menu implements it
// (a subclass on its scene object); dialogs find it with engine::FindFirst<SceneDisplay>()
// and go on without it in scenes that have none.
#include "core/menu_system/sd_screen_list.h"
#include "engine/core/behaviour.h"

class Dialog;

class SceneDisplay : public engine::Behaviour {
  public:
    // A dialog of the dialog service is being shown: the menu notes it and the screen it covers.
    virtual void OpenedDialogPanel(Dialog* DLG) = 0;
    // Shows that menu screen after WaitSecs seconds (a dialog closed with a screen to follow).
    virtual void ChangeScreen(SDScreenList SDS, float WaitSecs) = 0;
    // Closes the sign-in panel and shows the menu's controls again.
    virtual void CloseLoginMenu() {}
};
