#pragma once
// Pieces of paths and web addresses ("/" separates folders), and the texts shown to the
// player that hide file details outside developer mode. None of these fail on a text that
// lacks the separator they look for.
#include <string>
#include <string_view>

namespace ZRF::X {

// The text after the last "/"; the whole text when it has none.
std::string RemoveFilePath(std::string_view FilePath);
// The folder: the text before the last "/"; "" when there is none.
std::string ReturnFilePath(std::string_view FilePath);
// From after the first "/" up to and including the last ("a/b/c" gives "b/"); with fewer
// than two "/", RemoveFilePath of the path.
std::string RemoveMiddleFilePath(std::string_view FilePath);

// Starts with "http:" or "https:", in any case.
bool IsWebSource(std::string_view Filename);
// Repairs a web address whose "http:/" or "https:/" (lower case) lost its second slash,
// as joining paths does; every other text is returned unchanged.
std::string FixHTTPFileName(std::string_view VidFilePath);

// The full name in developer mode or in the Windows editor, else only the file's name.
std::string ReturnDebugFileName(std::string_view FileName);
// HiddenText in developer mode or in the Windows editor, else Text.
std::string ReturnDebugString(std::string_view Text, std::string_view HiddenText);

}  // namespace ZRF::X
