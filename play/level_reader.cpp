/*
 * Turns level text into a checked levelobj. ReadLevelJSON parses into a working copy through
 * ReadInto, which removes null key frames first, then runs CheckLevelForPlay and moves the copy
 * into the caller's level when no problem was reported. An empty detail string means success
 * throughout.
 */
#include "play/level_reader.h"

#include "engine/core/log.h"
#include "engine/json/json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <utility>

std::string CheckLevelForPlay(const levelobj& level) {
    if (!level.TrackObjs || level.TrackObjs->empty())
        return "TrackObjs: the level has no trackers";
    if (level.numframes < 0 || level.numframes > kMaxLevelFrames)
        return fmt::format("numframes: {} is outside 0..{}", level.numframes, kMaxLevelFrames);
    const auto& list = *level.TrackObjs;
    const int last = static_cast<int>(list.size()) - 1;
    long long expanded = 0;
    for (int i = 0; i <= last; ++i) {
        const trackerobj& t = list[static_cast<std::size_t>(i)];
        // Play code relies on id and position being the same number: ProcessJSONLevel lists
        // positions, while hint slots are looked up by trackid.
        if (t.trackid != i)
            return fmt::format("TrackObjs[{}].trackid: {} differs from its position", i, t.trackid);
        if (i > 0 && t.Paired != 0 && (t.Paired < 0 || t.Paired > last || t.Paired == i))
            return fmt::format("TrackObjs[{}].Paired: {} names no other tracker", i, t.Paired);
        // Counts what ProcessJSONLevel expands: used trackers, and tracker 0 even when unused. At
        // 108000 frames a tracker takes 108005 slots, so 148 of them pass (15984740) and 149 do
        // not (16092745).
        if (t.use || i == 0)
            expanded += level.numframes + 5LL;
    }
    if (expanded > kMaxLevelFrameSlots)
        return fmt::format("{} trackers of {} frames need {} frame slots, more than {}", last + 1,
                           level.numframes, expanded, kMaxLevelFrameSlots);
    return {};
}

namespace {

// A key-frame list may hold null entries; they are absent key frames and are skipped, not
// read as a key frame at frame 0.
void DropAbsentKeyFrames(nlohmann::json& doc) {
    auto trackers = doc.find("TrackObjs");
    if (trackers == doc.end() || !trackers->is_array())
        return;
    for (auto& t : *trackers) {
        if (!t.is_object())
            continue;
        auto keys = t.find("TrackPositions");
        if (keys == t.end() || !keys->is_array())
            continue;
        auto& list = keys->get_ref<nlohmann::json::array_t&>();
        std::erase_if(list, [](const nlohmann::json& k) { return k.is_null(); });
    }
}

engine::json::Error ReadInto(std::string_view text, levelobj& read) {
    // The last argument turns exceptions off, so malformed text gives a discarded value that can
    // be tested.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())  // let the JSON utility say what is wrong
        return engine::json::FromJsonOverwrite(text, read);
    // Has to come before the conversion, which would otherwise meet the null entries.
    DropAbsentKeyFrames(doc);
    return engine::json::FromJsonValue(doc, read);
}

}  // namespace

LevelReadError ReadLevelJSON(std::string_view text, levelobj& level) {
    levelobj read = level;
    std::string detail;
    if (const engine::json::Error error = ReadInto(text, read))
        detail = error.kind == engine::json::Error::Kind::Empty
                     ? "the text is empty: " + error.message
                     : error.message;
    else
        detail = CheckLevelForPlay(read);
    if (!detail.empty()) {
        // Logged before the return, which moves detail away.
        engine::Log::Error("Level file {} '{}' not read: {}", level.levelfilename, read.levelcode,
                           detail);
        return {kLevelReadFailedText, std::move(detail)};
    }
    level = std::move(read);
    return {};
}
