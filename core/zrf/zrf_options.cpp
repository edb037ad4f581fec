#include "core/zrf/zrf_options.h"

#include "core/app/app.h"

namespace ZRF::X {
namespace {

// The signed-in player's choices; the defaults when there is no player record.
const UserChoices& Choices() {
    static const UserChoices kDefaults;
    return App::US ? App::US->UC : kDefaults;
}

}  // namespace

bool IsStreamUserSelected() {
    return App::CSI->StreamTogOptions.AllowOption && Choices().StreamVideos;
}

bool IsInfinHintsUserSelected() {
    return App::CSI->InfinHintsQualityTogOptions.AllowOption && Choices().InfinHints;
}

bool IsDisablePenaltyUserSelected() {
    return App::CSI->DisableMultiTapTogOptions.AllowOption && Choices().DisableMultiTapPen;
}

bool IsPowerSavingUserSelected() {
    return App::CSI->PowerSaveTogOptions.AllowOption && Choices().PowerSave;
}

}  // namespace ZRF::X
