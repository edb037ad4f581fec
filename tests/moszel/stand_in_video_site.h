#pragma once
// A stand-in for the video site on 127.0.0.1: the local web store serves its watch page (the
// fixture clip itself, which yt-dlp's generic extractor takes as a direct link) and its
// thumbnails, and the settings' link forms name it: watch and embed links on its host, and
// short links on "localhost" with its port, as the real site has a short host of its own.
#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/net/testing/local_web_store.h"

#include <filesystem>
#include <memory>
#include <string>

namespace moszel_test {

class StandInVideoSite {
  public:
    // Serves `root` (made here) with a watch page and the thumbnail of video `id`.
    StandInVideoSite(const std::filesystem::path& root, const std::string& id) {
        namespace fs = std::filesystem;
        const fs::path fixtures(ZARVO_GENERATED_FIXTURES_DIR);
        fs::create_directories(root / "vi" / id);
        fs::copy_file(fixtures / "clip_320x180_25fps_4s.mp4", root / "watch",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(fixtures / "hint_test.png", root / "vi" / id / "0.jpg",
                      fs::copy_options::overwrite_existing);
        store = std::make_unique<engine::testing::LocalWebStore>(root);
        host = "127.0.0.1:" + std::to_string(store->Port());
        shortHost = "localhost:" + std::to_string(store->Port());
        MZVideoSiteLinks& links = App::CSI->MZVideoSite;
        links.WatchHosts = {host};
        links.LinkForms = {"{host}/watch?v={id}", "{host}/embed/{id}", shortHost + "/{id}"};
        links.WatchLink = "http://" + host + "/watch?v={id}";
        links.ThumbnailLink = "http://" + host + "/vi/{id}/0.jpg";
    }

    std::unique_ptr<engine::testing::LocalWebStore> store;
    std::string host, shortHost;
};

}  // namespace moszel_test
