#include "engine/prefs/prefs.h"

#include "engine/core/paths.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;
using engine::Prefs;

// Each test gets its own folder and prefs file, opened in SetUp.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("zarvo-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.sqlite";
        ASSERT_TRUE(Prefs::Open(file_));
    }
    void TearDown() override {
        Prefs::Close();
        engine::Paths::SetDataDir({});
        fs::remove_all(dir_);
    }
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file_));
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
    Prefs::SetString("name", "Zoë 日本");
    Prefs::SetString("empty", "");
    Prefs::SetString("nul", std::string("a\0b", 3));
    Prefs::SetInt("coins", 42);
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetFloat("tiny", FLT_TRUE_MIN);
    Prefs::SetFloat("nan", NAN);
    Prefs::SetInt("changed", 1);
    Prefs::SetInt("changed", 2);
    Reopen();
    EXPECT_EQ(Prefs::GetString("name"), "Zoë 日本");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "def"), "");
    EXPECT_EQ(Prefs::GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(Prefs::GetInt("coins"), 42);
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_EQ(Prefs::GetInt("changed"), 2);
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
}

TEST_F(PrefsTest, KeysAndValuesMayHoldAnyText) {
    const std::string keys[] = {
        "it's", "\"quoted\"", "a'; DROP TABLE prefs; --", "", "ключ", "with\nnewline",
        "%_*?", "prefs",      std::string("k\0ey", 4),
    };
    for (const auto& key : keys)
        Prefs::SetString(key, "v:" + key + "'\";");
    Reopen();
    for (const auto& key : keys) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_EQ(Prefs::GetString(key), "v:" + key + "'\";") << key;
    }
    EXPECT_FALSE(Prefs::HasKey("k"));
    EXPECT_FALSE(Prefs::HasKey("%"));
    EXPECT_FALSE(Prefs::HasKey("IT'S"));  // keys are case-sensitive
}

TEST_F(PrefsTest, ReadingAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 5);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "7");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "cached" : "reopened");
        EXPECT_EQ(Prefs::GetString("i", "d"), "d");
        EXPECT_EQ(Prefs::GetFloat("i", 1.5f), 1.5f);
        EXPECT_EQ(Prefs::GetInt("f", -1), -1);
        EXPECT_EQ(Prefs::GetString("f", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("s", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("s", 1.5f), 1.5f);
        EXPECT_EQ(Prefs::GetInt("i"), 5);
        EXPECT_EQ(Prefs::GetFloat("f"), 2.5f);
        EXPECT_EQ(Prefs::GetString("s"), "7");
        Reopen();
    }
    Prefs::SetString("i", "now text");  // a Set of another type replaces the value
    Reopen();
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, HasKeyAndDeleteKey) {
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    EXPECT_TRUE(Prefs::HasKey("a"));
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never set");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 9), 9);
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);
}

TEST_F(PrefsTest, DeleteAllEmptiesTheFile) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "x");
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::SetInt("a", 3);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 3);
}

// The files as a crash would leave them: copied while the connection is still open and
// nothing was closed or saved.
fs::path CopyAsCrashed(const fs::path& file, const fs::path& to) {
    fs::create_directories(to);
    for (const char* suffix : {"", "-wal"}) {
        fs::path from = file;
        from += suffix;
        if (fs::exists(from)) {
            fs::path dest = to / file.filename();
            dest += suffix;
            fs::copy_file(from, dest, fs::copy_options::overwrite_existing);
        }
    }
    return to / file.filename();
}

TEST_F(PrefsTest, EveryCompletedSetSurvivesACrash) {
    for (int i = 0; i < 20; ++i)
        Prefs::SetInt("k" + std::to_string(i), i);
    Prefs::SetString("last", "done");
    Prefs::DeleteKey("k3");

    {  // another connection sees the rows while this one is still open
        SQLite::Database other(file_.string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(other.execAndGet("SELECT count(*) FROM prefs").getInt(), 20);
        EXPECT_EQ(other.execAndGet("PRAGMA journal_mode").getString(), "wal");
    }

    const fs::path crashed = CopyAsCrashed(file_, dir_ / "crashed");
    ASSERT_TRUE(Prefs::Open(crashed));  // no Close before: the first connection never ended
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Prefs::HasKey("k" + std::to_string(i)), i != 3) << i;
    EXPECT_EQ(Prefs::GetInt("k19"), 19);
    EXPECT_EQ(Prefs::GetString("last"), "done");
}

TEST_F(PrefsTest, SaveMovesTheJournalIntoTheMainFile) {
    Prefs::SetInt("a", 1);
    Prefs::Save();
    // Only the main file: what Save wrote must be there without the journal.
    fs::create_directories(dir_ / "main-only");
    const fs::path copy = dir_ / "main-only" / "prefs.sqlite";
    fs::copy_file(file_, copy);
    ASSERT_TRUE(Prefs::Open(copy));
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, UseBeforeOpenOpensTheDataFolderFile) {
    Prefs::Close();
    engine::Paths::SetDataDir(dir_ / "data");
    Prefs::SetInt("auto", 5);
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite"));
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("auto"), 5);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndStartedAfresh) {
    Prefs::Close();
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::SetInt("a", 1);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite.bad"));
}

