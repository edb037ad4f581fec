/*
 * Builds the JSON text of a small level from a plain description, so that a test names just the
 * values it cares about. A test fills a TestLevel, with designated initializers if it likes, and
 * LevelJson turns it and its trackers into the text. Writing that text to a file is left to the
 * caller, and nothing is kept between calls.
 */
#pragma once
// Small level files for the tools' tests, in the game's level format.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace publishing_test {

struct TestTracker {
    int width = 100;
    int height = 100;
    bool bonus = false;
    bool use = true;
};

struct TestLevel {
    std::string code;
    int version = 1;
    std::string levelname = "Level";
    int difficulty = 1;
    int minScore = 0;
    std::string orientation;
    std::vector<TestTracker> trackers{TestTracker{}};
    int frames = 100;
    float rate = 25;
    bool reverse = false;
    bool doubleReverse = false;
};

inline std::string LevelJson(const TestLevel& level) {
    nlohmann::ordered_json trackers = nlohmann::ordered_json::array();
    const auto tracker = [](int id, const TestTracker& t) {
        return nlohmann::ordered_json{{"name", "T" + std::to_string(id)},
                                      {"trackid", id},
                                      {"Height", t.height},
                                      {"Width", t.width},
                                      {"use", t.use},
                                      {"bonus", t.bonus},
                                      {"TrackPositions", {{{"FrN", 0}, {"X", 100}, {"Y", 100}}}}};
    };
    // Id 0 is a 10 by 10 tracker put ahead of the listed ones, whose ids therefore start at 1. Two
    // listed trackers give three objects in TrackObjs, while numtracks says 2.
    trackers.push_back(tracker(0, TestTracker{10, 10}));
    for (std::size_t i = 0; i < level.trackers.size(); ++i)
        trackers.push_back(tracker(static_cast<int>(i) + 1, level.trackers[i]));
    // "AAA-1" gives the scene "AAA". A code without a dash is its own scene, since find then
    // returns npos and substr takes the whole string.
    const std::string scene = level.code.substr(0, level.code.find('-'));
    return nlohmann::ordered_json{{"levelcode", level.code},
                                  {"scenecode", scene},
                                  {"levelname", level.levelname},
                                  {"framerateval", level.rate},
                                  {"numtracks", level.trackers.size()},
                                  {"numframes", level.frames},
                                  {"includesreverse", level.reverse},
                                  {"includesdoublereverse", level.doubleReverse},
                                  {"leveltype", "H"},
                                  {"orientation", level.orientation},
                                  {"movement", "M"},
                                  {"Difficulty", level.difficulty},
                                  {"VersionNo", level.version},
                                  {"MinSuccessScore", level.minScore},
                                  {"TrackObjs", trackers}}
        .dump(1);
}

}  // namespace publishing_test
