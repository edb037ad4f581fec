// The SQLite document store: keys, owners, insertion order, atomic work and reopening.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/cloud/sqlite_document_store.h"
#include "engine/cloud/testing/local_cloud.h"

namespace {

using engine::cloud::SqliteDocumentStore;
using engine::cloud::testing::TempFolder;
using nlohmann::json;

// Each test works on a SQLite file in its own temporary folder, through a store built on an open
// database connection. The constructor calls Open, and a test can call it again to replace both
// objects and see what really reached the file. Expected contents are mostly compared as
// "collection/id" lists, which check membership and order together.
class DocumentStoreTest : public ::testing::Test {
  protected:
    DocumentStoreTest() { Open(); }
    void Open() {
        // The store was built on the old connection, so it goes before that connection is
        // replaced.
        store.reset();
        db = std::make_unique<SQLite::Database>(folder.path() / "docs.sqlite",
                                                SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        store = std::make_unique<SqliteDocumentStore>(*db);
    }
    std::vector<std::string> Ids(const std::vector<engine::cloud::StoredDocument>& docs) {
        std::vector<std::string> ids;
        for (const auto& d : docs) {
            ids.push_back(d.collection + "/" + d.id);
        }
        return ids;
    }

    // The order of declaration matters: on destruction the store goes first, then the database,
    // then the folder holding its file.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<SqliteDocumentStore> store;
};

TEST_F(DocumentStoreTest, KeepsBodiesByCollectionAndIdInTheOrderWritten) {
    // "b" is written before "a", so a listing sorted by id would fail. The same id in another
    // collection is a separate document.
    store->Put("Logs", "b", "u1", {{"n", 1}});
    store->Put("Logs", "a", "u2", {{"n", 2}});
    store->Put("Other", "b", "u1", {{"n", 3}});
    store->Put("Logs", "b", "u1", {{"n", 4}});  // replaced, keeps its place

    ASSERT_TRUE(store->Get("Logs", "b"));
    EXPECT_EQ(store->Get("Logs", "b")->body, (json{{"n", 4}}));
    EXPECT_EQ(store->Get("Other", "b")->body, (json{{"n", 3}}));
    EXPECT_FALSE(store->Get("Logs", "c"));
    EXPECT_EQ(Ids(store->List("Logs")), (std::vector<std::string>{"Logs/b", "Logs/a"}));
    EXPECT_EQ(Ids(store->ListOwned("u1")), (std::vector<std::string>{"Logs/b", "Other/b"}));
    // Naming a collection narrows the owner's list to it.
    EXPECT_EQ(Ids(store->ListOwned("u1", "Other")), (std::vector<std::string>{"Other/b"}));

    EXPECT_TRUE(store->Delete("Logs", "b"));
    EXPECT_FALSE(store->Delete("Logs", "b"));
    EXPECT_EQ(Ids(store->List("Logs")), (std::vector<std::string>{"Logs/a"}));
}

TEST_F(DocumentStoreTest, NamesAreDataNeverSql) {
    // The quote would end a string literal if names were pasted into the SQL text. It serves as
    // collection, id, owner and body value at once.
    const std::string evil = "x'); DROP TABLE documents; --";
    store->Put(evil, evil, evil, {{"k", evil}});
    EXPECT_EQ(store->Get(evil, evil)->body["k"], evil);
    EXPECT_EQ(store->ListOwned(evil).size(), 1u);
    store->Put("Safe", "1", "", json::object());
    // Writing and listing still work, so the table is still there.
    EXPECT_EQ(store->List("Safe").size(), 1u);
}

TEST_F(DocumentStoreTest, AtomicWorkIsAllOrNothingAndNests) {
    store->RunAtomically([&] {
        store->Put("C", "kept", "", json::object());
        // The exception leaves the inner call after undoing "inner" and is caught here, inside the
        // outer work, which then goes on and commits "kept".
        EXPECT_THROW(store->RunAtomically([&] {
            store->Put("C", "inner", "", json::object());
            throw std::runtime_error("undo the inner part");
        }),
                     std::runtime_error);
    });
    // Nothing catches this one inside the work, so the outermost call undoes everything and passes
    // the exception on.
    EXPECT_THROW(store->RunAtomically([&] {
        store->Put("C", "outer", "", json::object());
        throw std::runtime_error("undo all");
    }),
                 std::runtime_error);
    EXPECT_EQ(Ids(store->List("C")), (std::vector<std::string>{"C/kept"}));
    // Nothing is left open: a later write is committed and survives reopening.
    store->Put("C", "after", "", json::object());
    Open();
    EXPECT_EQ(Ids(store->List("C")), (std::vector<std::string>{"C/kept", "C/after"}));
}

}  // namespace
