#pragma once
// The two lists of the options panel, wrapped: a list view of texts whose video rows carry
// each video's library id (MVCodes, parallel to the rows), and the game types. The combo-box
// wrapper is the older kind of the same on a drop-down; nothing calls it.
#include "engine/core/behaviour.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/list_view.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MZVidList;

// The five game types in list order: the index is the game type, the fifth the jigsaw with
// a pattern.
const std::vector<std::string>& GameTypeTexts();

class MZLocalFileListView : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::ListView> myListView;
    std::vector<std::int32_t> MVCodes;

    void Awake() override;

    // One row per library video in library order: its name, coded by its id.
    void AddItems(const MZVidList& VL);
    // 0 when no row is selected.
    std::int32_t GetSelectedID() const;
    int GetSelectedIndex() const;
    void SetSelectedIndex(int index);
    // None when no row is selected; else the ids in decimal, in the order picked.
    std::optional<std::vector<std::string>> GetSelectedList() const;
    std::string GetSelectedText() const;
    void AddGameTypeItems();
    void Clear();
    void Remove();
    void AddItem();
    void UpdateSelect();
    // The selection to the debug log.
    void GetSelected() const;
};

// What a copy takes (options_panel_cloners.cpp).
BOOST_DESCRIBE_STRUCT(MZLocalFileListView, (), (myListView, MVCodes))

class MZLocalFileComboBox : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Dropdown> combobox;

    void Awake() override;

    // Adds the names (no codes, nothing cleared first).
    void AddItems(const MZVidList& VL);
    int GetSelectedIndex() const;
    void SetSelectedIndex(int index);
    std::string GetSelectedText() const;
    // Adds the seven texts of the older list, nothing cleared first.
    void AddGameTypeItems();
    void Clear() {}
    void Remove();
    void AddItem();
    void UpdateSelect();
    void GetSelected() const;
};
