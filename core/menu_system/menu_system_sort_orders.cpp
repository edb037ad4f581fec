/*
 * Converts sort orders between the JSON list and the index by list code.
 */
#include "core/menu_system/menu_system_sort_orders.h"

#include "engine/core/log.h"

void MenuSortOrders::InitDict() {
    if (!MenuSO)
        return;
    for (const auto& order : *MenuSO) {
        if (!MenuSODict.emplace(order.MenuListCode, order).second)
            engine::Log::Warning("Menu list {} has two sort orders; the first is used",
                                 order.MenuListCode);
    }
}

// The rebuilt list comes out in MenuListCode order, without the duplicates that InitDict passed
// over.
void MenuSortOrders::InitArray() {
    MenuSO.emplace();
    for (const auto& [listCode, order] : MenuSODict)
        MenuSO->push_back(order);
}
