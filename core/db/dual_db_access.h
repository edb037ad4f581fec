#pragma once
// A database component that keeps the base behaviour for every operation: it answers
// "UA", false, 0 and no login response, and ignores every write. Useful where a scene
// needs a database component but nothing may reach a real store.
#include "core/db/db_access.h"

class DualIdbAccess : public IdbAccess {};
