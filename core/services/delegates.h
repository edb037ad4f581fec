#pragma once
// The callback types that subsystems hand to each other. An empty function means "no
// callback": callers test it before calling.
#include <functional>
#include <string>
#include <vector>

// No arguments: a transition's completion, a dialog's retry, an advert's start.
using VidStartEventHandler = std::function<void()>;
// A truth value (the back key, a pause, a loop point reached).
using BoolDelegate = std::function<void(bool)>;
// Success and messages: the end of the sign-in data import.
using BoolStringArrDelegate = std::function<void(bool, const std::vector<std::string>&)>;
// A JSON text: the reply of a database read.
using JSONStrDelegate = std::function<void(const std::string&)>;
