/*
 * Keeps one entry per scene code and brings its picture from disk or the web to the images that
 * asked for it. GetSetSceneIcon finds or registers the entry and queues the image, but loads
 * nothing; StartLoad then runs the entry's routine on the registry. That routine fetches the
 * bytes, decodes them into the entry's texture and serves the queue, which is emptied whether the
 * load worked or not. Once an entry is Ready, later images get the picture at once. Around the web
 * downloads the routine also keeps the class-wide counts from which the connecting text is made.
 */
#include "moszel/scene_icon_manager.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/records/error_log.h"
#include "core/settings/current_settings.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/async_file_functions.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/gfx/image_decode.h"
#include "engine/net/web_request.h"
#include "menu/icon_source.h"
#include "menu/menu_scene_display.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr double kPollSeconds = 0.1;

// The name must match the whole path or follow a slash: cat.png matches icons/cat.png but not
// icons/bobcat.png. An empty name, which every path ends with, matches nothing.
bool SameFile(const std::string& path, const std::string& name) {
    return !name.empty() && (path == name || (path.size() > name.size() && path.ends_with(name) &&
                                              path[path.size() - name.size() - 1] == '/'));
}

}  // namespace

// The waiting list starts with one element even when the image is null; serving skips null ones.
SceneIcon::SceneIcon(std::string nSceneCode, std::string nSceneIconFileName, bool /*nSetSprite*/,
                     ImageRef nImageIcon, bool bIsCached)
    : SceneCode(std::move(nSceneCode)),
      SceneIconFileName(std::move(nSceneIconFileName)),
      IsCached(bIsCached),
      ListImages{std::move(nImageIcon)} {}

engine::Routine SceneIcon::StartDownloadEnum(ImageRef oExtraImageIcon, bool InitialScreenIcon) {
    ExtraImageIcon = std::move(oExtraImageIcon);
    // A picture already loaded is not fetched again, while an entry that failed before gets a new
    // try.
    if (wwwtexture) {
        Initialised = enumLoadStatus::Ready;
    } else {
        // The awaited routines write their result here by reference; it lives in this routine's
        // frame until they end.
        Loaded got;
        if (ZRF::X::IsWebSource(SceneIconFileName))
            co_await Download(got, InitialScreenIcon);
        else
            co_await ReadLocal(got);
        if (got.texture) {
            wwwtexture = std::move(got.texture);
            Initialised = enumLoadStatus::Ready;
        } else if (wwwtexture) {
            // A second request for the same file ended after the first had brought the
            // picture: the picture stays.
            Initialised = enumLoadStatus::Ready;
        } else {
            Initialised = enumLoadStatus::Failed;
            engine::Log::Info("load icon file error ------{} ----{}", SceneIconFileName, got.error);
        }
    }
    Serve();
}

engine::Routine SceneIcon::Download(Loaded& out, bool InitialScreenIcon) {
    auto www = engine::WebRequest::Get(engine::EscapeSpaces(SceneIconFileName));
    www->Start();
    Initialised = enumLoadStatus::Loading;
    // A first-screen icon is counted at once; any other waits one poll first. The timeout below is
    // measured from after that wait.
    if (InitialScreenIcon)
        ++SceneIconManager::InitialDownloadingCount;
    else
        co_await engine::Seconds(kPollSeconds);
    ++SceneIconManager::DownloadingCount;
    const double timeout = App::CSI->VidDownloadTimeOut;
    const double start = engine::Time::realtimeSinceStartup();
    auto elapsed = [start] { return engine::Time::realtimeSinceStartup() - start; };
    while (!www->IsDone() && elapsed() < timeout)
        co_await engine::Seconds(kPollSeconds);
    // Both counts drop before the result is looked at, so success, error and timeout all leave
    // them balanced.
    --SceneIconManager::DownloadingCount;
    if (InitialScreenIcon)
        --SceneIconManager::InitialDownloadingCount;

    // The test is whether the request is done, not the time passed, so one that finishes during
    // the last poll still counts. A body that can't be decoded also ends here, with the decoder's
    // message in the error, and is not written to the error log below.
    if (www->IsDone() && www->Error().empty()) {
        out.texture = engine::DecodeImage(www->Body(), &out.error);
        co_return;
    }
    if (!www->IsDone()) {
        www->Abort();
        out.error = "Icon Load TimeOut";
    } else {
        out.error = www->Error();
    }
    ErrorLog("Icon Download", "Icon", App::GameLogKey, out.error, App::CSI->SaveIconLoadErrorLog);
}

engine::Routine SceneIcon::ReadLocal(Loaded& out) {
    std::error_code ec;
    // An empty name fails before the disk is asked. With the error_code, a path that can't be
    // examined counts as not found instead of throwing.
    if (SceneIconFileName.empty() || !std::filesystem::is_regular_file(SceneIconFileName, ec)) {
        out.error = "Local icon File not found";
        co_return;
    }
    Initialised = enumLoadStatus::Loading;
    AsyncFileFunctions::AsyncFileLoad loader;
    co_await loader.GetFileAsync(SceneIconFileName);
    // A file of zero length ends here too, as it can't be told from a failed read.
    if (loader.Result.empty()) {
        out.error = "the file could not be read";
        co_return;
    }
    out.texture = engine::DecodeImage(loader.Result, &out.error);
}

