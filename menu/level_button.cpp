/*
 * Runs one menu tile: it fills the tile from a menu entry, wires its tap and keeps its downloaded
 * mark up to date. The setup methods choose between the back, special, sub-menu and level forms,
 * and OnTap stores the entry in the click handler, with null standing for "back". A tap then
 * reaches LoadButtonLevel, which picks the action. The entry kept in thisMenuListItem is read
 * again when the video resolution changes, through a subscription that lasts until OnDestroy.
 */
#include "menu/level_button.h"

#include "core/menu_system/menu_item_type.h"
#include "core/menu_system/menu_system.h"
#include "core/records/user_audit.h"
#include "core/screen/screen_resolution_chged.h"
#include "core/sound/music_player.h"
#include "core/zrf/zrf_level_cache.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cctype>

namespace {

// Switches the whole object, not just the component, and ignores null, so a template may leave a
// view out.
void Show(engine::Component* c, bool show) {
    if (c)
        c->object()->SetActive(show);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// The subscription is keyed by this pointer, so it has to go before the object does.
void LevelButton::OnDestroy() {
    if (subscribed_)
        ScreenResolutionChged::RemoveVRCEvent(this);
    subscribed_ = false;
}

float LevelButton::FillAmount(int Score, int MaxScore) {
    if (MaxScore <= 0)
        return 0;
    // The fill drops in one step at the end: with 10 to find, a score of 0 gives 1, 5 gives 0.75,
    // 9 gives 0.55 and 10 gives 0.
    if (Score >= MaxScore)
        return 0;
    return 1.f - 0.5f * static_cast<float>(Score) / static_cast<float>(MaxScore);
}

void LevelButton::OnTap(std::shared_ptr<MenuListItem> MLi) {
    auto* button = object()->GetComponent<engine::ui::Button>();
    if (!button)
        return;
    // Clearing first keeps a button that is set up again from running its old action as well.
    button->onClick.Clear();
    engine::Ref<LevelButton> self(this);
    // The handler shares ownership of the entry, so the entry lives as long as the handler, while
    // the button itself is looked up through the Ref at each tap.
    button->onClick.Add([self, MLi = std::move(MLi)] {
        if (auto* b = self.get())
            b->LoadButtonLevel(MLi);
    });
}

void LevelButton::SetupLevelButton(std::shared_ptr<MenuListItem> MLi, int Score, int MaxScore,
                                   int /*BonusScore*/, engine::Object* canvasparent,
                                   const BaseColorRange& bcr, bool IsBackButton,
                                   bool /*InitialScreenIcon*/) {
    const std::string scoreText = std::to_string(Score) + "/" + std::to_string(MaxScore);
    if (canvasparent)
        object()->SetParent(canvasparent);
    object()->SetActive(true);
    OnTap(IsBackButton ? nullptr : MLi);
    // A missing entry is treated as a back button too; its tap already carries null from the line
    // above.
    if (!MLi || IsBackButton) {
        if (auto* l = SceneDesciption.get())
            l->text = "BACK";
        Show(LevelBackSprite.get(), true);
        Show(LevelIconSprite.get(), false);
        return;
    }
    thisMenuListItem = MLi;
    if (MLi->IsSpecial) {
        if (auto* l = SceneDesciption.get())
            l->text = MLi->title;
        Show(LevelIconSprite.get(), true);
        // Only the picture is switched off here; the icon's object stays active.
        if (auto* icon = LevelIconSprite.get())
            icon->SetEnabled(false);
        Show(LevelScore.get(), false);
        Show(SubMenuSprite.get(), true);
        SetupDownLoadedImage(*MLi);
        return;
    }
    std::string title = MLi->title;
    if (MLi->IsSubDirectory()) {
        // A sub-menu's title carries the score as well, unless its name has no dash.
        title = LevelButtonText(scoreText, *MLi);
        Show(SubMenuSprite.get(), true);
    }
    if (auto* l = LevelScore.get())
        l->text = scoreText;
    if (auto* l = SceneDesciption.get())
        l->text = title;
    if (auto* bg = BackGroundSprite.get())
        bg->color = bcr.Light;
    if (auto* panel = TextPanel.get()) {
        engine::Color c = bcr.Norm;
        // The panel takes the difficulty's normal colour but its own opacity, so the background
        // shows through.
        c.a = TextPanelAlpha;
        panel->color = c;
    }
    SetupDownLoadedImage(*MLi);
    if (auto* fill = SuccessSprite.get()) {
        fill->fillAmount = FillAmount(Score, MaxScore);
        // A complete or empty level has no visible fill, so its colour is left as it was.
        if (fill->fillAmount > 0)
            fill->color = bcr.Norm;
    }
}

void LevelButton::SetupBackButton(engine::Object* canvasparent, engine::Vec2 V3pos) {
    if (canvasparent)
        object()->SetParent(canvasparent);
    if (auto* rect = engine::ui::RectOf(object()))
        rect->SetAnchoredPosition(V3pos);
    OnTap(nullptr);
    object()->SetActive(true);
    // Everything is hidden first and the back form's views are then shown again; the other way
    // round the caption and arrow would vanish.
    DisAbleSprites();
    if (auto* l = SceneDesciption.get()) {
        l->text = "BACK";
        Show(l, true);
    }
    Show(LevelBackSprite.get(), true);
    Show(LevelIconSprite.get(), false);
    Show(SubMenuSprite.get(), false);
}

void LevelButton::DisAbleSprites() {
    Show(LevelScore.get(), false);
    Show(SceneDesciption.get(), false);
    Show(LevelIconSprite.get(), false);
    Show(LevelBackSprite.get(), false);
}

// Builds the text from the name's part after the second dash. A name "A-12-Hard" with score "3/10"
// gives the difficulty text followed by "  (hard) 3/10". With a single dash the whole name is
// used, and with none the plain title is returned without the score.
std::string LevelButton::LevelButtonText(const std::string& LevelScoreText,
                                         const MenuListItem& go) {
    const std::string& name = go.name;
    const auto first = name.find('-');
    if (first == std::string::npos)
        return go.title;
    const auto second = name.find('-', first + 1);
    const std::string part = second == std::string::npos ? name : name.substr(second + 1);
    return go.DifficultyText() + "  (" + Lower(part) + ") " + LevelScoreText;
}

void LevelButton::LoadButtonLevel(const std::shared_ptr<MenuListItem>& MLi) {
    if (!MLi) {
        engine::Log::Info("LoadButtonLevel back");
        MusicPlayer::PlayGameMusic("MenuBackPress");
        if (App::MS)
            App::MS->ChangeToParent();
        return;
    }
    engine::Log::Info("LoadButtonLevel {}", MLi->LevelCode);
    MusicPlayer::PlayGameMusic("MenuPress");
    // Tested before the sub-directory case, so a special entry never opens a sub-menu.
    if (MLi->IsSpecial) {
        App::LoadMoszel("MOSZEL-PROMVID", enumMenuItemType::Moszel);
    } else if (MLi->IsSubDirectory()) {
        if (App::MS)
            App::MS->ChangeMenu(MLi->SubMenuCode);
    } else {
        UserActionLog::Add("0G", false);
        App::Instance().LoadLevel(MLi, true);
    }
}

void LevelButton::SetupDownLoadedImage(const MenuListItem& Mli) {
    if (!DownLoadedImage)
        return;
    if (!App::CSI->ShowLevelDownLoadedImage || Mli.IsSpecial) {
        Show(DownLoadedImage.get(), false);
        return;
    }
    SetDownLoadedImage(Mli);
    // Held once per button however often it is set up (adding again replaces the handler).
    engine::Ref<LevelButton> self(this);
    // AddVRCEvent stands on the left of the "or" so that it runs on each setup; a false result
    // then does not erase the record of an earlier subscription.
    subscribed_ = ScreenResolutionChged::AddVRCEvent(this,
                                                     [self] {
                                                         if (auto* b = self.get())
                                                             b->VideoResolutionChged();
                                                     }) ||
                  subscribed_;
}

void LevelButton::SetDownLoadedImage(const MenuListItem& Mli) {
    Show(DownLoadedImage.get(), ZRF::X::IsLevelVideoCached(Mli));
}

void LevelButton::VideoResolutionChged() {
    // A button that was only ever set up as "back" has no entry and ignores the event.
    if (thisMenuListItem)
        SetDownLoadedImage(*thisMenuListItem);
}

void LevelScrollButton::ScrollButtonPressed() {
    engine::Log::Info("ScrollButtonPressed");
    if (auto* grid = LevelScrollRect.get())
        grid->velocity = {0, 500};
}
