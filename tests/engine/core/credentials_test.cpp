// The credential store under damage: a damaged file keeps its readable entries and is moved
// aside, one that cannot be read is never replaced, and the store and its temporary file
// are only ever readable by their owner, whatever was left on disk before.
#include "engine/core/credentials.h"

#include "engine/core/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;
using engine::Credentials;

// Points the engine's data folder at a private one named after the process and the test, so that
// tests running side by side in several processes do not touch each other's store.
class CredentialsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("zarvo-credentials-" + std::to_string(::getpid()) + "-" + info->name());
        // A crashed run may have left a folder of the same name, and its files would change what
        // the store finds.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Paths::SetDataDir(dir_);
    }
    void TearDown() override {
        // The setting is cleared before the folder goes, so nothing run later is directed at a
        // deleted place.
        engine::Paths::SetDataDir({});
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / "credentials.json"; }
    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // mode changes. That order lets a file be written and then made unreadable, and the explicit
    // mode overrides the umask.
    void Write(const fs::path& file, const std::string& text, fs::perms mode) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        fs::permissions(file, mode, fs::perm_options::replace);
    }
    static fs::perms Mode(const fs::path& file) {
        // The mask drops the set-id and sticky bits, leaving only the read, write and execute bits
        // to compare.
        return fs::status(file).permissions() & fs::perms::all;
    }
    static constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
    static constexpr fs::perms kWide = kOwnerOnly | fs::perms::group_read | fs::perms::others_read;

    fs::path dir_;
};

TEST_F(CredentialsTest, ADamagedFileKeepsItsReadableEntries) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> kept;
    };
    // Every intact entry holds "p" plus its key, so the check can derive the value from the key.
    // In the first text "c" breaks off inside its value and is lost; in the second the number is
    // skipped, yet "b" after it survives.
    const Case cases[] = {
        {"cut short", R"({"a":"pa","b":"pb","c":"p)", {"a", "b"}},
        {"a value of the wrong kind", R"({"a":"pa","n":7,"b":"pb"})", {"a", "b"}},
        {"not JSON at all", "\x01\x02garbage", {}},
    };
    for (const auto& c : cases) {
        // Without a fresh folder, the file moved aside in one case would satisfy the existence
        // check of the next.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write(File(), c.text, kOwnerOnly);
        Credentials::Set("new", "pn");  // the save that used to empty the store
        for (const auto& key : c.kept)
            EXPECT_EQ(Credentials::Get(key), "p" + key) << c.what;
        EXPECT_EQ(Credentials::Get("new"), "pn") << c.what;
        ASSERT_TRUE(fs::exists(dir_ / "credentials.json.unreadable")) << c.what;
        std::ifstream bad(dir_ / "credentials.json.unreadable", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bad), {}), c.text)
            << c.what << ": kept as it was";
    }
}

TEST_F(CredentialsTest, AFileThatCannotBeReadIsNeverReplaced) {
    if (::geteuid() == 0) {
        // root reads any file whatever its mode: make it unreadable by being a folder.
        fs::create_directories(File());
    } else {
        Write(File(), R"({"a":"pa"})", fs::perms::none);
    }
    EXPECT_FALSE(Credentials::Set("b", "pb"));
    // The refused entry must not be served from memory either, as it would be gone after a
    // restart.
    EXPECT_FALSE(Credentials::Get("b"));
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(dir_ / "credentials.json.tmp"));
}

TEST_F(CredentialsTest, TheStoreAndItsTemporaryFileAreTheOwnersOnly) {
    Write(File(), R"({"a":"pa"})", kWide);
    EXPECT_EQ(Credentials::Get("a"), "pa");
    EXPECT_EQ(Mode(File()), kOwnerOnly) << "fixed when read";

    // If a save wrote into this leftover and renamed it, the wide mode would pass to the store.
    Write(dir_ / "credentials.json.tmp", "stale", kWide);
    Credentials::Set("b", "pb");
    EXPECT_EQ(Mode(File()), kOwnerOnly) << "a stale temporary file lends it no mode";
    EXPECT_EQ(Credentials::Get("a"), "pa");

    fs::remove(File());
    Credentials::Set("c", "pc");
    EXPECT_EQ(Mode(File()), kOwnerOnly) << "made new";
}

}  // namespace