void SceneIcon::Serve() {
    if (ListImages.empty())
        return;
    if (wwwtexture) {
        for (const ImageRef& image : ListImages)
            SetSpriteToIcon(image.get());
        SetSpriteToIcon(ExtraImageIcon.get());
    } else {
        // Only the image component is switched off on failure; its object stays as it was.
        for (const ImageRef& image : ListImages)
            if (engine::ui::Image* i = image.get())
                i->SetEnabled(false);
    }
    // Each queued image is served once; one that asks after a failure waits in the list for the
    // next load.
    ListImages.clear();
}

// Without a loaded picture the image is still enabled and shown, with the texture it already has.
void SceneIcon::SetSpriteToIcon(engine::ui::Image* IconImage) const {
    if (!IconImage)
        return;
    // The placeholder's part of its picture (uvRect) stays the part shown.
    if (wwwtexture)
        IconImage->texture = wwwtexture;
    IconImage->SetEnabled(true);
    IconImage->object()->SetActive(true);
}

SceneIconManager& SceneIconManager::Instance() {
    if (SceneIconManager* registry = instance.get())
        return *registry;
    engine::Object* holder = engine::Object::Create("SceneIconManager");
    return *holder->AddComponent<SceneIconManager>();
}

void SceneIconManager::Awake() {
    if (instance && instance.get() != this) {
        // The first registry stays. Only the extra component is destroyed, not the object it sits
        // on.
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(object());
    SD = engine::FindFirst<MenuSceneDisplay>();
}

void SceneIconManager::Start() {
    engine::Log::Info("SceneIconManager Start");
}

std::shared_ptr<SceneIcon> SceneIconManager::GetSetSceneIcon(const std::string& SceneCode,
                                                             engine::ui::Image* ImageIcon,
                                                             const std::string& OverRideSceneCode) {
    // Entries are looked up by SceneCode alone, so the OverRideSceneCode of the call that
    // registers an entry settles its address; a later call with another one gets the same entry.
    if (auto found = FindSceneCode(SceneCode)) {
        if (found->Initialised == enumLoadStatus::Ready)
            found->SetSpriteToIcon(ImageIcon);
        else
            found->AddImageToList(ImageIcon);
        return found;
    }
    const std::string name = icons::CacheName(SceneCode);
    std::string file;
    bool cached = false;
    // Codes become file names and addresses: any other than a plain name gets no file and
    // fails to load.
    if (!icons::IsSafeIconCode(SceneCode)) {
        engine::Log::Warning("scene icon '{}' is not a plain name; not loaded", SceneCode);
    } else if (VidDownLoadManager::VideoCached(name, 0, false)) {
        file = VidDownLoadManager::GetFullName(name);
        cached = true;
    } else if (App::MS) {
        const std::string folder =
            App::MS->ReturnWebScenePath(OverRideSceneCode.empty() ? SceneCode : OverRideSceneCode);
        // The two are joined as they are, so the folder has to end with its own separator.
        if (!folder.empty())
            file = folder + name;
    }
    auto icon = std::make_shared<SceneIcon>(SceneCode, file, true, ImageIcon, cached);
    SceneIconslst.push_back(icon);
    return icon;
}

void SceneIconManager::StartLoad(const std::shared_ptr<SceneIcon>& icon,
                                 engine::ui::Image* oExtraImageIcon, bool InitialScreenIcon) {
    // The routine is a member of the entry and uses it after each wait, so the shared pointer goes
    // along to keep the entry alive. A null icon starts nothing.
    if (icon)
        Instance().StartRoutine(icon->StartDownloadEnum(oExtraImageIcon, InitialScreenIcon), icon);
}

std::shared_ptr<SceneIcon> SceneIconManager::FindSceneCode(const std::string& SceneCode) {
    for (const auto& icon : SceneIconslst)
        if (icon->SceneCode == SceneCode)
            return icon;
    return nullptr;
}

std::shared_ptr<SceneIcon> SceneIconManager::FindFileLoad(const std::string& filename) {
    for (const auto& icon : SceneIconslst)
        if (SameFile(icon->SceneIconFileName, filename))
            return icon;
    return nullptr;
}

int SceneIconManager::ReadyFilesCount() {
    int n = 0;
    for (const auto& icon : SceneIconslst)
        n += icon->Initialised == enumLoadStatus::Ready ? 1 : 0;
    return n;
}

void SceneIconManager::CheckFiles() {
    // Only Ready entries count, so one failed or waiting entry keeps this false: 2 ready of 3
    // gives false. An empty list gives true, as 0 equals 0.
    AllFilesLoaded = ReadyFilesCount() == static_cast<int>(SceneIconslst.size());
}

void SceneIconManager::SetConnectDownloadText() {
    const int n = InitialDownloadingCount;
    // For counts of 2, 1, 0, 0 on successive calls, the text is set to 2, 1 and 0, and the last
    // call returns here. The one update at zero replaces the old number.
    if (n <= 0 && n == lastDownloadingCount)
        return;
    if (!SD)
        SD = engine::FindFirst<MenuSceneDisplay>();
    if (MenuSceneDisplay* sd = SD.get())
        sd->SetConnectingText("Downloads: " + std::to_string(n));
    lastDownloadingCount = n;
}
