#pragma once
// A menu system as stored in the database (collection "MenusBase31", one document per
// release tag).
#include <boost/describe.hpp>

#include <string>

struct MenuDBRecord {
    std::string JSON;  // the menu system's compact JSON
    std::string code = "MAIN";
    std::string tag = "DEV";
};
BOOST_DESCRIBE_STRUCT(MenuDBRecord, (), (JSON, code, tag))
