#pragma once
// The failure a person is left with. Every error dialog notes its text here while it shows;
// a dialog whose button quits the program keeps it noted, so that the program's end can
// report it: a headless run then exits with status 1 and prints the text on its summary line.
#include "engine/core/class_state.h"

#include <string>
#include <utility>
#include <vector>

struct ErrorReport {
    // The error dialogs on screen, oldest first: the dialog (as a key) and its text.
    static inline std::vector<std::pair<const void*, std::string>> Showing =
        engine::ClassWide(Showing);
    // The error the program is quitting on ("" when it quits normally).
    static inline std::string QuittingOn = engine::ClassWide(QuittingOn);

    static void Shown(const void* dialog, const std::string& title, const std::string& message);
    static void Gone(const void* dialog);
    // The program quits because of the failure this dialog shows.
    static void Quitting(const void* dialog);
    // What the program ends in: the error it quits on, else the newest error dialog on screen;
    // "" when none. On one line ("title: text / cause").
    static std::string AtEnd();
    // The text on one line: line breaks become " / ".
    static std::string OneLine(const std::string& text);
};
