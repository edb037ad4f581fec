/*
 * Turns the stutter lines gathered during play into counts and mean lengths per loop bucket, and
 * stores the record as a document when enough stutters occurred. AddDetail collects the lines,
 * RecalcRecord folds them into the buckets once, and Save runs that step itself before it copies
 * the lines and the play's details into the stored fields. A line added after the recalculation is
 * still saved but no longer reaches the buckets.
 */
#include "play/vid_stut_game_log.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/player/user_data.h"
#include "core/records/db_write.h"
#include "core/settings/current_settings.h"
#include "core/zrf/zrf_device.h"
#include "core/zrf/zrf_screen.h"
#include "engine/core/device.h"

#include <fmt/format.h>

// Returns a reference so that callers can add to the entry in place. A count of 7 lands in b5, 19
// in b10 and 20 in b20; a negative count falls back to b0.
float& VidStutGameLogLoopBucket::For(int loopCount) {
    switch (loopCount) {
        case 0:
            return b0;
        case 1:
            return b1;
        case 2:
            return b2;
        case 3:
            return b3;
        case 4:
            return b4;
        default:
            break;
    }
    if (loopCount < 10)
        return loopCount < 0 ? b0 : b5;
    return loopCount < 20 ? b10 : b20;
}

void VidStutGameLogLoopBucket::DivideBy(const VidStutGameLogLoopBucket& counts) {
    // An entry without stutters would be 0 over 0: it is stored as 0, never NaN.
    auto divide = [](float& time, float count) { time = count > 0 ? time / count : 0.0f; };
    divide(b0, counts.b0);
    divide(b1, counts.b1);
    divide(b2, counts.b2);
    divide(b3, counts.b3);
    divide(b4, counts.b4);
    divide(b5, counts.b5);
    divide(b10, counts.b10);
    divide(b20, counts.b20);
}

VidStutGameLogGameDetails::VidStutGameLogGameDetails(
    const VideoStutterSource* scr, const std::optional<VidStutZoomRecord>& MagProp,
    const std::optional<VidStutZoomRecord>& ZoomMagProp)
    : GameLogKey(App::GameLogKey),
      LevelLogKey(App::LevelLogKey),
      LogKey(App::GameLogKey + App::LevelLogKey) {
    if (scr) {
        MovieQuality = scr->MovieQuality();
        SceneCode = scr->SceneCode();
        LevelCode = scr->LevelCode();
        PlayTime = scr->GameLogSeconds();
        AvgFrameRate = scr->AvgFrameRate();
    }
    devicePlatform = ZRF::X::PlatformName();
    deviceModel = engine::Device::info().model;
    ScreenRes = fmt::format("{}\\{}\\{}", engine::Screen::width(), engine::Screen::height(),
                            ZRF::X::ScreenDiameterInches());
    GameOrder = (App::CurrUserData ? App::CurrUserData->TotalGamesPlayed : 0) + 1;
    ThisGameOrder = (App::CurrGameUserData ? App::CurrGameUserData->TotalGamesPlayed : 0) + 1;
    if (ZoomMagProp) {
        // ZoomCount includes the single-click uses, so they are taken out here: 5 zooms with 2
        // single clicks give 3 and 2.
        ZoomUseCount = ZoomMagProp->ZoomCount - ZoomMagProp->SngClckMagCount;
        SngClckMagCount = ZoomMagProp->SngClckMagCount;
        ZoomUseTime = ZoomMagProp->TotalZoomTime;
    }
    if (MagProp) {
        MagUseCount = MagProp->ZoomCount;
        MagUseTime = MagProp->TotalZoomTime;
    }
    VidPlaybackSpeed = App::CSI ? App::CSI->VidPlaybackSpeed : CurrentSettings{}.VidPlaybackSpeed;
}

void VidStutGameLog::AddDetail(const VidStutGameLogDetail& detail) {
    details_.push_back(detail);
}

void VidStutGameLog::RecalcRecord() {
    // UpdateBucket clears the buckets but adds to the zoom counters, so a second run would count
    // those twice.
    if (recalcRecorded_)
        return;
    UpdateBucket();
    recalcRecorded_ = true;
}

void VidStutGameLog::UpdateBucket() {
    ShuttCountLB = badShuttCountLB = ShuttTimeLB = badShuttTimeLB = LoopBucket{};
    for (const VidStutGameLogDetail& d : details_) {
        if (d.BigStutt) {
            badShuttCountLB.For(d.LoopCount) += 1;
            badShuttTimeLB.For(d.LoopCount) += d.StuttLengthSecs;
            if (d.ZoomStart)
                ++ZoomBadStutterCount;
        } else {
            ShuttCountLB.For(d.LoopCount) += 1;
            ShuttTimeLB.For(d.LoopCount) += d.StuttLengthSecs;
            if (d.ZoomStart)
                ++ZoomStutterCount;
        }
    }
    // The time buckets hold sums up to this point. Two stutters of 0.2 and 0.4 seconds in loop 3
    // leave 0.6 in b3, which becomes 0.3.
    ShuttTimeLB.DivideBy(ShuttCountLB);
    badShuttTimeLB.DivideBy(badShuttCountLB);
}

void VidStutGameLog::Save(const VideoStutterSource* scr,
                          const std::optional<VidStutZoomRecord>& MagProp,
                          const std::optional<VidStutZoomRecord>& ZoomMagProp) {
    RecalcRecord();
    // Filled before the settings are checked, so whoever shares this record sees them even when no
    // document is written.
    VidStutDetail = details_;
    GD = GameDetails(scr, MagProp, ZoomMagProp);
    const VSBCSI settings = App::CSI ? App::CSI->VSB : VSBCSI{};
    if (!settings.UseVideoStutterBehaviour || !settings.SaveVidStutGameLog)
        return;
    // One count above its limit is enough; a count equal to it isn't. AddDetail doesn't raise
    // these counts, so the owner must set them before Save.
    if (BadStutterCount > settings.SaveVidStutDBBigStuttLim ||
        StutterCount > settings.SaveVidStutDBStuttLim)
        DbWrite::ObjToGS(*this, DbCollections::VidStutGameLog, "", true, "", "", true, true, "");
}
