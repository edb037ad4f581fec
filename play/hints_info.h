#pragma once
// The hint order of one scene: which trackers the hints dialog offers, in which order. The
// file travels inside the scene's hint bundle; the publishing tools write it with Save.
// An order entry is a tracker id and also a position in the level's tracker list (the level
// data keeps the two equal).
#include "core/zrf/zrf_text_file.h"
#include "engine/json/result.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

struct HintsInfo {
    std::string SceneCode;
    std::vector<int> HintOrder;

    // SceneCode + "-Hintinfo.json".
    static std::string FileName(const std::string& SceneCode);

    // Writes the record as indented JSON to the override folder + SceneCode + "/" +
    // FileName(SceneCode), keeping the earlier file as a backup. A scene code that is
    // empty or holds a path separator or ".." is refused (it names a folder).
    ZRF::X::FileResult Save() const;

    // Reads the file's text (as found in the bundle); bad JSON is an error value.
    static engine::json::Result<HintsInfo> Parse(std::string_view text);
};
BOOST_DESCRIBE_STRUCT(HintsInfo, (), (SceneCode, HintOrder))
