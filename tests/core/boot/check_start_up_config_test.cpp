/*
 * Checks how the size of a marker file, hello.txt in the content store, picks the login for a
 * first start. The check requests the marker and ends with a number: the length in bytes, or a
 * negative value for no length, no answer in time or a failure. SetStartUpOPtion maps such a
 * number to two fields of App::CSI. The fixture serves the marker from a local web store, and the
 * tests vary its size, status and address.
 */
#include "core/boot/check_start_up_config.h"

#include "core/app/app.h"
#include "core/settings/content_store_address.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/net/testing/local_web_store.h"
#include "tests/core/boot/overlay_test_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace {

using overlay_test::AwaitTransfer;
using overlay_test::SpinUntil;
using overlay_test::WriteFile;

class CheckStartUpConfigTest : public overlay_test::OverlayTest {
  protected:
    CheckStartUpConfigTest() : store(h.dataDir() / "store") {
        // This static decides whether the check runs, and one test turns it off, so it is set both
        // here and in the destructor.
        CheckStartUpConfig::RunTest = true;
        ContentStoreAddress::ContentRoot = store.Url("");
        // Each load of the scene points check at the newly created component, so tests that load
        // it repeatedly read the current one.
        h.Register("Check", [this](engine::Scene&) {
            check = engine::Object::Create("Check")->AddComponent<CheckStartUpConfig>();
        });
    }
    ~CheckStartUpConfigTest() override {
        CheckStartUpConfig::RunTest = true;
        ContentStoreAddress::ResetClassState();
    }

    // Loads the scene holding the check and runs it to its end; the result.
    std::optional<int> RunCheck() {
        h.LoadScene("Check");
        // The request is made while the scene loads, so a null one at this point means that no
        // check is running and there is nothing to wait for.
        if (!check->Request())
            return std::nullopt;
        AwaitTransfer(check->Request());
        // The finished transfer is only noticed when frames run, so the result may come slightly
        // after the answer.
        h.RunUntil([this] { return check->LastResult.has_value(); }, 1.0);
        return check->LastResult;
    }

    engine::testing::LocalWebStore store;
    CheckStartUpConfig* check = nullptr;
};

