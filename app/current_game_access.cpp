/*
 * Answers questions about the current game by reading App::CG afresh on each call and keeping
 * nothing itself, so one object stays valid while games come and go. Without a game the answers
 * are neutral (false, 0, empty or null) and the commands do nothing; FastFade alone answers true.
 * Questions about the level also need the game's LL, and those about the video its VF, with the
 * same neutral answers when these are null.
 */
#include "app/current_game_access.h"

#include "core/app/app.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/current_game.h"
#include "play/level_obj.h"

namespace zarvo {
namespace {

class CurrentGameAccess : public ICurrentGameAccess {
  public:
    bool HasGame() const override { return static_cast<bool>(App::CG); }
    // Both this and IsFailed are false without a game or in any other status, so "not failed" does
    // not mean ready.
    bool IsReady() const override {
        return App::CG && App::CG->GetStatus() == enumLoadStatus::Ready;
    }
    bool IsFailed() const override {
        return App::CG && App::CG->GetStatus() == enumLoadStatus::Failed;
    }
    int Progress() const override { return App::CG ? App::CG->Progress() : 0; }
    std::string ErrorMessage() const override {
        return App::CG ? App::CG->GetErrorMessage() : std::string();
    }
    std::shared_ptr<levelobj> Level() const override {
        return App::CG && App::CG->LL ? App::CG->LL->GetLevel() : nullptr;
    }
    std::string LevelErrorMessage() const override {
        return App::CG && App::CG->LL ? App::CG->LL->FailureCause() : std::string();
    }
    bool DownLoadVidFiles() const override { return App::CG && App::CG->DownLoadVidFiles; }
    bool TestVidStream() const override { return App::CG && App::CG->TestVidStream; }
    void SetTestVidStream(bool testing) override {
        if (App::CG)
            App::CG->TestVidStream = testing;
    }
    // The test is inverted compared with its neighbours: no game gives true.
    bool FastFade() const override { return !App::CG || App::CG->FastFade(); }
    bool VideoFileReady() const override {
        return App::CG && App::CG->VF && App::CG->VF->GetStatus() == enumLoadStatus::Ready;
    }
    bool VideoIsWebSource() const override {
        return App::CG && App::CG->VF && ZRF::X::IsWebSource(App::CG->VF->PlayFileName);
    }
    std::string PlayFileName() const override {
        return App::CG && App::CG->VF ? App::CG->VF->PlayFileName : std::string();
    }
    std::string VidFileName() const override {
        return App::CG && App::CG->VF ? App::CG->VF->VidFileName() : std::string();
    }
    bool VideoIsBundle() const override {
        const auto& cg = App::CG;
        // App::CSI is read last, only once a game with a video has both download flags set, so it
        // need not exist before that.
        return cg && cg->VF && cg->DownLoadVidFiles && cg->VF->DownLoadAssetFiles &&
               !App::CSI->OverrideWithDownLoadVidFile;
    }
    int Moviequality() const override { return App::CG ? App::CG->Moviequality : 0; }
    std::string LevelCode() const override { return App::CG ? App::CG->LevelCode : std::string(); }
    int HintsVersionNo() const override { return App::CG ? App::CG->HintsVersionNo : 0; }
    // Returned by value: changing the result does not change the game's settings.
    PlaySettings PS() const override { return App::CG ? App::CG->PS : PlaySettings(); }
    void Reset() override {
        if (App::CG)
            App::CG->Reset();
    }
    void StartDownloads(engine::Behaviour& owner) override {
        // The local copy still names this game if App::CG is replaced while the downloads are
        // being started.
        if (auto cg = App::CG)
            cg->StartDownloads(owner);
    }
    void CancelDownload() override {
        if (App::CG)
            App::CG->CancelDownload();
    }
};

}  // namespace

std::shared_ptr<ICurrentGameAccess> MakeCurrentGameAccess() {
    return std::make_shared<CurrentGameAccess>();
}

}  // namespace zarvo
