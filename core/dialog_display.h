#pragma once
// MINIMAL placeholder of the dialog service, holding only what the information buttons call:
// the full service (dialog templates cloned, buttons with functions, the error and sign-in
// dialogs) replaces this class under the same name.
#include "core/sd_screen_list.h"
#include "engine/core/behaviour.h"

#include <string>

class DialogDisplay : public engine::Behaviour {
  public:
    // A message with one "Close" button; SDS is the menu screen to show once it is closed
    // (AsIs: stay). Virtual so that tests can watch what is shown.
    virtual void ShowInformationDialog(const std::string& title, const std::string& msg,
                                       SDScreenList SDS);
};
