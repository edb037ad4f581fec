/*
 * Loads the menu catalogue from JSON, indexes it by list code and tracks which menu is on show.
 * ReadJson parses and then calls Init, which builds the indexes that lookups and navigation rely
 * on. Moving into a sub-menu pushes the current code on a stack, and going back pops it. The same
 * object can also be written to the database as one JSON record.
 */
#include "core/menu_system/menu_system.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/menu_system/menu_system_tracker_lists.h"
#include "core/records/db_write.h"
#include "core/settings/content_file_bound.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

using MenuTrackerLists::ListOf;

std::shared_ptr<MenuSystem> MenuSystem::ReadJson(std::string_view text, std::string* error) {
    // The size is checked before parsing, so an oversized text costs no parse. On success `error`
    // is left untouched.
    if (std::string tooLarge = ContentFileTooLarge(text.size(), "the menu system");
        !tooLarge.empty()) {
        if (error)
            *error = tooLarge;
        engine::Log::Warning("The menu system could not be read: {}", tooLarge);
        return nullptr;
    }
    auto read = engine::json::FromJson<MenuSystem>(text);
    if (!read.ok()) {
        if (error)
            *error = read.error().message;
        engine::Log::Warning("The menu system could not be read: {}", read.error().message);
        return nullptr;
    }
    auto ms = std::make_shared<MenuSystem>(std::move(read).value());
    ms->Init();
    return ms;
}

void MenuSystem::Init() {
    CreateDict();
    // Sort orders and built-in levels are optional parts of the JSON, so either pointer may be
    // null here.
    if (OverrideMenuSortOrders)
        OverrideMenuSortOrders->InitDict();
    if (MoszelLevels)
        MoszelLevels->InitDict();
}

void MenuSystem::CreateDict() {
    // Clearing first makes a rebuild drop codes no longer in MenuList. The index shares its list
    // objects with MenuList, so a change inside a list shows through both.
    MenuListDict.clear();
    for (const auto& list : ListOf(MenuList)) {
        if (!list)
            continue;
        if (!MenuListDict.emplace(list->code, list).second)
            engine::Log::Warning("Menu list code {} is used twice; the first list is used",
                                 list->code);
    }
}

std::shared_ptr<::MenuList> MenuSystem::RetMenuList(const std::string& listCode) {
    // Only an empty index is rebuilt here; after adding or removing lists in a filled one, call
    // CreateDict.
    if (MenuListDict.empty())
        CreateDict();
    const auto it = MenuListDict.find(listCode);
    return it == MenuListDict.end() ? nullptr : it->second;
}

std::shared_ptr<::MenuList> MenuSystem::CurrentMenuList() {
    if (CurrentMenuListCode.empty())
        CurrentMenuListCode = StartMenuCode;
    return RetMenuList(CurrentMenuListCode);
}

void MenuSystem::ChangeMenu(const std::string& listCode) {
    // Unlike RetMenuList, this doesn't build the index, so before Init or CreateDict no code is
    // known and the call does nothing.
    if (!MenuListDict.contains(listCode))
        return;
    // The start code is filled in before the push, so the stack gets a real code to return to.
    // From a fresh start, opening "A" leaves "MAIN" on the stack and "A" current; ChangeToParent
    // then restores "MAIN".
    if (CurrentMenuListCode.empty())
        CurrentMenuListCode = StartMenuCode;
    ParentMenuListCodes.push_back(CurrentMenuListCode);
    CurrentMenuListCode = listCode;
}

std::shared_ptr<::MenuList> MenuSystem::ParentMenuList() {
    if (ParentMenuListCodes.empty())
        return CurrentMenuList();
    return RetMenuList(ParentMenuListCodes.back());
}

void MenuSystem::ChangeToParent() {
    if (ParentMenuListCodes.empty())
        return;
    CurrentMenuListCode = ParentMenuListCodes.back();
    ParentMenuListCodes.pop_back();
}

void MenuSystem::RemoveLastParent() {
    if (!ParentMenuListCodes.empty())
        ParentMenuListCodes.pop_back();
}

std::shared_ptr<MenuListItem> MenuSystem::FindLevel(const std::string& LevelCode,
                                                    int Version) const {
    for (const auto& list : ListOf(MenuList))
        if (list)
            if (auto item = list->FindLevel(LevelCode, Version))
                return item;
    return nullptr;
}

std::optional<MenuSortOrder> MenuSystem::GetMenuSortOrder(const std::string& MenuCode) const {
    if (!App::MS || !App::MS->OverrideMenuSortOrders)
        return std::nullopt;
    const auto& dict = App::MS->OverrideMenuSortOrders->MenuSODict;
    const auto it = dict.find(MenuCode);
    if (it == dict.end())
        return std::nullopt;
    return it->second;
}

std::string MenuSystem::ReturnWebScenePath(const std::string& SceneCode) {
    if (!OverrideDirLocations) {
        engine::Log::Warning("The menu system names no file locations; scene {} has no folder",
                             SceneCode);
        return "";
    }
    return OverrideDirLocations->GetSceneLocDir(SceneCode);
}

std::string MenuSystem::ReturnWebLevelPath(const std::string& LevelCode) {
    if (!OverrideDirLocations) {
        engine::Log::Warning("The menu system names no file locations; level {} has no folder",
                             LevelCode);
        return "";
    }
    return OverrideDirLocations->GetLevelLocDir(LevelCode);
}

void MenuSystem::SavetoDB(const std::string& newCode, const std::string& newTag) {
    // Both fields are set before serializing so that the JSON text and the record beside it agree.
    // They keep the new values even when the record turns out too large to store.
    code = newCode;
    tag = newTag;
    const MenuDBRecord record{engine::json::ToJson(*this), code, tag};
    // The same limit check as in ReadJson, so a text that ReadJson would reject for its size is
    // not stored.
    if (std::string tooLarge = ContentFileTooLarge(record.JSON.size(), "the menu system");
        !tooLarge.empty()) {
        engine::Log::Error("The menu system {} is not stored: {}", tag, tooLarge);
        return;
    }
    DbWrite::ObjToGS(record, DbCollections::MenusBase31, "", false, "", "", false, false, tag);
}
