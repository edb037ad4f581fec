// Prepared statements kept per connection: prepared once, handed back clean (reset, no
// bindings, no read left open), and never shared by two uses at once.
#include "engine/cloud/statement_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class StatementCacheTest : public ::testing::Test {
  protected:
    StatementCacheTest()
        : path(fs::temp_directory_path() /
               ("zarvo-statements-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".sqlite")),
          db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
        db.exec("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)");
        db.exec("INSERT INTO t VALUES (1, 'one'), (2, 'two'), (3, 'three')");
    }
    ~StatementCacheTest() override {
        std::error_code ec;
        fs::remove(path, ec);
    }
    fs::path path;
    SQLite::Database db;
    engine::cloud::StatementCache cache{db};
};

TEST_F(StatementCacheTest, OneTextIsPreparedOnceAndComesBackClean) {
    const std::string sql = "SELECT v FROM t WHERE k >= ? ORDER BY k";
    const SQLite::Statement* first = nullptr;
    {
        auto q = cache.Get(sql);
        first = &*q;
        q->bind(1, 2);
        ASSERT_TRUE(q->executeStep());  // a read left open halfway
        EXPECT_EQ(q->getColumn(0).getString(), "two");
    }
    // The read is closed: a table cannot be dropped under a statement still reading it.
    EXPECT_NO_THROW(db.exec("DROP TABLE t"));
    db.exec("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)");
    db.exec("INSERT INTO t VALUES (1, 'one')");
    auto again = cache.Get(sql);
    EXPECT_EQ(&*again, first) << "the same prepared statement";
    // Reset with its bindings cleared: NULL matches no row.
    EXPECT_FALSE(again->executeStep());
}

TEST_F(StatementCacheTest, ANestedUseOfTheSameTextHasItsOwnStatement) {
    const std::string sql = "SELECT v FROM t WHERE k = ?";
    auto outer = cache.Get(sql);
    outer->bind(1, 1);
    ASSERT_TRUE(outer->executeStep());
    {
        auto inner = cache.Get(sql);
        EXPECT_NE(&*inner, &*outer);
        inner->bind(1, 3);
        ASSERT_TRUE(inner->executeStep());
        EXPECT_EQ(inner->getColumn(0).getString(), "three");
    }
    // The outer use is untouched by the inner one.
    EXPECT_EQ(outer->getColumn(0).getString(), "one");
}

TEST_F(StatementCacheTest, BadSqlThrowsAndLeavesTheCacheUsable) {
    EXPECT_THROW(cache.Get("SELECT x FROM missing"), SQLite::Exception);
    EXPECT_THROW(cache.Get("SELECT x FROM missing"), SQLite::Exception);
    db.exec("CREATE TABLE missing (x TEXT)");
    EXPECT_NO_THROW(cache.Get("SELECT x FROM missing"));
}

}  // namespace
