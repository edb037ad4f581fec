// Passwords and session tokens never rest in the clear: not in the database, not in the log.
#include <fstream>
#include <sstream>

#include "engine/cloud/backend.h"
#include "engine/cloud/testing/cloud_test_support.h"
#include "engine/core/log.h"
#include "engine/testing/log_capture.h"

namespace cloud_test {
namespace {

// Binary mode keeps the bytes as they are on disk, so a secret cannot be missed through newline
// translation. An empty file gives an empty string.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

class SecretsAtRestTest : public CloudTest {
  protected:
    engine::testing::LogCapture log_;  // from before the backend starts
};

TEST_P(SecretsAtRestTest, PasswordsAreArgon2idHashesAndTokensOnlyDigests) {
    const std::string password = "Very-Secret-Passw0rd";
    const std::string new_password = "Even-More-Secret-42";
    Ok(client->auth().CreateUserWithEmail("hidden@example.test", password));
    // The token is taken before the password changes. The device that makes the change keeps its
    // session, so this token is still live when the tables are read.
    std::string token = client->auth().SessionToken();
    Ok(client->auth().UpdatePassword(new_password));
    // The wrong password contains the real one, so logging or storing a failed attempt as typed
    // would also be found by the search below.
    EXPECT_EQ(Code(client->auth().SignInWithEmail("hidden@example.test", "wrong-" + password)),
              "WrongPassword");
    // The length check matters for the search as well: an empty token would be "found" in any
    // text, and a short one could turn up by chance.
    ASSERT_EQ(token.size(), 64u);
    cloud->backend().InspectTables([&](engine::cloud::SqlDatabase& db) {
        engine::cloud::SqlRows hashes = db.Run("SELECT password_hash FROM accounts");
        ASSERT_EQ(hashes.size(), 1);
        // rfind with position 0 looks only at the start of the text, so this asks whether the hash
        // begins with the Argon2id marker.
        EXPECT_EQ(hashes.Text(0, 0).rfind("$argon2id$", 0), 0u) << hashes.Text(0, 0);
        engine::cloud::SqlRows sessions = db.Run("SELECT digest FROM sessions");
        EXPECT_EQ(sessions.size(), 1) << "the wrong password opened no session";
        for (int r = 0; r < sessions.size(); ++r) {
            // The stored digest must differ from the token itself, so that reading the table does
            // not hand over a usable session.
            EXPECT_NE(sessions.Text(r, 0), token);
        }
    });
    cloud.reset();  // closes the file, so the journal is folded in
    std::string bytes;
    // Reads every file in the folder and not just the database, so journal or other side files
    // left there are searched too.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        bytes += FileBytes(entry.path());
    }
    // The old password is looked for along with the new one, since a replaced secret must not stay
    // behind either.
    for (const std::string& secret : {password, new_password, token}) {
        EXPECT_EQ(bytes.find(secret), std::string::npos) << "found in the database files";
        EXPECT_FALSE(log_.Contains(secret)) << "found in the log";
    }
}

CLOUD_OVER_BOTH_TRANSPORTS(SecretsAtRestTest);

// A database left readable by others (an older server, a copy) is its owner's only again once
// the server opens it, journal files too, and the operator is told.
TEST(DatabaseModeTest, AWiderDatabaseIsMadeTheOwnersOnlyWhenOpened) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const fs::path file = folder.path() / "cloud.sqlite";
    {
        engine::cloud::BackendOptions options;
        options.database = file;
        options.password_cost = engine::cloud::PasswordCost::Minimum;
        std::string error;
        // The returned backend is dropped at the end of this statement, which leaves a real
        // database file that is closed again before its mode is changed.
        ASSERT_TRUE(engine::cloud::Backend::Open(options, &error)) << error;
    }
    // This is mode 0644: the owner reads and writes, the group and others may read.
    const auto wide = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read;
    fs::permissions(file, wide);
    // Makes an empty journal file by hand, since SQLite normally removes its own on a clean close.
    // The += adds to the file name of a temporary path, giving cloud.sqlite-wal, and leaves file
    // unchanged; a / would name something inside a folder.
    std::ofstream(fs::path(file) += "-wal").close();
    fs::permissions(fs::path(file) += "-wal", wide);

    // The capture starts after the first opening, so the message checked at the end can only come
    // from the second.
    engine::testing::LogCapture log;
    engine::cloud::BackendOptions options;
    options.database = file;
    options.password_cost = engine::cloud::PasswordCost::Minimum;
    std::string error;
    // The backend is kept until the end of the test, because closing the database could remove the
    // journal file before its mode is read.
    auto backend = engine::cloud::Backend::Open(options, &error);
    ASSERT_TRUE(backend) << error;
    for (const char* suffix : {"", "-wal"}) {
        // The mask drops bits such as set-user-id and leaves the nine access bits, which must be
        // 0600.
        EXPECT_EQ(fs::status(fs::path(file) += suffix).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << suffix;
    }
    EXPECT_TRUE(log.Contains("was readable by others"));
}

}  // namespace
}  // namespace cloud_test
