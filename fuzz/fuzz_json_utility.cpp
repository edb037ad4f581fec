// The engine's JSON utility on a record of every field kind the game's records use: any
// text reads or gives an error value, and what reads is written back as text that reads
// the same.
#include "engine/json/json.h"

#include <boost/describe.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The game's enumerations are all scoped (a fixed underlying type), described or not.
enum class Mode { Classic = 0, Timed = 1, Zen = 5 };
BOOST_DESCRIBE_ENUM(Mode, Classic, Timed, Zen)
enum class Plain : std::uint8_t { A, B = 7 };

struct Settings {
    Mode GameType = Mode::Classic;
    int Rounds = 3;
    float Speed = 1.0f;
};
BOOST_DESCRIBE_STRUCT(Settings, (), (GameType, Rounds, Speed))

struct Level {
    std::string Name;
    int Stars = 0;
};
BOOST_DESCRIBE_STRUCT(Level, (), (Name, Stars))

struct Base {
    int Id = 0;
    std::string Owner = "me";
};
BOOST_DESCRIBE_STRUCT(Base, (), (Id, Owner))

struct Profile : Base {
    std::int64_t Big = 0;
    std::uint64_t UBig = 0;
    std::uint8_t Small = 0;
    float Volume = 0.5f;
    double Ratio = 0.25;
    bool Sound = true;
    Mode LastMode = Mode::Classic;
    Plain Mark = Plain::A;
    Settings DefaultSettings;
    std::vector<Level> Levels;
    std::vector<int> Scores{1, 2, 3};
    std::vector<bool> Flags;
    std::array<int, 3> Slots{};
    std::shared_ptr<Level> Current;
    std::optional<int> Best;
    std::map<std::string, int> Counts;  // never read nor written
};
BOOST_DESCRIBE_STRUCT(Profile, (Base),
                      (Big, UBig, Small, Volume, Ratio, Sound, LastMode, Mark, DefaultSettings,
                       Levels, Scores, Flags, Slots, Current, Best, Counts))

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = engine::json::FromJson<Profile>(text);
    if (!read.ok())
        return 0;
    const std::string written = engine::json::ToJson(read.value());
    auto again = engine::json::FromJson<Profile>(written);
    if (!again.ok() || engine::json::ToJson(again.value()) != written)
        std::abort();  // written text must read back to the same record
    return 0;
}
