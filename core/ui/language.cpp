/*
 * Answers lookups from a static map that the first call to Text fills from two lists of entries.
 * The built-in list goes in first and the settings' list second, so a settings entry wins over a
 * built-in one with the same key. Init decides whether a lookup builds the map first, and
 * ResetClassState clears both, so the next lookup builds it again.
 */
#include "core/ui/language.h"

#include "core/app/app.h"

const std::vector<std::string> Language::Inbuilt{
    "DIFFINFO-Are you good at Difference puzzles? Many more differences to find in each level. "
    "Use Zoom.",
    "DIFFINFOTITLE-Game Difficulty.",
    "MOVCACHEINFO-Set the size of cache for Zarvo to use for storing Videos.",
    "MOVCACHEINFOTITLE-Video Cache.",
    "STREAMINFO-Streamed video starts faster but do require a fast internet connection.",
    "STREAMINFOTITLE-Stream Videos.",
    "MOVQUALINFOTITLE-Videos Quality",
    "MOVQUALINFO-Set the quality for the Video image. Low quality videos download faster and "
    "work on slow devices.",
    "MISPENINFO-Disable the penalty for repeated missed taps.",
    "MISPENINFOTITLE-Miss Penalty.",
    "HINTSINFO-Have all the hints you want.",
    "HINTSINFOTITLE-Hints.",
    "DOWNLOADINFO-Downloaded Videos start instantly. Download levels over fast wifi to play "
    "later.",
    "DOWNLOADINFOTITLE-Download Videos.",
    "POWSAVEINFO-Reduces power consumption by reducing frame rate. The game may appear jerky.",
    "POWSAVEINFOTITLE-Power Save Mode.",
    "DIFFICULTYINFO-Are you good at Difference puzzles? Finished the easy levels in under a 60 "
    "seconds?. This is for you!",
    "DIFFICULTYINFOTITLE-Difficulty Setting.",
    "GDPRSTATE-We will not do naughty fings with your data.",
    "HINTSCOMEBACK-Come back tomorrow for more hints.",
    "ZARVO-Zarvo",
    "LOGINERRPGC-Google Platform failed to activate.",
    "LOGINERRGGAUTH-Google Authentication Failed.",
    "LOGINERRGGAUTHTO-Google Authentication Time out.",
    "NEWEMAILADDR-Enter New Email Address",
    "NOHINTSLEFT-No more hints to show.",
    "LOGINERROR-Login Error",
    "MAGGLASSINFO-Use Magnifying Glass.",
};

std::string Language::Text(const std::string& textCode) {
    if (!Init)
        Initialise();
    // find leaves the table alone, where operator[] would add an empty text for an unknown key.
    auto it = InbuiltDict.find(textCode);
    return it == InbuiltDict.end() ? "Not Found" : it->second;
}

void Language::Initialise() {
    // Entries from earlier settings would otherwise survive the rebuild.
    InbuiltDict.clear();
    SetupDict(Inbuilt);
    if (App::CSI)
        SetupDict(App::CSI->AddToLangDict);
}

void Language::SetupDict(const std::vector<std::string>& AddToDict) {
    for (const auto& entry : AddToDict) {
        const auto dash = entry.find('-');
        if (dash == std::string::npos || dash == 0)
            continue;
        // "ZARVO-Zarvo" has its dash at position 5, so the key is positions 0 to 4 and the text
        // starts at 6. Further dashes stay in the text.
        InbuiltDict.insert_or_assign(entry.substr(0, dash), entry.substr(dash + 1));
    }
    // Set even when the list added nothing. A direct call before the first lookup therefore keeps
    // Text from loading the built-in entries.
    Init = true;
}

void Language::ResetClassState() {
    InbuiltDict.clear();
    Init = false;
}