// A folder in place of the file cannot be opened: it is renamed aside with what it holds, a
// fresh file is started that keeps the session's changes, and the player is told once.
TEST_F(PrefsTest, AFolderInPlaceOfTheFileIsRenamedAsideAndAFreshFileStarted) {
    Prefs::Close();
    fs::remove(file_);
    fs::create_directories(file_);
    std::ofstream(file_ / "inside.txt") << "kept";
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_FALSE(Prefs::InMemoryOnly());
    const std::string report = Prefs::TakeDamageReport();
    EXPECT_NE(report.find("could not be opened"), std::string::npos) << report;
    EXPECT_NE(report.find("prefs.sqlite.bad"), std::string::npos) << report;
    EXPECT_EQ(Prefs::TakeDamageReport(), "") << "told once";
    Prefs::SetInt("a", 1);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 1) << "the session's change is in the fresh file";
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "prefs.sqlite.bad" / "inside.txt"));
}

// Where no file can be made at all (here a file in place of its folder), the values live in
// memory, the player is told once, every change tries again, and once the file opens every
// change of the session is written over what it holds.
TEST_F(PrefsTest, ChangesMadeWhileTheFileCannotOpenAreWrittenOnceItCan) {
    Prefs::SetInt("kept", 7);
    Prefs::SetInt("dropped", 8);
    Prefs::Close();
    const fs::path folder = dir_ / "sub";
    fs::create_directories(folder);
    const fs::path inner = folder / "prefs.sqlite";
    fs::rename(file_, inner);
    const fs::path moved = dir_ / "sub.away";
    fs::rename(folder, moved);
    std::ofstream(folder) << "a file where the folder goes";
    EXPECT_FALSE(Prefs::Open(inner));
    EXPECT_TRUE(Prefs::InMemoryOnly());
    const std::string report = Prefs::TakeDamageReport();
    EXPECT_NE(report.find("cannot be saved"), std::string::npos) << report;
    EXPECT_EQ(Prefs::TakeDamageReport(), "") << "told once";
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::SetInt("a", 3);
    EXPECT_TRUE(Prefs::InMemoryOnly());
    EXPECT_EQ(Prefs::GetInt("a"), 3);

    fs::remove(folder);
    fs::rename(moved, folder);
    Prefs::DeleteKey("dropped");  // the next change finds the file usable
    EXPECT_FALSE(Prefs::InMemoryOnly());
    EXPECT_EQ(Prefs::GetInt("kept"), 7) << "the file's own values are back";
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(inner));
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    EXPECT_EQ(Prefs::GetString("b"), "two");
    EXPECT_EQ(Prefs::GetInt("kept"), 7);
    EXPECT_FALSE(Prefs::HasKey("dropped"));
}

// 12 KiB of damage inside a file of 3,000 settings: every value SQLite can still read is
// kept (more than one scan that stops at the first bad page would give), the damaged file
// is kept under a new name each time, the player is told once, and later values stay.
TEST_F(PrefsTest, ADamagedFileKeepsWhatCanBeReadAndIsMovedAsideEachTime) {
    constexpr int kKeys = 3000;
    auto valueOf = [](int i) { return "value-" + std::to_string(i) + std::string(20, 'v'); };
    auto damage = [&] {
        for (int i = 0; i < kKeys; ++i)
            Prefs::SetString("key" + std::to_string(i), valueOf(i));
        Prefs::Save();
        Prefs::Close();
        const auto size = fs::file_size(file_);
        std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
        std::string junk(12 * 1024, '\0');
        for (std::size_t i = 0; i < junk.size(); ++i)
            junk[i] = static_cast<char>((i * 131 + 7) % 251);
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    };
    auto countKept = [&] {
        int kept = 0;
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (Prefs::HasKey(key)) {
                ++kept;
                EXPECT_EQ(Prefs::GetString(key), valueOf(i)) << key;
            }
        }
        return kept;
    };

    damage();
    ASSERT_TRUE(Prefs::Open(file_));
    const int kept = countKept();
    EXPECT_GT(kept, kKeys * 85 / 100);
    EXPECT_LT(kept, kKeys) << "the damage cost something";
    const std::string report = Prefs::TakeDamageReport();
    EXPECT_NE(report.find(std::to_string(kept) + " of them were recovered"), std::string::npos)
        << report;
    EXPECT_EQ(Prefs::TakeDamageReport(), "") << "told once";
    EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite.bad"));
    Prefs::SetString("after", "stays");
    Reopen();
    EXPECT_EQ(Prefs::GetString("after"), "stays");
    EXPECT_EQ(countKept(), kept);

    const auto firstBad = fs::file_size(dir_ / "prefs.sqlite.bad");
    damage();
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite.bad2")) << "a new name the second time";
    EXPECT_EQ(fs::file_size(dir_ / "prefs.sqlite.bad"), firstBad) << "the first kept as it was";
    EXPECT_NE(Prefs::TakeDamageReport(), "");
}

}  // namespace
