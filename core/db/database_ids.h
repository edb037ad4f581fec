#pragma once
// The base of every database record: the three identity keys written with each document.
// "NGS" and "NFS" are placeholders the client never fills in; the cloud functions know the
// caller from its sign-in and fill the player's identity themselves.
#include "core/zrf/zrf_dates.h"

#include <boost/describe.hpp>

#include <string>

struct DataBaseIDs {
    // When the record was made, local time as "yyyy-MM-ddTHH:mm:ssZ".
    std::string Created = ZRF::X::NowDateToString();
    std::string PlayerID = "NGS";
    std::string UID = "NFS";
};
BOOST_DESCRIBE_STRUCT(DataBaseIDs, (), (Created, PlayerID, UID))
