/*
 * Checks that joining a name to a base folder gives a path below that base, and gives nothing for
 * a name that is empty, absolute, climbs out or contains a backslash.
 */
#include "engine/core/paths.h"

#include <gtest/gtest.h>

namespace {

struct SafeCase {
    const char* name;
    bool safe;
};

TEST(PathsTest, SafeJoinRejectsNamesThatLeaveTheBase) {
    // "a/../../x" goes down one level and up two, so it leaves the base although it starts inside
    // it.
    const SafeCase cases[] = {
        {"level-ABC-1.json", true},
        {"VideoCache/a.mp4", true},
        {"a/./b", true},
        {"", false},
        {"../x", false},
        {"a/../../x", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"..", false},
    };
    for (const auto& c : cases) {
        auto joined = engine::Paths::SafeJoin("/base", c.name);
        EXPECT_EQ(joined.has_value(), c.safe) << c.name;
        if (joined)
            EXPECT_EQ(joined->string().rfind("/base/", 0), 0u) << c.name;
    }
}

}  // namespace
