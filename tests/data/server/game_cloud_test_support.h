#pragma once
// A backend with the game's cloud functions behind the transport under test, players and
// an administrator each on their own client, and helpers for the calls the game makes.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "data/server/game_functions.h"
#include "engine/cloud/accounts.h"
#include "engine/cloud/testing/cloud_test_support.h"
#include "engine/core/paths.h"

namespace server_test {

using cloud_test::CloudTest;
using cloud_test::TaskPtr;
using engine::cloud::Client;
using nlohmann::json;

inline constexpr const char* kPS = "TestTokenA";
inline constexpr const char* kAdmin = "admin@zarvo.test";

class GameCloudTest : public CloudTest {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(content());
        engine::Paths::SetContentDir(content());
        CloudTest::SetUp();
    }
    void TearDown() override { engine::Paths::SetContentDir({}); }

    std::filesystem::path content() const { return folder.path() / "content"; }

    virtual server::ServerConfig Config() {
        server::ServerConfig config;
        config.Administrators = {kAdmin};
        config.PSToken = kPS;
        return config;
    }
    void SetUpBackend(engine::cloud::Backend& backend) override {
        server::RegisterGameFunctions(backend, Config());
    }

    // A new device signed in to a new e-mail account.
    std::unique_ptr<Client> Player(const std::string& email, std::string* uid = nullptr) {
        auto c = cloud->NewClient();
        Ok(c->auth().CreateUserWithEmail(email, "secret-1"));
        if (uid) {
            *uid = c->auth().CurrentUser()->uid;
        }
        return c;
    }
    // The administrator: its address is in the configuration, marked verified by the
    // operator.
    std::unique_ptr<Client> Admin() {
        auto c = Player(kAdmin);
        cloud->backend().Inspect([](auto&, engine::cloud::Accounts& accounts, auto&) {
            accounts.MarkEmailVerified(kAdmin);
        });
        return c;
    }

    static TaskPtr Call(Client& c, const std::string& function, const json& payload) {
        return Run(c.functions().Call(function, payload));
    }
    static json CallOk(Client& c, const std::string& function, const json& payload) {
        TaskPtr task = Ok(c.functions().Call(function, payload));
        return task->Reply();
    }
    static std::string CallCode(Client& c, const std::string& function, const json& payload) {
        TaskPtr task = Call(c, function, payload);
        return task->Ok() ? "ok" : task->ErrorCode();
    }

    // The game's write of a record (ObjToGS): collection, path, DATA, and the rest.
    static json Save(const std::string& collection, const std::string& path, json data,
                     bool insert = false, json search = nullptr, bool merge = true,
                     const std::string& index = "") {
        return {{"COLLNAME", collection},
                {"PATH", path},
                {"DATA", std::move(data)},
                {"INSERT", insert ? 1 : 0},
                {"SRCH", std::move(search)},
                {"COLLINDEX", index},
                {"MERGE", merge}};
    }
    // GETJSONDOCS as the data tools call it; the parsed Results.
    static json Docs(Client& c, const std::string& collection, const std::string& sort = "",
                     int max = 0, json search = nullptr, int skip = 0) {
        json reply = CallOk(c, "GETJSONDOCS",
                            {{"COLLNAME", collection},
                             {"SORTFLD", sort},
                             {"MAXRECS", max},
                             {"SKIPRECS", skip},
                             {"SRCHDATA", std::move(search)}});
        EXPECT_TRUE(reply["Results"].is_string()) << "Results is JSON text";
        return json::parse(reply.value("Results", "null"));
    }
    // The bodies without the ids the server adds: the read's "DocId", and the owner's "UID"
    // of a player's own documents.
    static json Bodies(json docs) {
        for (json& d : docs) {
            d.erase("DocId");
            d.erase("UID");
        }
        return docs;
    }

    void WriteContent(const std::string& name, const std::string& text) {
        std::ofstream(content() / name, std::ios::binary) << text;
    }
    void RemoveContent(const std::string& name) { std::filesystem::remove(content() / name); }
};

}  // namespace server_test
