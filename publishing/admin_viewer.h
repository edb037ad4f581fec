#pragma once
// The scene viewer of the admin screen: the scenes of a merged menu system in a list that
// can be narrowed to scenes without a portrait level or without hints, a panel with the
// chosen scene's titles and levels, two panels with its hint files, and buttons that open
// its working documents in the makers' text editor.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/list_view.h"
#include "play/scenes_hints_list.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AdminScreen;
struct MenuSystem;

class AdminViewer : public engine::Behaviour {
  public:
    struct SceneDetails {
        std::string code;
        std::string desc;
        std::string title;
        bool Dev = false;
        bool Port = false;
        bool Hints = false;
        std::string Levels;
    };

    engine::Ref<AdminScreen> ADS;
    engine::Ref<engine::ui::Label> SceneInfo;
    engine::Ref<engine::ui::Label> HintOrderInfo;
    engine::Ref<engine::ui::Label> HintDetailInfo;
    engine::Ref<engine::ui::ListView> LVSelection;
    // The image panel (hidden until a picture is asked for) and the picture inside it.
    engine::Ref<engine::ui::Image> UIEImage;
    engine::Ref<engine::ui::Image> DLGRawImg;
    std::shared_ptr<MenuSystem> MS;
    ScenesHintsList SHL;
    std::vector<std::string> Scenelist;
    std::map<std::string, SceneDetails> SDDict;
    std::string CurrSceneCode;
    // The makers' text editor, started with the document's path as its one argument.
    std::string TextEditor = "xdg-open";

    void Start() override;

    void LoadMenuSystem();
    void ShowAllScenes();
    void ShowNOPortrait();
    void ShowNOHints();
    void GetList(bool NoPOrt, bool NoHints);
    void LoadListView(const std::vector<std::string>& LS);
    void ListViewSelectionChanged();
    void SetHintstext();
    static std::string GetHintstext(const std::string& Filename);

    std::string HintsDoc() const;
    std::string HintsDetailDoc() const;
    std::string AEScenesDoc() const;
    std::string AELevelsDoc() const;
    // Opens the document in the text editor (no shell); false when it could not start.
    bool ShowDoc(const std::string& file);
    void ShowHintsDoc();
    void ShowHintsDetailDoc();
    void ShowAEScenesDoc();
    void ShowAELevelsDoc();
    // The scene's overview pictures from the render tree.
    void ShowAllHints();
    void ShowAllDifferences();
    // Shows the panel and reads the picture; one that does not read leaves the old one.
    void ShowImage(const std::string& filename);
    // Closes the picture's panel (a tap on it, or its close control).
    void HideImage();

  private:
    std::string SceneDoc(const std::string& ending) const;
};