TEST_F(CheckStartUpConfigTest, TheMarkersAnswerPicksTheFirstStartLogin) {
    struct Case {
        const char* name;
        std::optional<std::string> marker;  // none: no file
        bool noLength;
        int status;
        int result;
        LoginTypeEnum login;
        bool silent;
    };
    // The four and five byte rows sit on either side of the limit: 4 chooses Google without the
    // silent login, 5 with it.
    const Case cases[] = {
        {"one byte", "a", false, 0, 1, LoginTypeEnum::Google, false},
        {"four bytes", "abcd", false, 0, 4, LoginTypeEnum::Google, false},
        {"five bytes", "abcde", false, 0, 5, LoginTypeEnum::Google, true},
        {"no length header", "abcdefgh", true, 0, -1, LoginTypeEnum::Google, false},
        {"missing marker", std::nullopt, false, 0, -3, LoginTypeEnum::Device, false},
        {"server error", "abcde", false, 500, -3, LoginTypeEnum::Device, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::ResetClassState();
        store.ResetSwitches();
        // Takes away the marker of the case before, so the row without one really finds nothing.
        // Removing a file that does not exist is no error here.
        std::filesystem::remove(store.Root() / "hello.txt");
        if (c.marker)
            WriteFile(store.Root() / "hello.txt", *c.marker);
        store.SetNoContentLength(c.noLength);
        store.SetStatus(c.status);

        EXPECT_EQ(RunCheck(), c.result);
        EXPECT_EQ(App::CSI->DefAndroidStartupLogin, c.login);
        EXPECT_EQ(App::CSI->DefGoogleInLoginSilent, c.silent);
        EXPECT_TRUE(log.Contains("CheckStartUpConfigExists end res " + std::to_string(c.result),
                                 engine::LogLevel::Warning));
    }
    // Six cases and six requests: a missing marker or a server error is not tried again.
    // ResetSwitches leaves this count alone.
    EXPECT_EQ(store.RequestCount("hello.txt"), 6);
}

TEST_F(CheckStartUpConfigTest, ResultsFromMinusOneUpSelectGoogleAndFromFiveUpSilently) {
    // Also the sizes the local store cannot announce (an empty file goes out without a length).
    const std::tuple<int, LoginTypeEnum, bool> cases[] = {
        {-3, LoginTypeEnum::Device, false}, {-2, LoginTypeEnum::Device, false},
        {-1, LoginTypeEnum::Google, false}, {0, LoginTypeEnum::Google, false},
        {4, LoginTypeEnum::Google, false},  {5, LoginTypeEnum::Google, true},
        {100, LoginTypeEnum::Google, true},
    };
    for (const auto& [bytes, login, silent] : cases) {
        App::ResetClassState();
        // Called directly, without scene or store, so sizes can be tried that no transfer
        // delivers. The switch to Google lies between -2 and -1.
        CheckStartUpConfig::SetStartUpOPtion(bytes);
        EXPECT_EQ(App::CSI->DefAndroidStartupLogin, login) << bytes;
        EXPECT_EQ(App::CSI->DefGoogleInLoginSilent, silent) << bytes;
    }
}

TEST_F(CheckStartUpConfigTest, NoAnswerWithinThirtySecondsGivesUpWithNoChange) {
    WriteFile(store.Root() / "hello.txt", "abcdef");
    store.SetHang(true);
    h.LoadScene("Check");
    // Time is moved on only after the store has the request, so the 30 s are spent waiting for its
    // answer.
    ASSERT_TRUE(SpinUntil([this] { return store.RequestCount("hello.txt") > 0; }));
    h.RunFor(29.5);
    EXPECT_FALSE(check->LastResult.has_value());  // still waiting
    // The check must end within the next second, which places the limit between 29.5 s and 30.5 s.
    ASSERT_TRUE(h.RunUntil([this] { return check->LastResult.has_value(); }, 1.0));
    EXPECT_EQ(check->LastResult, CheckStartUpConfig::kTimedOut);
    EXPECT_TRUE(check->Request()->IsDone());  // the request was given up, not left running
    EXPECT_EQ(App::CSI->DefAndroidStartupLogin, LoginTypeEnum::Device);
    EXPECT_FALSE(App::CSI->DefGoogleInLoginSilent);
}

TEST_F(CheckStartUpConfigTest, NoServerLeavesTheDeviceLogin) {
    // A port that nothing listens on any more.
    std::string closed;
    {
        engine::testing::LocalWebStore gone(h.dataDir() / "gone");
        closed = gone.Url("");
    }
    ContentStoreAddress::ContentRoot = closed;
    EXPECT_EQ(RunCheck(), CheckStartUpConfig::kFailed);
    EXPECT_EQ(App::CSI->DefAndroidStartupLogin, LoginTypeEnum::Device);
}

// The built-in store is a folder of local files: its marker is asked for the same way.
TEST_F(CheckStartUpConfigTest, AStoreInALocalFolderAnswersWithItsMarkersSize) {
    const std::filesystem::path folder = h.dataDir() / "local store";
    // The root has to end in a slash because the marker's name follows directly. The folder's name
    // contains a space, so the address has to cope with one.
    ContentStoreAddress::ContentRoot = folder.generic_string() + "/";
    WriteFile(folder / "hello.txt", "abc");
    EXPECT_EQ(RunCheck(), 3);
    EXPECT_EQ(App::CSI->DefAndroidStartupLogin, LoginTypeEnum::Google);

    App::ResetClassState();
    // The folder itself stays, so this failure comes from the missing marker alone.
    std::filesystem::remove(folder / "hello.txt");
    EXPECT_EQ(RunCheck(), CheckStartUpConfig::kFailed);
    EXPECT_EQ(App::CSI->DefAndroidStartupLogin, LoginTypeEnum::Device);
}

TEST_F(CheckStartUpConfigTest, DoubledSlashesAfterTheSchemeAreMerged) {
    WriteFile(store.Root() / "dir/hello.txt", "1234567");
    // Puts a doubled slash right before the marker's name. The store must still see a request for
    // dir/hello.txt, so merging has to happen before the request is sent.
    ContentStoreAddress::ContentRoot = store.Url("") + "/dir//";
    EXPECT_EQ(RunCheck(), 7);
    EXPECT_EQ(store.RequestCount("dir/hello.txt"), 1);

    const std::pair<std::string, std::string> cases[] = {
        {"https://a.example//b//hello.txt", "https://a.example/b/hello.txt"},
        {"https://a.example/b///hello.txt", "https://a.example/b//hello.txt"},  // pairs, once
        {"http:////x", "http:////x"},  // the first ten characters stay as given
        {"https://ab", "https://ab"},
        {"", ""},
    };
    for (const auto& [given, sent] : cases)
        EXPECT_EQ(CheckStartUpConfig::NormaliseAddress(given), sent) << given;
}

TEST_F(CheckStartUpConfigTest, OnceTheMainMenuHasStartedTheCheckNoLongerRuns) {
    WriteFile(store.Root() / "hello.txt", "abcdef");
    CheckStartUpConfig::RunTest = false;
    h.LoadScene("Check");
    // A full second of frames gives the check the chance to start late; it must still have made no
    // request.
    h.RunFor(1);
    EXPECT_EQ(check->Request(), nullptr);
    EXPECT_EQ(store.TotalRequests(), 0);
    // With no check run, the device login is simply the value that was there before.
    EXPECT_EQ(App::CSI->DefAndroidStartupLogin, LoginTypeEnum::Device);
}

}  // namespace
