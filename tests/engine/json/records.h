/*
 * Supplies the structs that the JSON tests write and read, with fields that cover numbers, text,
 * enums, nested records, lists, arrays and maps. Boost.Describe lists the bases and fields of the
 * structs, so code can walk them without naming them; a field left out of its list stays unseen.
 */
#pragma once
// Records shaped like the game's: a base record, nested settings, lists of records,
// nullable fields and dictionaries that JSON must leave out.
#include <boost/describe.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace records {

// The jump to 5 makes a number differ from a position in the list.
enum class Mode { Classic = 0, Timed = 1, Zen = 5 };
BOOST_DESCRIBE_ENUM(Mode, Classic, Timed, Zen)

enum Letter { LetterA, LetterB = 7 };  // not described: still an integer

struct PlaySettings {
    Mode GameType = Mode::Classic;
    int Rounds = 3;
    float Speed = 1.0f;
};
BOOST_DESCRIBE_STRUCT(PlaySettings, (), (GameType, Rounds, Speed))

struct Level {
    std::string Name;
    int Stars = 0;
};
BOOST_DESCRIBE_STRUCT(Level, (), (Name, Stars))

struct Record {
    int Id = 0;
    std::string Owner = "me";
};
BOOST_DESCRIBE_STRUCT(Record, (), (Id, Owner))

struct Profile : Record {
    std::string Name = "player";
    int Coins = 10;
    std::int64_t Big = 0;
    std::uint64_t UBig = 0;
    std::uint8_t Small = 0;
    float Volume = 0.5f;
    double Ratio = 0.25;
    bool Sound = true;
    Mode LastMode = Mode::Classic;
    Letter Mark = LetterA;
    PlaySettings DefaultPlaySettings;
    std::vector<Level> Levels;
    std::vector<int> Scores{1, 2, 3};
    std::vector<bool> Flags;
    std::vector<Mode> Modes;
    std::array<int, 3> Slots{};
    // The braces zero the elements, which would otherwise be indeterminate.
    int Corners[2]{};
    std::shared_ptr<Level> Current;
    std::optional<int> Best;
    std::map<std::string, int> Counts;
    std::unordered_map<std::string, int> Seen;
};
// Naming Record as a base is what makes Id and Owner reachable through Profile's description.
BOOST_DESCRIBE_STRUCT(Profile, (Record),
                      (Name, Coins, Big, UBig, Small, Volume, Ratio, Sound, LastMode, Mark,
                       DefaultPlaySettings, Levels, Scores, Flags, Modes, Slots, Corners, Current,
                       Best, Counts, Seen))

}  // namespace records
