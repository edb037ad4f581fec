// The database interface is included by most of the game: it must not bring the whole JSON
// library with it, or every file that saves a record pays for parsing it.
#include "core/db/db_access.h"
#include "core/dialogs/dialog_display.h"
#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "the database interface headers include the whole JSON library"
#endif

#include <gtest/gtest.h>
#include <boost/describe.hpp>
#include <nlohmann/json.hpp>

namespace {

struct Score {
    std::string Level;
    int Points = 0;
};
BOOST_DESCRIBE_STRUCT(Score, (), (Level, Points))

TEST(DbObject, HoldsTheRecordAsItWasWhenHandedOver) {
    Score score{"CITY-1", 10};
    const DbObject taken = score;
    score.Points = 99;
    const DbObject copy = taken;
    EXPECT_EQ(taken.Text(), R"({"Level":"CITY-1","Points":10})");
    EXPECT_EQ(copy.Json()["Points"], 10);
    EXPECT_EQ(DbObject().Text(), "null");
    EXPECT_EQ(DbObject(nlohmann::ordered_json{{"b", 1}, {"a", 2}}).Text(), R"({"b":1,"a":2})");
}

}  // namespace
