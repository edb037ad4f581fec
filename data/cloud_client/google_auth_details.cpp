/*
 * Saves the account details through DbWrite::ObjToGS, doing nothing while the settings are absent
 * or disallow it.
 */
#include "data/cloud_client/google_auth_details.h"

#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"

void GoogleAuthDetails::SaveToDB() const {
    if (!App::CSI || !App::CSI->SaveGoogleAuthDetail)
        return;
    DbWrite::ObjToGS(*this, DbCollections::GoogleAuthDetails, "", false, "", "", true, false, "");
}
