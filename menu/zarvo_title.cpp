/*
 * Animates the title banner and keeps one instance of it alive. The first instance stays in the
 * static instance reference; a later one marks itself as a duplicate and destroys itself. Text
 * swaps go through LetterRoutine, which hides the letters, changes the characters and shows them
 * again, while size changes run as tweens on the panel. The static ShowingZarvo flag links the
 * two: it picks the next text and tells a waiting LetterRoutine whether the score still has to be
 * swapped back.
 */
#include "menu/zarvo_title.h"

#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "core/player/level_states.h"
#include "core/screen/kw_screen_orientation.h"
#include "engine/core/class_state.h"
#include "engine/ui/tween_targets.h"

#include <string>

namespace {

constexpr double kLetterHideStep = 0.15;
constexpr double kLettersHiddenPause = 0.25;
constexpr double kLetterShowStep = 0.1;
constexpr double kScoreShowSeconds = 5;

bool Portrait() {
    return KWScreenOrientationManager::CurrentScreenOrientation == KWScreenOrientation::Portrait;
}

}  // namespace

namespace {
// Runs at static initialisation, so the reset is registered before a banner has been made.
const bool registered = engine::ClassState::Register(&ZarvoTitle::ResetClassState);
}  // namespace

void ZarvoTitle::ResetClassState() {
    instance.reset();
    ShowingZarvo = true;
}

