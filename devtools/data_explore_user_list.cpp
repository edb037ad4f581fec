#include "devtools/data_explore_user_list.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace {
constexpr const char* kKey = "DEUserList";
}

void DataExploreUserList::Start() {
    const std::string stored = engine::Prefs::GetString(kKey);
    if (!stored.empty()) {
        UserList.clear();
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = stored.find(',', start);
            UserList.push_back(stored.substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    Display();
}

void DataExploreUserList::AddtoUserList(const std::string& GSid) {
    if (std::find(UserList.begin(), UserList.end(), GSid) != UserList.end())
        return;
    UserList.push_back(GSid);
    engine::Prefs::SetString(kKey, fmt::format("{}", fmt::join(UserList, ",")));
    std::string logged;
    for (const auto& id : UserList)
        logged += id + "','";
    engine::Log::Info("{}", logged);
    Display();
}

void DataExploreUserList::ClearUserList() {
    UserList.clear();
    Display();
}

void DataExploreUserList::Display() {
    if (auto* field = UserListIF.get())
        field->SetText(fmt::format("{}-{}", UserList.size(), fmt::join(UserList, ",")));
}
