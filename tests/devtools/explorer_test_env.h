#pragma once
// layers: also tests/data (the explorer on the cloud client tests' embedded cloud)
// The data explorer's scene on the headless engine over the embedded cloud, signed in with
// the device account, which is an administrator unless a test says otherwise.
#include "devtools/data_explorer.h"
#include "devtools/data_explorer_scene_builder.h"
#include "engine/ui/data_table.h"
#include "engine/ui/tab_widget.h"
#include "engine/ui/testing.h"
#include "tests/data/cloud_client/cloud_client_test_env.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace explorer_test {

using engine::ui::DataTable;
using nlohmann::json;

class ExplorerTest : public cloud_client_test::CloudClientTest {
  protected:
    void SetUp() override {
        CloudClientTest::SetUp();
        SignInDevice();
        uid = db->UserId();
    }
    server::ServerConfig Config() override {
        server::ServerConfig config = CloudClientTest::Config();
        if (!admin)
            config.Administrators.clear();
        return config;
    }

    // Opens the scene and runs its first frame.
    DataExplorer* Open() {
        h.Register(kDataExplorerSceneName, BuildDataExplorerScene);
        h.LoadScene(kDataExplorerSceneName);
        h.RunFrames(1);
        de = engine::FindFirst<DataExplorer>();
        return de;
    }
    // Runs until every call is answered and every parse shown.
    bool Loaded() {
        return h.RunUntilWorkDone([this] {
            return GoogleCloudFunctions::PendingCalls() == 0 && de->pendingParses() == 0;
        });
    }

    DataTable* Table(const std::string& name) const {
        auto it = de->DataTableList.find(name);
        return it == de->DataTableList.end() ? nullptr : it->second.get();
    }
    // A column of the drawn table by its field name; empty when the table has no such column.
    std::vector<std::string> Column(const std::string& table, const std::string& field) const {
        std::vector<std::string> out;
        const auto& fields = de->TableDataDict.at(table).ColFields;
        const auto at = std::find(fields.begin(), fields.end(), field);
        if (at == fields.end())
            return out;
        const std::size_t i = at - fields.begin();
        for (const auto& row : Table(table)->rows())
            out.push_back(i < row.cells.size() ? Trimmed(row.cells[i]) : "<none>");
        return out;
    }
    static std::string Trimmed(std::string s) {
        while (!s.empty() && s.front() == ' ')
            s.erase(s.begin());
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    // Both button texts of the tab (they always agree).
    std::string TabText(const std::string& tab) const {
        for (const auto& t : de->UserTabs->tabs)
            if (t.name == tab) {
                EXPECT_EQ(engine::ui::TabWidget::ButtonText(t.normal.get()),
                          engine::ui::TabWidget::ButtonText(t.active.get()));
                return engine::ui::TabWidget::ButtonText(t.normal.get());
            }
        return "<no tab>";
    }
    bool TabButtonShown(const std::string& tab) const {
        for (const auto& t : de->UserTabs->tabs)
            if (t.name == tab)
                return t.normal->object()->activeSelf() || t.active->object()->activeSelf();
        return false;
    }

    // A document of another player, written past the game.
    void PutOthers(const std::string& collection, const std::string& id, json body) {
        cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
            body["UID"] = "other-player";
            docs.Put(collection, id, "other-player", body);
        });
    }
    std::vector<json> Docs(const std::string& collection) {
        std::vector<json> out;
        cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
            for (const auto& d : docs.List(collection))
                out.push_back(d.body);
        });
        return out;
    }

    bool admin = true;
    std::string uid;
    DataExplorer* de = nullptr;
};

}  // namespace explorer_test
