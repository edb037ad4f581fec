#pragma once
// A menu system as stored in the database, and where MenuSystem::SavetoDB puts it. The
// database layer sits above this folder, so it registers the writer at start-up.
#include <boost/describe.hpp>

#include <functional>
#include <string>

struct MenuDBRecord {
    std::string JSON;  // the menu system's compact JSON
    std::string code = "MAIN";
    std::string tag = "DEV";
};
BOOST_DESCRIBE_STRUCT(MenuDBRecord, (), (JSON, code, tag))

// The arguments of the database's record write for a menu system.
struct MenuDBWrite {
    std::string CollectionNameKey = "MenusBase31";
    std::string PathRoot;
    bool InsertNewDoc = false;
    std::string SrchKey;
    std::string SrchValue;
    bool PlayerObject = false;
    bool MergeDoc = false;
    std::string CollectionIndex;  // the document key: the record's tag
};

// Writes the record as the database's object write; registered by the database layer.
using MenuDBWriter = std::function<void(const MenuDBRecord&, const MenuDBWrite&)>;
