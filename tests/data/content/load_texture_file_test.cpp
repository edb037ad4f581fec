/*
 * Downloads pictures from a store served out of a local folder and checks what LoadTextureFile
 * does with the object it sits on. The fixture gives the image a placeholder texture and a partial
 * uvRect before it adds the loader, then runs one frame. Each test starts a download and runs
 * frames until DownloadFinished: a good picture replaces the placeholder, while a failed or
 * abandoned load keeps it and leaves the object off.
 */
#include "data/content/load_texture_file.h"

#include "content_test_env.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/ui/image.h"

namespace {

using namespace content_test;

class LoadTextureFileTest : public ContentTest {
  protected:
    std::unique_ptr<engine::testing::LocalWebStore> store;
    engine::Object* icon = engine::Object::Create("icon");
    // Built from icon, so it has to stay declared after it: members are initialised in declaration
    // order.
    engine::ui::Image* image = icon->AddComponent<engine::ui::Image>();
    LoadTextureFile* loader = nullptr;
    std::shared_ptr<engine::Texture> placeholder = engine::Texture::Create(2, 2);

    LoadTextureFileTest() {
        const fs::path root = h.dataDir() / "store";
        fs::create_directories(root);
        fs::copy_file(fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "hint_test.png", root / "icon.png");
        WriteAll(root / "not-a-picture.png", "text");
        store = std::make_unique<engine::testing::LocalWebStore>(root);
        image->texture = placeholder;
        image->uvRect = {0.25f, 0, 0.5f, 1};
        loader = icon->AddComponent<LoadTextureFile>();
        h.RunFrames(1);
    }
    ~LoadTextureFileTest() override { store->ResetSwitches(); }
    // Waits for the download itself.
    bool Finished() {
        return h.RunUntilWorkDone([&] { return loader->DownloadFinished; });
    }
};

TEST_F(LoadTextureFileTest, TheDownloadedPictureReplacesTheImagesOwn) {
    ASSERT_TRUE(loader->ImageSprite);
    EXPECT_EQ(loader->ImageSprite->texture, placeholder);
    // Switched off first, so the check after the call shows that starting a download turns the
    // object on by itself.
    icon->SetActive(false);
    loader->StartIconDownload(store->Url("icon.png"));
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(loader->TextureFileName, store->Url("icon.png"));
    EXPECT_FALSE(loader->DownloadFinished);
    ASSERT_TRUE(Finished());
    EXPECT_TRUE(icon->activeSelf());
    ASSERT_TRUE(image->texture);
    EXPECT_EQ(image->texture->width(), 64);
    EXPECT_EQ(image->texture->height(), 64);
    EXPECT_FLOAT_EQ(image->uvRect.x, 0.25f) << "the part shown stays";
    EXPECT_FALSE(loader->ImageSprite);
}

TEST_F(LoadTextureFileTest, AFailedOrAbandonedLoadLeavesTheObjectOff) {
    struct Case {
        const char* what;
        std::string path;
        bool hang;
    };
    const Case cases[] = {
        {"not found", "missing.png", false},
        {"not a picture", "not-a-picture.png", false},
        {"switched off while loading", "icon.png", true},
    };
    // One loader serves all three cases. Each start sets DownloadFinished back to false, so the
    // wait cannot pass on the result of the case before.
    for (const auto& c : cases) {
        store->SetHang(c.hang);
        loader->StartIconDownload(store->Url(c.path));
        if (c.hang) {
            h.RunFrames(5);
            icon->SetActive(false);
            // The request never ends by itself: the loader's next poll gives it up.
            ASSERT_TRUE(h.RunUntil([&] { return loader->DownloadFinished; }, 5)) << c.what;
        }
        ASSERT_TRUE(Finished()) << c.what;
        EXPECT_FALSE(icon->activeSelf()) << c.what;
        EXPECT_EQ(image->texture, placeholder) << c.what;
        store->SetHang(false);
    }
}

}  // namespace
