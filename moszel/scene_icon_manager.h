#pragma once
// The registry of scene icons: one shared entry per icon file, read from the download cache
// or downloaded once per run, whose picture goes to every image that waits for it. The
// carousel of built-in levels registers its items' icons here; the main menu's grid builders
// ask it to refresh the first screen's icon-download count in the connecting display.
//
// The registry lives for the whole run on its own object (made when first used) and its
// list is never emptied; its state is class-wide and main-thread only. Images are held as
// weak references, so an image of a scene that has gone is skipped, never touched.
#include "data/content/cg_basic.h"
#include "data/content/xml_functions.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/routine.h"
#include "engine/gfx/texture.h"
#include "engine/ui/image.h"

#include <memory>
#include <string>
#include <vector>

class MenuSceneDisplay;

class SceneIcon : public std::enable_shared_from_this<SceneIcon> {
  public:
    using ImageRef = engine::Ref<engine::ui::Image>;

    std::string SceneCode;
    // The cache file's full path, or the icon's web address.
    std::string SceneIconFileName;
    ImageRef ExtraImageIcon;
    std::shared_ptr<engine::Texture> wwwtexture;
    bool IsCached = false;
    std::vector<ImageRef> ListImages;
    enumLoadStatus Initialised = enumLoadStatus::NotStarted;

    // nSetSprite is the caller's wish to show the picture; the waiting list decides that.
    SceneIcon(std::string nSceneCode, std::string nSceneIconFileName, bool nSetSprite,
              ImageRef nImageIcon, bool bIsCached);

    void AddImageToList(ImageRef im) { ListImages.push_back(std::move(im)); }
    // Loads the picture (or takes the one loaded) and hands it to the waiting images and then
    // to oExtraImageIcon; a failed load disables the waiting images. Start it with the entry
    // as the routine's keep-alive (SceneIconManager::StartLoad does).
    engine::Routine StartDownloadEnum(ImageRef oExtraImageIcon, bool InitialScreenIcon);
    // Shows the loaded picture in the image (its placeholder's part of it stays the part
    // shown) and activates the image's object.
    void SetSpriteToIcon(engine::ui::Image* IconImage) const;

  private:
    struct Loaded {
        std::shared_ptr<engine::Texture> texture;
        std::string error;
    };
    engine::Routine Download(Loaded& out, bool InitialScreenIcon);
    engine::Routine ReadLocal(Loaded& out);
    void Serve();
};

class SceneIconManager : public engine::Behaviour {
  public:
    static inline bool AllFilesLoaded = engine::ClassWide(AllFilesLoaded, true);
    static inline std::vector<std::shared_ptr<SceneIcon>> SceneIconslst =
        engine::ClassWide(SceneIconslst);
    static inline engine::Ref<SceneIconManager> instance = engine::ClassWide(instance);
    // Web icon downloads running, and those of them that belong to the first screen.
    static inline int DownloadingCount = engine::ClassWide(DownloadingCount, 0);
    static inline int InitialDownloadingCount = engine::ClassWide(InitialDownloadingCount, 0);
    static inline int lastDownloadingCount = engine::ClassWide(lastDownloadingCount, 0);
    // The main menu's screen controller; looked up again once its scene has gone.
    static inline engine::Ref<MenuSceneDisplay> SD = engine::ClassWide(SD);
    static inline engine::Ref<XMLFunctions> xmlf = engine::ClassWide(xmlf);

    // The registry, made on an object "SceneIconManager" that survives scene loads when
    // there is none.
    static SceneIconManager& Instance();

    void Awake() override;
    void Start() override;

    // The entry for the code (registered under it when new; the image waits for its
    // picture), whose loading routine the caller starts. The web folder is that of
    // OverRideSceneCode, or of the code itself when it is "".
    static std::shared_ptr<SceneIcon> GetSetSceneIcon(const std::string& SceneCode,
                                                      engine::ui::Image* ImageIcon,
                                                      const std::string& OverRideSceneCode);
    // Starts the entry's loading routine on the registry, so it outlives the caller's scene.
    static void StartLoad(const std::shared_ptr<SceneIcon>& icon,
                          engine::ui::Image* oExtraImageIcon, bool InitialScreenIcon);
    // The entry registered under exactly this code, or none.
    static std::shared_ptr<SceneIcon> FindSceneCode(const std::string& SceneCode);
    // The entry whose file is this file name (the whole path, or its last part), or none.
    static std::shared_ptr<SceneIcon> FindFileLoad(const std::string& filename);
    static int ReadyFilesCount();
    static void CheckFiles();
    static void ResetManager() { AllFilesLoaded = true; }
    // Shows "Downloads: " and the first screen's running downloads in the main menu's
    // connecting display while there are any, and once more when the count changed.
    static void SetConnectDownloadText();
};
