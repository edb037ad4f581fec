/*
 * Wraps a list view and a drop-down so that callers can fill them and ask for the selection
 * without testing whether the widget exists. For videos the list view keeps MVCodes in step with
 * its rows, and a selected row index is turned into a library id through it. Missing widgets make
 * the calls do nothing or give -1, 0, none or an empty text. Awake looks up the widget on the same
 * object unless one is already set.
 */
#include "moszel/mz_local_file_list_view.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "moszel/mz_vid_list.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

const std::vector<std::string>& GameTypeTexts() {
    static const std::vector<std::string> texts{"1) Jigsaw", "2) Tradional Easy", "3) Traditional",
                                                "4) Traditional Plus", "5) Jigsaw Patern"};
    return texts;
}

void MZLocalFileListView::Awake() {
    if (!myListView)
        myListView = object()->GetComponent<engine::ui::ListView>();
}

// The codes are cleared even when there is no list view, so old ids can't be returned afterwards.
void MZLocalFileListView::AddItems(const MZVidList& VL) {
    MVCodes.clear();
    engine::ui::ListView* list = myListView.get();
    if (!list)
        return;
    list->Clear();
    std::vector<std::string> names;
    // A null entry is left out of both lists, which keeps them parallel. Ids 4, null, 9 give two
    // rows with codes 4 and 9, so row 1 is id 9 although it was entry 2 of the library.
    for (const auto& video : VL.VidList) {
        if (!video)
            continue;
        names.push_back(video->Name);
        MVCodes.push_back(video->ID);
    }
    list->AddRange(names);
}

// The range check covers both no selection (-1) and a row that has no code.
std::int32_t MZLocalFileListView::GetSelectedID() const {
    const int index = GetSelectedIndex();
    return index >= 0 && index < static_cast<int>(MVCodes.size()) ? MVCodes[index] : 0;
}

int MZLocalFileListView::GetSelectedIndex() const {
    return myListView ? myListView->selectedIndex() : -1;
}

void MZLocalFileListView::SetSelectedIndex(int index) {
    if (myListView)
        myListView->SetSelectedIndex(index);
}

std::optional<std::vector<std::string>> MZLocalFileListView::GetSelectedList() const {
    if (!myListView || myListView->selectedIndices().empty())
        return std::nullopt;
    std::vector<std::string> ids;
    // Rows without a code are passed over, so the result can be an empty list, which is not the
    // same as none.
    for (int index : myListView->selectedIndices())
        if (index >= 0 && index < static_cast<int>(MVCodes.size()))
            ids.push_back(std::to_string(MVCodes[index]));
    return ids;
}

std::string MZLocalFileListView::GetSelectedText() const {
    return myListView ? myListView->selectedItem() : std::string();
}

void MZLocalFileListView::AddGameTypeItems() {
    if (!myListView)
        return;
    myListView->Clear();
    myListView->AddRange(GameTypeTexts());
}

void MZLocalFileListView::Clear() {
    if (myListView)
        myListView->Clear();
}

// Takes away the first row together with its code; an empty list is left alone.
void MZLocalFileListView::Remove() {
    engine::ui::ListView* list = myListView.get();
    if (!list || list->Count() == 0)
        return;
    // The list keeps no gaps: the rows after the first are made again.
    std::vector<std::string> rest(list->items().begin() + 1, list->items().end());
    // The remaining texts were copied above, because clearing the list would take them away.
    list->Clear();
    list->AddRange(rest);
    // Dropping the first code moves the others up with their rows: 4, 9, 12 becomes 9, 12. Rows of
    // game types may have no codes, hence the check.
    if (!MVCodes.empty())
        MVCodes.erase(MVCodes.begin());
}

void MZLocalFileListView::AddItem() {
    if (myListView)
        myListView->Add("test stringsww");
}

// Indices count from 0, so this picks the second row.
void MZLocalFileListView::UpdateSelect() {
    SetSelectedIndex(1);
}

void MZLocalFileListView::GetSelected() const {
    const engine::ui::ListView* list = myListView.get();
    if (!list)
        return;
    engine::Log::Info("{}", list->selectedIndex());
    engine::Log::Info("{}", fmt::join(list->selectedIndices(), ", "));
    // The selected text is asked for only when a row is selected; the other log lines are written
    // in either case.
    if (list->selectedIndex() >= 0)
        engine::Log::Info("{}", list->selectedItem());
    std::vector<std::string> texts;
    for (int index : list->selectedIndices())
        texts.push_back(list->items()[static_cast<std::size_t>(index)]);
    engine::Log::Info("{}", fmt::join(texts, ", "));
}

void MZLocalFileComboBox::Awake() {
    if (!combobox)
        combobox = object()->GetComponent<engine::ui::Dropdown>();
}

void MZLocalFileComboBox::AddItems(const MZVidList& VL) {
    if (!combobox)
        return;
    std::vector<std::string> names;
    for (const auto& video : VL.VidList)
        if (video)
            names.push_back(video->Name);
    combobox->AddOptions(names);
}

// An empty drop-down counts as no selection, whatever its value says.
int MZLocalFileComboBox::GetSelectedIndex() const {
    return combobox && !combobox->options.empty() ? combobox->value() : -1;
}

void MZLocalFileComboBox::SetSelectedIndex(int index) {
    if (combobox)
        combobox->SetValue(index);
}

// An index of 0 or more also proves that the drop-down exists and has options, so neither is
// tested again.
std::string MZLocalFileComboBox::GetSelectedText() const {
    const int index = GetSelectedIndex();
    return index >= 0 ? combobox->options[static_cast<std::size_t>(index)].text : std::string();
}

// The first four texts match GameTypeTexts but the fifth differs, so index 4 here is not the game
// type of that list.
void MZLocalFileComboBox::AddGameTypeItems() {
    if (combobox)
        combobox->AddOptions({"1) Jigsaw", "2) Tradional Easy", "3) Traditional",
                              "4) Traditional Plus", "5) Row\\Col Drag (not Done)",
                              "6) Row\\Col Scroll (not Done)", "7) Tile Drag (not Done)"});
}

// The options are edited directly, so the shown text has to be refreshed afterwards.
void MZLocalFileComboBox::Remove() {
    if (combobox && !combobox->options.empty()) {
        combobox->options.erase(combobox->options.begin());
        combobox->RefreshShownValue();
    }
}

void MZLocalFileComboBox::AddItem() {
    if (combobox)
        combobox->AddOptions({"test stringsww"});
}

void MZLocalFileComboBox::UpdateSelect() {
    SetSelectedIndex(1);
}

void MZLocalFileComboBox::GetSelected() const {
    engine::Log::Info("{}", GetSelectedIndex());
    if (GetSelectedIndex() >= 0)
        engine::Log::Info("{}", GetSelectedText());
}
