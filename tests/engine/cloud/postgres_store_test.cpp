// The document store on PostgreSQL: the same behaviour as on SQLite (the contract cases run
// on both), the schema made and versioned, and read-change-write from several connections
// at once (as from several server processes) keeping every change.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/cloud/postgres_connection.h"
#include "engine/cloud/postgres_document_store.h"
#include "engine/cloud/postgres_schema.h"
#include "engine/cloud/sqlite_document_store.h"
#include "engine/cloud/testing/local_cloud.h"
#include "engine/cloud/testing/postgres_server.h"

namespace {

using engine::cloud::DocumentStore;
using engine::cloud::PostgresConnection;
using engine::cloud::PostgresDocumentStore;
using engine::cloud::PostgresError;
using engine::cloud::testing::PostgresTestServer;
using engine::cloud::testing::TempFolder;
using nlohmann::json;

enum class StoreKind { Sqlite, Postgres };
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// StoreKind. Failure messages then name the store instead of showing the raw value.
void PrintTo(StoreKind kind, std::ostream* out) {
    *out << (kind == StoreKind::Sqlite ? "Sqlite" : "Postgres");
}

// A fresh database of the kind under test.
std::string FreshPostgres() {
    // One server is shared by the whole run, and each call asks it for a new database, so a test
    // starts without another test's tables or rows.
    PostgresTestServer& server = PostgresTestServer::Shared();
    if (!server.running()) {
        // The fatal ASSERT macros only work in functions returning void, so the failure is
        // recorded here and an empty string handed back. Callers check for that empty string and
        // stop before they try to connect.
        ADD_FAILURE() << "no test database server: " << server.error();
        return {};
    }
    return server.NewDatabase();
}

// Every TEST_P on this fixture runs once per StoreKind and reaches the store only through the
// DocumentStore interface. A difference between the two databases therefore shows up as one
// parameter failing and the other passing.
class StoreContract : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Sqlite) {
            sqlite = std::make_unique<SQLite::Database>(
                folder.path() / "docs.sqlite", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            store = std::make_unique<engine::cloud::SqliteDocumentStore>(*sqlite);
        } else {
            const std::string conninfo = FreshPostgres();
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no case goes on to
            // dereference a null store.
            ASSERT_FALSE(conninfo.empty());
            pg = std::make_unique<PostgresConnection>(conninfo);
            // The schema goes in before the store is built on this connection, because the new
            // database has no tables of its own yet.
            engine::cloud::MigratePostgresSchema(*pg);
            store = std::make_unique<PostgresDocumentStore>(*pg);
        }
    }
    // Flattens the results to "collection/id" in the order given, with nothing sorted or merged,
    // so that one comparison checks the contents, the order and the absence of duplicates.
    static std::vector<std::string> Ids(const std::vector<engine::cloud::StoredDocument>& docs) {
        std::vector<std::string> ids;
        for (const auto& d : docs) {
            ids.push_back(d.collection + "/" + d.id);
        }
        return ids;
    }

    // Members are destroyed in reverse order: the store goes first, then the connection it was
    // built on, and the folder holding the SQLite file last. Keep the store below the databases
    // and the folder above them.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> sqlite;
    std::unique_ptr<PostgresConnection> pg;
    std::unique_ptr<DocumentStore> store;
};

TEST_P(StoreContract, KeepsBodiesByKeyInTheOrderFirstWritten) {
    store->Put("Logs", "b", "u1", {{"n", 1}});
    store->Put("Logs", "a", "u2", {{"n", 2}});
    store->Put("Other", "b", "u1", {{"n", 3}});
    store->Put("Logs", "b", "u1", {{"n", 4}});  // replaced, keeps its place

    ASSERT_TRUE(store->Get("Logs", "b"));
    EXPECT_EQ(store->Get("Logs", "b")->body, (json{{"n", 4}}));
    EXPECT_EQ(store->Get("Logs", "b")->owner, "u1");
    EXPECT_FALSE(store->Get("Logs", "c"));
    // "b" comes before "a" although it sorts after it, and although it was written again later. So
    // the list is neither ordered by id nor by the latest write.
    EXPECT_EQ(Ids(store->List("Logs")), (std::vector<std::string>{"Logs/b", "Logs/a"}));
    // Listing by owner crosses collections and keeps the same first-written order. The next line
    // narrows it to one collection.
    EXPECT_EQ(Ids(store->ListOwned("u1")), (std::vector<std::string>{"Logs/b", "Other/b"}));
    EXPECT_EQ(Ids(store->ListOwned("u1", "Other")), (std::vector<std::string>{"Other/b"}));
    // Delete reports whether there was something to remove: true the first time, and false, not an
    // error, for a key already gone.
    EXPECT_TRUE(store->Delete("Logs", "b"));
    EXPECT_FALSE(store->Delete("Logs", "b"));
    EXPECT_EQ(Ids(store->List("Logs")), (std::vector<std::string>{"Logs/a"}));
}