void ZarvoTitle::Awake() {
    if (instance && instance.get() != this) {
        // Start and OnDestroy test this flag, so a duplicate neither lays out its panel nor clears
        // the kept banner's instance.
        duplicate_ = true;
        engine::Destroy(object());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(object());
}

void ZarvoTitle::OnDestroy() {
    if (!duplicate_ && (instance.get() == this || !instance))
        instance.reset();
}

void ZarvoTitle::Start() {
    if (duplicate_)
        return;
    // The panel gets its large scale but stays hidden until ShowTitle. In portrait it starts at
    // -100, otherwise at 0.
    SetTopOffset(Portrait() ? PortLargeTopPos : PortSmallTopPos);
    if (auto* panel = TitlePanelGO.get())
        panel->object()->transform.localScale = InitScale();
    if (auto* view = TitlePanelUIE.get())
        view->InstantHide();
}

engine::Vec3 ZarvoTitle::InitScale() const {
    return Portrait() ? InitScalePort : InitScaleLand;
}

engine::Vec3 ZarvoTitle::InitScaleSmall() const {
    return Portrait() ? InitScaleSmallPort : InitScaleSmallLand;
}

float ZarvoTitle::TopOffset() const {
    auto* panel = TitlePanelGO.get();
    return panel ? panel->anchoredPosition().y : 0;
}

void ZarvoTitle::SetTopOffset(float top) {
    if (auto* panel = TitlePanelGO.get())
        panel->SetAnchoredPosition({panel->anchoredPosition().x, top});
}

// Each built-in text has five characters, one for each letter slot, and so does the fallback.
std::string ZarvoTitle::TitleText() const {
    switch (KWSetup::CurrentKWGame) {
        case KWGames::Zarvo:
            return ZarvoText1;
        case KWGames::Moszel:
            return "MOSZL";
        case KWGames::VARuredi:
            return "KWBUD";
        case KWGames::Unknown:
            break;
    }
    return "Ooops";
}

// 42 becomes "0000042" and its last five characters are "00042". A score above 99999 loses its
// leading digits: 123456 gives "23456".
std::string ZarvoTitle::ScoreText(int score) {
    const std::string text = "00000" + std::to_string(score);
    return text.substr(text.size() - 5);
}

void ZarvoTitle::ShowTitle() {
    if (auto* man = TitleMan.get())
        man->SetCharacters(TitleText());
    if (auto* view = TitlePanelUIE.get()) {
        // DisableTitle switches the object off, so it has to be active again before Show.
        view->object()->SetActive(true);
        view->Show();
    }
}

void ZarvoTitle::HideTitle() {
    Score = -1;
    if (auto* view = TitlePanelUIE.get())
        view->Hide();
}

void ZarvoTitle::DisableTitle() {
    if (auto* view = TitlePanelUIE.get())
        view->object()->SetActive(false);
}

void ZarvoTitle::SetToLarge() {
    // If the score is up, the title text is brought back before the banner grows.
    if (!ShowingZarvo)
        SwitchTitle();
    if (auto* panel = TitlePanelGO.get()) {
        // Setting the small scale first gives the tween a fixed starting size, whatever the
        // panel's scale was.
        panel->object()->transform.localScale = InitScaleSmall();
        engine::ui::tween::Scale(panel->object(), InitScale(), ScaleDuration).SetEase(ZoomOut);
    }
    // In landscape the panel keeps its height on the screen; SetToSmall moves it to the top in
    // both orientations.
    if (Portrait())
        MoveTopPos(PortLargeTopPos);
}

void ZarvoTitle::SetToSmall() {
    if (auto* panel = TitlePanelGO.get()) {
        panel->object()->transform.localScale = InitScale();
        engine::ui::tween::Scale(panel->object(), InitScaleSmall(), ScaleDuration).SetEase(ZoomIn);
    }
    MoveTopPos(PortSmallTopPos);
}

void ZarvoTitle::MoveTopPos(float top) {
    auto* panel = TitlePanelGO.get();
    if (!panel || TopOffset() == top)
        return;
    engine::ui::tween::AnchorPosY(panel, top, ScaleDuration).SetEase(ZoomOut);
}

void ZarvoTitle::SwitchTitle() {
    // Without stored level scores the banner shows "00000".
    Score = App::UserLevelScores ? App::UserLevelScores->CalcScore() : 0;
    // The text is chosen from the old flag value, so this has to come before the flip.
    std::string text = ShowingZarvo ? ScoreText(Score) : TitleText();
    ShowingZarvo = !ShowingZarvo;
    StartRoutine(LetterRoutine(std::move(text)));
}

void ZarvoTitle::SwitchToZarvo() {
    ShowingZarvo = true;
    StartRoutine(LetterRoutine(TitleText()));
}

void ZarvoTitle::SwitchToOther(const std::string& Title) {
    // With the flag set, LetterRoutine ends after showing the text, so the other title stays until
    // the next switch.
    ShowingZarvo = true;
    StartRoutine(LetterRoutine(Title));
}

void ZarvoTitle::HideLetters(bool /*InstLetters*/, bool InstSurround) {
    // A restart still waiting would set the animation going behind the open panel.
    if (!titleAnimRestart_.done())
        StopRoutine(titleAnimRestart_);
    if (auto* anim = TitleAnim.get())
        anim->Stop();
    for (auto& s : Surround)
        if (auto* view = s.get())
            InstSurround ? view->InstantHide() : view->Hide();
}

void ZarvoTitle::ShowLetters(bool /*InstLetters*/, bool InstSurround) {
    if (auto* man = TitleMan.get())
        man->SetCharacters(TitleText());
    for (auto& s : Surround)
        if (auto* view = s.get()) {
            view->object()->SetActive(true);
            InstSurround ? view->InstantShow() : view->Show();
        }
    // After two quick calls only the later restart survives, so the animation plays one second
    // after the last one.
    if (!titleAnimRestart_.done())
        StopRoutine(titleAnimRestart_);
    titleAnimRestart_ = StartRoutine(RestartTitleAnim());
}

engine::Routine ZarvoTitle::RestartTitleAnim() {
    co_await engine::Seconds(kTitleAnimRestart);
    if (auto* anim = TitleAnim.get())
        anim->Play();
}

// The text is taken by value because the routine outlives the call that started it. Five letters
// at 0.15 s and the 0.25 s pause put the character change one second after the start; showing the
// letters takes another 0.5 s.
engine::Routine ZarvoTitle::LetterRoutine(std::string text) {
    for (auto& l : Letter) {
        if (auto* view = l.get())
            view->Hide();
        co_await engine::Seconds(kLetterHideStep);
    }
    co_await engine::Seconds(kLettersHiddenPause);
    if (auto* man = TitleMan.get())
        man->SetCharacters(text);
    for (auto& l : Letter) {
        if (auto* view = l.get()) {
            view->object()->SetActive(true);
            view->Show();
        }
        co_await engine::Seconds(kLetterShowStep);
    }
    if (ShowingZarvo)
        co_return;
    co_await engine::Seconds(kScoreShowSeconds);
    // The flag is tested again because SetToLarge or SwitchToZarvo may have restored the title
    // during the five seconds; switching then would bring the score back.
    if (!ShowingZarvo)
        SwitchTitle();
}
