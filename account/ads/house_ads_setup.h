#pragma once
// The program's advert networks: each link name gets a house network on the content store's
// advert list, its clips kept in the download cache.
#include <string>

namespace HouseAds {

// The advert list within the content store.
inline constexpr const char* kListPath = "ADS/AdList.json";

// Installs the maker of engine::ads::AdNetworks; each network reads the list of the content
// store in use when it is made (ContentStoreAddress::ContentRoot).
void Install();

}  // namespace HouseAds