TEST_P(StoreContract, KeysAndBodiesAreDataNeverSql) {
    // The text closes a quote, ends a statement, opens an SQL comment, and holds a two-byte UTF-8
    // letter and a "$1" like a PostgreSQL placeholder. The hex escape ends at the "$", which is no
    // hex digit.
    const std::string evil = "x'); DROP TABLE documents; --\xc3\xa9$1";
    // The same text serves as collection, id, owner and body value, so each of these places has to
    // carry it as plain data.
    store->Put(evil, evil, evil, {{"k", evil}, {"big", 1e300}, {"nested", {{"a", {1, 2}}}}});
    ASSERT_TRUE(store->Get(evil, evil));
    EXPECT_EQ(store->Get(evil, evil)->body["k"], evil);
    EXPECT_EQ(store->Get(evil, evil)->body["nested"]["a"][1], 2);
    EXPECT_EQ(store->List(evil).size(), 1u);
}

TEST_P(StoreContract, AtomicWorkThatFailsLeavesNothingAndNestsInOuterWork) {
    store->Put("C", "kept", "", {{"v", 1}});
    // The exception has to come back out of RunAtomically after the writes are undone. Below,
    // "kept" reads 1 again instead of 2, and "new" was never made.
    EXPECT_THROW(store->RunAtomically([&] {
        store->Put("C", "kept", "", {{"v", 2}});
        store->Put("C", "new", "", {{"v", 3}});
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->Get("C", "kept")->body["v"], 1);
    EXPECT_FALSE(store->Get("C", "new"));

    store->RunAtomically([&] {
        store->Put("C", "outer", "", {{"v", 1}});
        // EXPECT_THROW catches the inner exception inside the outer work, so the outer lambda
        // returns normally and its write is committed. Only the inner work's writes are rolled
        // back, which needs a nested level and not one shared transaction.
        EXPECT_THROW(store->RunAtomically([&] {
            store->Put("C", "inner", "", {{"v", 1}});
            throw std::runtime_error("inner refused");
        }),
                     std::runtime_error);
    });
    EXPECT_TRUE(store->Get("C", "outer"));
    EXPECT_FALSE(store->Get("C", "inner"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                             // These strings become part of the test names, where GoogleTest
                             // allows only letters, digits and underscores. A name then reads
                             // Stores/StoreContract.<test>/Sqlite.
                             return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST(PostgresSchema, IsMadeOnceAndVersionedAndANewerOneIsRefused) {
    const std::string conninfo = FreshPostgres();
    ASSERT_FALSE(conninfo.empty());
    PostgresConnection db(conninfo);
    // The version of a schema is the number of changes applied to it, so adding a change to the
    // list raises the expected value by one without an edit here.
    const int latest = static_cast<int>(engine::cloud::PostgresSchemaChanges().size());
    EXPECT_EQ(engine::cloud::MigratePostgresSchema(db), latest);
    EXPECT_EQ(engine::cloud::MigratePostgresSchema(db), latest);  // a second start: no change
    EXPECT_EQ(db.Query("SELECT version FROM schema_version").Int64(0, 0), latest);

    // Puts the stored version one past the last known change, as if a later program had already
    // migrated this database.
    db.Query("UPDATE schema_version SET version = $1", {std::to_string(latest + 1)});
    // A try block is used instead of EXPECT_THROW because the message is checked too. The refusal
    // has to say that the schema is newer, not merely fail somehow.
    try {
        engine::cloud::MigratePostgresSchema(db);
        ADD_FAILURE() << "a schema newer than the program was accepted";
    } catch (const PostgresError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
}

TEST(PostgresSchema, ServersStartingAtOnceMigrateOnce) {
    const std::string conninfo = FreshPostgres();
    ASSERT_FALSE(conninfo.empty());
    std::vector<std::thread> starts;
    std::atomic<int> failures{0};
    for (int i = 0; i < 4; ++i) {
        // Each thread opens its own connection, as separate server processes would, and all of
        // them find the database empty or half way through a migration.
        starts.emplace_back([&] {
            try {
                PostgresConnection db(conninfo);
                engine::cloud::MigratePostgresSchema(db);
            } catch (const std::exception&) {
                // An exception that leaves a thread's function ends the whole program, so it is
                // caught here and counted, and the main thread checks the count after the joins.
                ++failures;
            }
        });
    }
    for (auto& t : starts) {
        t.join();
    }
    EXPECT_EQ(failures, 0);
    PostgresConnection db(conninfo);
    // One row means that the version was recorded once. Starts that each added their own row would
    // leave more.
    EXPECT_EQ(db.Query("SELECT count(*) FROM schema_version").Int64(0, 0), 1);
}

// An increment as the cloud functions make it: read, change, write, in one atomic work.
void Increment(DocumentStore& store, const std::string& id) {
    // Reading and writing have to be one atomic work. If two connections both read 7 outside of
    // one, both would write 8 and an increment would be lost.
    store.RunAtomically([&] {
        json body = json::object();
        if (auto doc = store.Get("Counters", id)) {
            body = doc->body;
        }
        // A missing document, or one without "n", counts as 0, so the first increment stores 1.
        body["n"] = body.value("n", 0) + 1;
        store.Put("Counters", id, "", body);
    });
}

TEST(PostgresConcurrency, IncrementsFromSeveralConnectionsAtOnceAreAllKept) {
    const std::string conninfo = FreshPostgres();
    ASSERT_FALSE(conninfo.empty());
    {
        // The schema is finished and this connection closed before a writer starts, so the threads
        // race on the counter alone and not on the migration.
        PostgresConnection db(conninfo);
        engine::cloud::MigratePostgresSchema(db);
    }
    constexpr int kWriters = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&] {
            try {
                // A connection and a store per thread make the writers compete inside the
                // database, with no object shared between the threads.
                PostgresConnection db(conninfo);
                PostgresDocumentStore store(db);
                for (int i = 0; i < kEach; ++i) {
                    // The document does not exist before the first: creation races too.
                    Increment(store, "shared");
                }
            } catch (const std::exception& e) {
                ++failures;
                ADD_FAILURE() << e.what();
            }
        });
    }
    for (auto& t : writers) {
        t.join();
    }
    EXPECT_EQ(failures, 0);
    PostgresConnection db(conninfo);
    PostgresDocumentStore store(db);
    ASSERT_TRUE(store.Get("Counters", "shared"));
    // Four writers of fifty increments each must give exactly 200. A smaller number means that one
    // writer overwrote another's change.
    EXPECT_EQ(store.Get("Counters", "shared")->body["n"], kWriters * kEach);
}

TEST(PostgresConnectionErrors, AServerRestartCostsNoCallAndTheStoreGoesOn) {
    const std::string conninfo = FreshPostgres();
    ASSERT_FALSE(conninfo.empty());
    PostgresConnection db(conninfo);
    engine::cloud::MigratePostgresSchema(db);
    PostgresDocumentStore store(db);
    store.Put("C", "a", "", {{"v", 1}});
    // The restart cuts the connection that db still holds, while the row committed before it stays
    // in the database. The calls below use the same db and store objects, with no reconnect in the
    // test.
    ASSERT_TRUE(PostgresTestServer::Shared().Restart());
    // The dropped connection is made anew under the first call after the restart.
    ASSERT_TRUE(store.Get("C", "a"));
    EXPECT_EQ(store.Get("C", "a")->body["v"], 1);
    store.RunAtomically([&] { store.Put("C", "a", "", {{"v", 2}}); });
    EXPECT_EQ(store.Get("C", "a")->body["v"], 2);
}

TEST(PostgresConnectionErrors, AnUnreachableServerAndABadStatementAreErrorsNotCrashes) {
    // The constructor itself connects, so an unreachable server shows as a PostgresError at once.
    // The timeout in the connection string bounds the wait where the attempt gets no answer at
    // all.
    EXPECT_THROW(PostgresConnection("host=127.0.0.1 port=1 connect_timeout=2"), PostgresError);
    const std::string conninfo = FreshPostgres();
    ASSERT_FALSE(conninfo.empty());
    PostgresConnection db(conninfo);
    try {
        db.Query("SELECT * FROM no_such_table");
        ADD_FAILURE() << "no error";
    } catch (const PostgresError& e) {
        // 42P01 is PostgreSQL's code for an undefined table. Checking the code and not the message
        // keeps the test independent of the server's language.
        EXPECT_EQ(e.sqlstate(), "42P01");
    }
    // The connection is still usable after a failed statement.
    EXPECT_EQ(db.Query("SELECT $1::int + 1", {"41"}).Int64(0, 0), 42);
}

}  // namespace
