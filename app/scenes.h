#pragma once
// Registers every scene of the game with the engine, and names the first one.
#include <string>

namespace zarvo {

void RegisterScenes();
// The scene the program starts with.
std::string FirstScene();

}  // namespace zarvo
