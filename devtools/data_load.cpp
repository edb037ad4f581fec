#include "devtools/data_load.h"

#include <algorithm>

namespace {

// Both lists' records in order; null when neither load has the list.
template <typename W>
std::shared_ptr<W> Combine(const std::shared_ptr<W>& a, const std::shared_ptr<W>& b) {
    if (!a && !b)
        return nullptr;
    auto out = std::make_shared<W>();
    out->Results.emplace();
    for (const auto& from : {a, b})
        if (from && from->Records())
            out->Results->insert(out->Results->end(), from->Records()->begin(),
                                 from->Records()->end());
    return out;
}

}  // namespace

std::shared_ptr<GSPlayer> GSPlayerData::FindPlayer(const std::string& GsID) {
    std::shared_ptr<GSPlayer> found;
    for (const GSPlayer& p : Results)
        if (p._id.oid == GsID) {
            PlayerResults = {p};
            found = std::make_shared<GSPlayer>(p);
        }
    return found;
}

std::shared_ptr<DataLoad> CombineDataLoads(const DataLoad& DL1, const DataLoad& DL2) {
    auto out = std::make_shared<DataLoad>();
    out->EVLD = Combine(DL1.EVLD, DL2.EVLD);
    out->ERLD = Combine(DL1.ERLD, DL2.ERLD);
    out->DVD = Combine(DL1.DVD, DL2.DVD);
    out->GSD = Combine(DL1.GSD, DL2.GSD);
    out->UDD = Combine(DL1.UDD, DL2.UDD);
    out->USD = Combine(DL1.USD, DL2.USD);
    out->LSD = Combine(DL1.LSD, DL2.LSD);
    out->TFED = Combine(DL1.TFED, DL2.TFED);
    out->UALD = Combine(DL1.UALD, DL2.UALD);
    out->RTSD = Combine(DL1.RTSD, DL2.RTSD);
    out->ADLD = Combine(DL1.ADLD, DL2.ADLD);
    out->UCAD = Combine(DL1.UCAD, DL2.UCAD);
    out->MZSD = Combine(DL1.MZSD, DL2.MZSD);
    if (!out->LSD)
        out->LSD = std::make_shared<LevelStatesData>();
    return out;
}
