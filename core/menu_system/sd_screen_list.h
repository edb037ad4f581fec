#pragma once
// The main menu's screens, stored as an integer and reported to analytics by name. Kept in
// the core because the dialog service, which every scene uses, names the screen to show
// after a dialog.
enum class SDScreenList {
    Main = 0,         // the menu with its grid; no panel open
    Information = 1,  // the information panel
    Setup = 2,        // the settings panel
    SecretSetup = 3,  // the developer setup screen
    Login = 5,        // the sign-in panel
    AsIs = 6,         // keep the current screen: no screen is to follow a dialog
    InfoPanel = 7,    // a dialog of the dialog service is open over the menu
};
