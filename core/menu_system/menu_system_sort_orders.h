#pragma once
// Display orders of menu lists: for a list code, the entry names in the order the grid
// shows them.
#include <boost/describe.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

struct MenuSortOrder {
    std::string code;
    std::string MenuListCode;  // the list it orders
    std::optional<std::vector<std::string>> MenuItemName;
};
BOOST_DESCRIBE_STRUCT(MenuSortOrder, (), (code, MenuListCode, MenuItemName))

struct MenuSortOrders {
    std::optional<std::vector<MenuSortOrder>> MenuSO;  // the JSON form
    // Run-time index by MenuListCode; not in the JSON.
    std::map<std::string, MenuSortOrder> MenuSODict;

    // Enters every MenuSO item under its MenuListCode (the first of a repeated code is
    // kept); nothing when MenuSO is absent.
    void InitDict();
    // A new MenuSO from the dictionary's values, before the JSON is written.
    void InitArray();
};
BOOST_DESCRIBE_STRUCT(MenuSortOrders, (), (MenuSO, MenuSODict))
