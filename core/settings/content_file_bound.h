#pragma once
// The bound on the menu-system and level files the game reads or stores
// (CurrentSettings::MaxContentFileKB): a file of hundreds of megabytes costs minutes and
// gigabytes to read, so it is refused with a message instead.
#include <cstdint>
#include <string>

// "" when a file of `bytes` may be read; else the message that refuses it, naming `what`.
std::string ContentFileTooLarge(std::uintmax_t bytes, const std::string& what);
