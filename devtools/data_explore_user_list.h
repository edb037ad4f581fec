#pragma once
// The player ids collected from the explorer's tables (add-user mode), kept in the stored
// setting "DEUserList" as the ids joined by ",", and shown as "<count>-<ids>".
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"

#include <string>
#include <vector>

class DataExploreUserList : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::InputField> UserListIF;
    std::vector<std::string> UserList;

    void Start() override;
    // An id already listed changes nothing; otherwise it is added and the list stored.
    void AddtoUserList(const std::string& GSid);
    // Empties the shown list; the stored one stays until the next addition.
    void ClearUserList();
    void Display();
};
