/*
 * Keeps the progress records and derives scores from tables indexed by tracker id. The methods
 * that fill these tables share their steps: cap the tracker count, grow the table to that count
 * plus one, then skip ids that do not fit. SetTrackerMaxPoints has to fill a scene's table before
 * UpdateTrackerPoints reads it, or the finds earn nothing. LevelStates finds records by code and
 * totals the scene ones, and ImportLevelStatesobj carries whole sets to and from JSON.
 */
#include "core/player/level_states.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/zrf/zrf_dates.h"
#include "engine/json/json.h"

#include <algorithm>
#include <charconv>

namespace {

// The largest tracker id a table holds. Tracker counts come with downloaded data; one far
// beyond any level must not make a table of gigabytes (higher ids are skipped like any
// out-of-range id).
constexpr int kMaxTrackerId = 10000;

// Limits only the upper end: 2000000 becomes 10000, while a negative count passes through and is
// dealt with where the table size is worked out.
int Capped(int MaxTracks) {
    return std::min(MaxTracks, kMaxTrackerId);
}

// Grows a per-tracker table to MaxTracks + 1 entries, new ones -1; existing entries stay.
std::vector<int>& Grown(std::optional<std::vector<int>>& table, int MaxTracks) {
    // Ids run from 0 to MaxTracks inclusive, hence the + 1: a count of 5 needs 6 entries. A
    // negative count still gives one entry. A table that is already larger is never cut, so
    // earlier results survive a smaller count.
    const std::size_t size = static_cast<std::size_t>(std::max(MaxTracks, 0)) + 1;
    if (!table)
        table.emplace(size, -1);
    else if (table->size() < size)
        table->resize(size, -1);
    return *table;
}

// Only moves the ends of the view; the result still points into the caller's text.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

LevelState::LevelState() : createdAt(ZRF::X::NowDateToString()) {
    IdbAccess* db = App::dbAccess();
    UID = db ? db->UserId() : "NS";
}

LevelState::LevelState(std::string code, std::string stateType) : LevelState() {
    Code = std::move(code);
    StateType = std::move(stateType);
}

void LevelState::StartDateDT(engine::Clock::time_point dt) {
    StartDate = ZRF::X::DateToString(dt);
}
void LevelState::FinishDateDT(engine::Clock::time_point dt) {
    FinishDate = ZRF::X::DateToString(dt);
}
void LevelState::UpdatedDT(engine::Clock::time_point dt) {
    Updated = ZRF::X::DateToString(dt);
}

int LevelState::CalcPS(bool UsePoints) const {
    if (!TrackerPoints)
        return 0;
    // A tracker earned with 0 points still counts as found: the table {-1, 5, 0, 3} gives a count
    // of 3 and a sum of 8.
    int total = 0;
    for (int points : *TrackerPoints)
        if (points != -1)
            total += UsePoints ? points : 1;
    return total;
}

std::optional<int> LevelState::TrackerIndex(std::string_view id, int MaxTracks) {
    id = Trimmed(id);
    int value = 0;
    // The end test makes the whole text count: " 7 " was trimmed and gives 7, but "7a" is refused,
    // and so is "+7", because from_chars takes no plus sign.
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (id.empty() || ec != std::errc() || end != id.data() + id.size())
        return std::nullopt;
    // The callers here pass the same capped count that sized their table, so an accepted id always
    // fits it. With a negative MaxTracks no id passes.
    if (value < 0 || value > MaxTracks)
        return std::nullopt;
    return value;
}

void LevelState::AddHints(const std::vector<int>& newHints, int MaxTracks) {
    MaxTracks = Capped(MaxTracks);
    if (newHints.empty())
        return;
    // Unlike the points tables, new entries here are 0, meaning no hint used, so Grown with its -1
    // filling does not serve.
    const std::size_t size = static_cast<std::size_t>(std::max(MaxTracks, 0)) + 1;
    if (!Hints || Hints->empty())
        Hints.emplace(size, 0);
    else if (Hints->size() < size)
        Hints->resize(size, 0);
    for (int id : newHints) {
        if (id < 0 || id > MaxTracks)
            continue;
        (*Hints)[static_cast<std::size_t>(id)] = 1;
        // The search relies on the leading comma that HintsList starts with. Adding 3 to ",1,"
        // gives ",1,3,", and 2 is not mistaken for part of ",12,".
        const std::string item = std::to_string(id);
        if (HintsList.find("," + item + ",") == std::string::npos)
            HintsList += item + ",";
    }
}

void LevelState::SetTrackerMaxPoints(const std::vector<std::string>& TrackersListArr, int MaxPoints,
                                     int MaxTracks) {
    MaxTracks = Capped(MaxTracks);
    std::vector<int>& table = Grown(MaxTrackerPoints, MaxTracks);
    for (const auto& text : TrackersListArr) {
        const auto id = TrackerIndex(text, MaxTracks);
        if (!id)
            continue;
        int& entry = table[static_cast<std::size_t>(*id)];
        // -1 means not set yet, so the first offer is taken as it is; after that only a smaller
        // one replaces it. Offers of 5, 3 and 4 leave 3.
        if (entry == -1 || entry > MaxPoints)
            entry = MaxPoints;
    }
}

void LevelState::UpdateTrackerPoints(const std::optional<std::vector<int>>& SceneMaxTrackerPoints,
                                     const std::vector<std::string>& FoundTrackersListArr,
                                     int MaxTracks) {
    MaxTracks = Capped(MaxTracks);
    std::vector<int>& table = Grown(TrackerPoints, MaxTracks);
    for (const auto& text : FoundTrackersListArr) {
        const auto id = TrackerIndex(text, MaxTracks);
        if (!id)
            continue;
        const auto at = static_cast<std::size_t>(*id);
        // An id beyond the scene's table counts as -1.
        const int worth = SceneMaxTrackerPoints && at < SceneMaxTrackerPoints->size()
                              ? (*SceneMaxTrackerPoints)[at]
                              : -1;
        // The worth replaces the entry instead of adding to it, so finding a tracker again does
        // not earn its points twice. A tracker without a worth keeps what it had.
        if (worth != -1)
            table[at] = worth;
    }
}

std::vector<int> LevelState::ExpandArray(const std::vector<int>& A1, int NewMax) {
    // The negative test must come before the cast, which would turn -1 into a huge size. As an
    // example of growth, {4} with NewMax 3 becomes {4, -1, -1, -1}.
    if (NewMax < 0 || A1.size() >= static_cast<std::size_t>(NewMax))
        return A1;
    std::vector<int> out = A1;
    out.resize(static_cast<std::size_t>(NewMax) + 1, -1);
    return out;
}

void LevelState::SaveToDB() const {
    DbWrite::ObjToGS(*this, DbCollections::LevelStates, "States." + Code, false, "", "", true, true,
                     "");
}

bool LevelStates::Add(const std::string& code, const LevelState& LS) {
    return LevelStatesList.emplace(code, LS).second;
}

// The pointer leads into the map itself, so changes through it change the stored state. It stays
// valid while other codes are added, until this entry is removed.
LevelState* LevelStates::Item(const std::string& code) {
    auto it = LevelStatesList.find(code);
    return it == LevelStatesList.end() ? nullptr : &it->second;
}

const LevelState* LevelStates::Item(const std::string& code) const {
    auto it = LevelStatesList.find(code);
    return it == LevelStatesList.end() ? nullptr : &it->second;
}

bool LevelStates::LevelStateBeenPlayed(const std::string& code) const {
    const LevelState* state = Item(code);
    return state && state->TimesPlayed > 0;
}

LevelState* LevelStates::ReturnParent(const std::string& code) {
    // Only the first dash matters: "AB-12-3" looks up "AB", while "-X" and "AB" are looked up
    // whole.
    const auto dash = code.find('-');
    if (dash == std::string::npos || dash == 0)
        return Item(code);
    return Item(code.substr(0, dash));
}

int LevelStates::CalcPS(bool UsePoints) const {
    int total = 0;
    for (const auto& [code, state] : LevelStatesList)
        if (state.StateType == "Scene")
            total += state.CalcPS(UsePoints);
    return total;
}

std::string LevelStates::ReturnJSON(std::string_view Splitter, bool Pretty) const {
    std::string out;
    for (const auto& [code, state] : LevelStatesList) {
        std::string json = engine::json::ToJson(state, Pretty);
        if (json.size() < 6)
            continue;
        out += json;
        out += Splitter;
    }
    return out;
}

engine::json::Result<ImportLevelStatesobj> ImportLevelStatesobj::FromJson(std::string_view text) {
    // The false argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next test turns into an error result.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return engine::json::Error{engine::json::Error::Kind::Syntax,
                                   "level states: not a JSON object"};
    ImportLevelStatesobj out;
    const auto arr = parsed.find("ARR1");
    if (arr == parsed.end() || arr->is_null())
        return out;
    if (!arr->is_object())
        return engine::json::Error{engine::json::Error::Kind::Type, "ARR1: not an object"};
    for (const auto& [code, value] : arr->items()) {
        if (value.is_null())
            continue;
        LevelState state;
        // The first state that cannot be read ends the whole import, so no partial set is
        // returned. The code is put into the message to show which entry failed, while null
        // entries are simply passed over.
        if (auto error = engine::json::FromJsonValue(value, state)) {
            error.message = "ARR1." + code + ": " + error.message;
            return error;
        }
        out.ARR1.emplace(code, std::move(state));
    }
    return out;
}

std::string ImportLevelStatesobj::ToJson(bool pretty) const {
    // Starting from an object rather than null makes an empty set come out as {}. The ordered type
    // keeps the insertion order, here the map's code order.
    nlohmann::ordered_json states = nlohmann::ordered_json::object();
    for (const auto& [code, state] : ARR1)
        states[code] = engine::json::ToJsonValue(state);
    nlohmann::ordered_json root;
    root["ARR1"] = std::move(states);
    // An indent of -1 writes everything on one line. The replace handler substitutes invalid UTF-8
    // bytes, where the default would throw and lose the whole export.
    return root.dump(pretty ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
