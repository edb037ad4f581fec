/*
 * Decides whether a level file may be loaded, follows its load and turns the text into a level on
 * demand. The constructor checks source, name and folder and makes the loader, but does not start
 * it. GetStatus reports the loader's state while GetLevel does the reading, so a level can be
 * reported Ready and still turn to Failed at the first GetLevel. That first read needs a level
 * model registered beforehand.
 */
#include "data/content/level_load.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/settings/content_file_bound.h"
#include "core/zrf/zrf_file_names.h"
#include "data/content/plain_name.h"
#include "engine/core/log.h"

namespace {
constexpr const char* kUnreadable = "Could not read level instructions.";
}

LevelLoad::LevelLoad(std::string LevelCode_, bool MZLevel, int VersionNo_, int MenuMaxScore_)
    : Source_(App::CSI->DefaultLevelLoadSource), MenuMaxScore(MenuMaxScore_) {
    LevelCode = std::move(LevelCode_);
    VersionNo = VersionNo_;
    // Such a level has no file: it is Ready at once, FL stays null and GetLevel gives null.
    if (MZLevel) {
        Status = enumLoadStatus::Ready;
        return;
    }
    Status = enumLoadStatus::Loading;
    // This comes before the DB test, so a forced local file also rescues a level whose default
    // source is DB.
    if (App::MS && App::MS->ForceLevelFile)
        Source_ = enumLoadSource::Local;
    if (Source_ == enumLoadSource::DB) {
        // No loader serves this source: fail now rather than load for ever.
        Status = enumLoadStatus::Failed;
        ErrMessage = "Could not load level instructions: the level source DB has no loader.";
        engine::Log::Error("LevelLoad {}: {}", LevelCode, ErrMessage);
        return;
    }
    if (!content::IsPlainName(LevelCode)) {
        Status = enumLoadStatus::Failed;
        ErrMessage = "Level name refused: " + LevelCode;
        engine::Log::Error("LevelLoad: {}", ErrMessage);
        return;
    }
    if (!App::MS || App::MS->ReturnWebLevelPath(LevelCode).empty()) {
        // A refused or unknown folder must not become a path at the file-system root.
        Status = enumLoadStatus::Failed;
        ErrMessage = "Level folder refused or unknown for " + LevelCode;
        engine::Log::Error("LevelLoad: {}", ErrMessage);
        return;
    }
    FL = std::make_shared<FileLoad>(FileName());
}

std::string LevelLoad::FileName() const {
    std::string folder = App::MS ? App::MS->ReturnWebLevelPath(LevelCode) : std::string();
    return folder + "/" + ZRF::X::LevelJsonFilename(LevelCode, VersionNo, false);
}

// Goes by Status alone, not by the loader: it stays at 50 after the text has arrived, until
// GetLevel has read it. The 60, 70 and 80 set there are overwritten by the next call.
float LevelLoad::Progress() {
    iProgress = Status == enumLoadStatus::Loading ? 50.f
                : Status == enumLoadStatus::Ready ? 100.f
                                                  : 10.f;
    return iProgress;
}

// The most exact reason wins: a failed read, then a failed load, then whatever the constructor
// refused.
std::string LevelLoad::FailureCause() const {
    if (!Cause.empty())
        return Cause;
    if (FL && FL->Initialised == enumLoadStatus::Failed)
        return "The level file " + (FL->ErrMessage.empty() ? FL->filename : FL->ErrMessage) +
               " could not be loaded.";
    return ErrMessage;
}

// The loader knows nothing of a failed read, so a Failed in Status has to override its Ready.
enumLoadStatus LevelLoad::GetStatus() const {
    if (!FL)
        return Status;
    if (FL->Initialised == enumLoadStatus::Failed || Status == enumLoadStatus::Failed)
        return enumLoadStatus::Failed;
    return FL->Initialised;
}

std::shared_ptr<levelobj> LevelLoad::GetLevel() {
    if (!FL || LevelRead || FL->Initialised != enumLoadStatus::Ready)
        return Level;
    // Set before the read, so a text that failed is not parsed again; later calls return the null
    // level.
    LevelRead = true;
    iProgress = 60;
    // A level file too large to read in reasonable time is refused unread.
    std::string error = ContentFileTooLarge(FL->xmltext.size(), "the level file");
    if (error.empty()) {
        if (Model)
            Level = Model->Read(FL->xmltext, error, FL->filename);
        else
            error = "no level model is registered";
    }
    iProgress = 70;
    if (!error.empty()) {
        // A level read only as far as the error is no level: callers take the error path.
        Level.reset();
        Status = enumLoadStatus::Failed;
        ErrMessage = kUnreadable;
        Cause = "The level file " + FL->filename + " cannot be read: " + error;
        engine::Log::Error("LevelLoad {}: level file {} not read: {}", LevelCode, FL->filename,
                           error);
    } else if (Status != enumLoadStatus::Failed) {
        // An empty error means Model was there and gave a level, so both can be used unchecked.
        // With a MenuMaxScore of 5, a level of 8 trackers gets a minimum success score of 5, and
        // one of 3 trackers keeps its own.
        if (MenuMaxScore > 0 && Model->NumTracks(*Level) >= MenuMaxScore &&
            App::CSI->UseMenuMinSuccessScore)
            Model->SetMinSuccessScore(*Level, MenuMaxScore);
        Model->Process(*Level);
        Status = enumLoadStatus::Ready;
    }
    iProgress = 80;
    return Level;
}

void LevelLoad::RegisterLevelModel(std::shared_ptr<ILevelModel> model) {
    Model = std::move(model);
}

const std::shared_ptr<ILevelModel>& LevelLoad::RegisteredLevelModel() {
    return Model;
}
