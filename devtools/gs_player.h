#pragma once
// The former backend's players, as its player-list export holds them.
#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <vector>

struct GSlocation {
    std::string country;
    std::string city;
    float latitide = 0;
    float longditute = 0;
};
BOOST_DESCRIBE_STRUCT(GSlocation, (), (country, city, latitide, longditute))

struct GSId {
    std::string oid;  // the former backend's player id
};
BOOST_DESCRIBE_STRUCT(GSId, (), (oid))

struct GSPlayer {
    std::string userName;
    std::string displayName;
    int sessionCountTotal = 0;
    GSlocation location;
    GSId _id;
    std::string UID;
};
BOOST_DESCRIBE_STRUCT(GSPlayer, (), (userName, displayName, sessionCountTotal, location, _id, UID))

struct GSPlayerData {
    std::vector<GSPlayer> Results;
    // The player a one-player view picked; one empty slot until then.
    std::vector<GSPlayer> PlayerResults{GSPlayer{}};

    // Every player whose id is GsID becomes the single element of PlayerResults; the last
    // match is returned. Null without a match, and PlayerResults is left as it was.
    std::shared_ptr<GSPlayer> FindPlayer(const std::string& GsID);
};
BOOST_DESCRIBE_STRUCT(GSPlayerData, (), (Results, PlayerResults))
