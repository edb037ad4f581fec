#pragma once
// The input part of the developer-message and text-viewer dialog templates: the message
// field DevMsg and an optional read-only DisplayField. The rules live here; the interface
// toolkit's subclass (developer tools) supplies the fields themselves.
#include "engine/core/behaviour.h"

#include <string>

class DevMsgDialogInputHelper : public engine::Behaviour {
  public:
    // Empties DevMsg (the dialog is shown afresh).
    void Refresh() { SetDevMsgText(""); }
    // True when DevMsg holds more than blanks, or when there is a DisplayField (a text
    // viewer has nothing to type); otherwise puts the focus in DevMsg and returns false.
    bool Validate();

    // The fields.
    virtual std::string DevMsgText() const = 0;
    virtual void SetDevMsgText(const std::string& text) = 0;
    virtual void SelectDevMsg() = 0;
    virtual bool HasDisplayField() const = 0;
    // Shows text in DisplayField; nothing when there is none.
    virtual void SetDisplayText(const std::string& text) = 0;
};
