#pragma once
// The record editor of the admin screen: one cloud record read into the screen's record
// fields and written back (merged, or replaced with DBUpdOverwite), a player's account
// deleted, and setup access granted. The cloud allows the reads of other players' records,
// the named writes, the deletion and the grant to administrators only; a refusal comes back
// as the database interface's own error record.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"

#include <string>

class AdminScreen;
class GoogleCloudFunctions;

class AdminDBUpdate : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::InputField> UID_IF;
    engine::Ref<AdminScreen> AS;
    engine::Ref<GoogleCloudFunctions> GCF;

    void Start() override;

    void GetRecordfromDB();
    void GotJSONfromDB(const std::string& json);
    void SaveRecordtoDB();
    // False (the reason in the error log) when the record fields are not fit to use.
    bool CheckSettings(bool ignorejson);
    void DeleteFirebaseAccount();
    void GrantSetupAccess();
};
