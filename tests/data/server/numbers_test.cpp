// Numbers at the edges of their range: counts that do not fit a whole number and sums that
// would wrap, turn infinite or change sign are refused with a clear error, and the stored
// value stays what the caller last sent.
#include <cstdint>
#include <limits>

#include "tests/data/server/game_cloud_test_support.h"

namespace server_test {
namespace {

// The fixture signs in one player, and the tests send extreme numbers through the read counts, the
// increments and the saves. Each test then reads the stored data back, because a refusal counts
// only if it left the value alone. Totals and Add both work on the player's "UserData" document,
// so a case must store its starting value before it adds to it.
class NumbersTest : public GameCloudTest {
  protected:
    void SetUp() override {
        GameCloudTest::SetUp();
        player = Player("counts@example.test");
    }
    // Gives null when the player has no document yet, which lets a test tell "nothing was stored"
    // from a stored value.
    json Totals() {
        json docs = Bodies(Docs(*player, "UserData"));
        return docs.empty() ? json() : docs[0];
    }
    std::string Add(json data) {
        return CallCode(*player, "IncrementDocumentValues",
                        {{"COLLNAME", "UserData"}, {"DATA", std::move(data)}});
    }
    std::unique_ptr<Client> player;
};

TEST_P(NumbersTest, CountsOutsideWholeNumbersAreRefused) {
    CallOk(*player, "SaveJSONDoc", Save("Scores", "", {{"S", 1}}, true));
    // 9223372036854775808.0 is 2^63, one more than the largest signed 64-bit number, so it is the
    // closest miss among these counts.
    for (const json& count : {json(1e300), json(-1e300), json(9223372036854775808.0),
                              json(std::numeric_limits<std::uint64_t>::max())}) {
        for (const char* key : {"MAXRECS", "SKIPRECS"}) {
            EXPECT_EQ(CallCode(*player, "GETJSONDOCS", {{"COLLNAME", "Scores"}, {key, count}}),
                      "InvalidArgument")
                << key << " " << count.dump();
        }
    }
    EXPECT_EQ(Docs(*player, "Scores", "", 1, nullptr, 0).size(), 1u)
        << "ordinary counts still read";
}

TEST_P(NumbersTest, SumsThatDoNotFitAreRefusedAndTheValueStays) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* what;
        json start;
        json add;
    };
    // The last case guards against a wrapping conversion: the largest unsigned value would turn
    // into -1, and 5 would quietly become 4.
    const Case cases[] = {
        {"past the largest whole number", max, 1},
        {"past the smallest whole number", min, -1},
        {"to infinity", 1e308, 1e308},
        {"an addend beyond whole numbers", 5, std::numeric_limits<std::uint64_t>::max()},
    };
    for (const Case& c : cases) {
        // The final false turns MERGE off, so each case replaces the document and starts from its
        // own value alone.
        ASSERT_EQ(CallCode(*player, "SaveJSONDoc",
                           Save("UserData", "", {{"N", c.start}}, false, nullptr, false)),
                  "ok");
        EXPECT_EQ(Add({{"N", c.add}}), "InvalidArgument") << c.what;
        EXPECT_EQ(Totals()["N"], c.start) << c.what;
    }
    // A value stored beyond whole numbers is not read as -1 either.
    CallOk(*player, "SaveJSONDoc",
           Save("UserData", "", {{"N", std::numeric_limits<std::uint64_t>::max()}}, false, nullptr,
                false));
    // Read as -1, the stored value would give -1 + 1 = 0 and the call would pass.
    EXPECT_EQ(Add({{"N", 1}}), "InvalidArgument");
    EXPECT_EQ(Totals()["N"], std::numeric_limits<std::uint64_t>::max());
}

TEST_P(NumbersTest, NumbersTooLargeForAnyValueAreNotStoredAsNull) {
    // The number is sent as JSON text because a double cannot hold 1e400.
    EXPECT_EQ(CallCode(*player, "SaveJSONDoc", Save("UserData", "", R"({"N":1e400})")),
              "InvalidArgument");
    EXPECT_EQ(Add(R"({"N":1e400})"), "InvalidArgument");
    // Both writes were refused and none came before them, so there must be no document at all.
    EXPECT_TRUE(Totals().is_null()) << Totals().dump();
}

CLOUD_OVER_BOTH_TRANSPORTS(NumbersTest);

}  // namespace
}  // namespace server_test
