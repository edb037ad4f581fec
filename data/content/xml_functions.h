#pragma once
// Small synchronous file helpers shared by the loaders and the publishing tools. The web
// player keeps no local files: there every test answers "missing", reads give nothing and
// writes and deletes do nothing, so callers fall back to the web or to no caching. File
// system errors are logged and answered the same way; nothing here throws.
//
// There is deliberately no blocking web existence test: the frame loop must never wait for
// the network (use engine::WebRequest::Head and poll it instead).
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class XMLFunctions : public engine::Behaviour {
  public:
    static bool LocalFileExists(const std::string& filename);
    // Deletes the file when it exists.
    static void DeleteFile(const std::string& FileName);
    // The whole file as text; "" when it does not exist.
    static std::string ReadTextFile(const std::string& Filename);
    // Replaces the file with the text (through a temporary file, so no half file is left).
    static void SaveTextFile(const std::string& Filename, std::string_view Contents);
    // Bytes; 0 when the file does not exist (larger files are cut to the 32-bit range).
    static int LocalFileSize(const std::string& filename);
    // Of the creation and last-write times the later one (UseLatestDate) or the earlier one;
    // now minus 100 years when the file does not exist.
    static engine::Clock::time_point LocalFileDateTime(const std::string& filename,
                                                       bool UseLatestDate);

    // The text of a text file's bytes decoded by its byte-order mark (UTF-8, UTF-16 or UTF-32,
    // either byte order), as UTF-8 without the mark; bytes without a mark are taken as UTF-8.
    static std::string GetTextWithoutBOM(std::span<const std::uint8_t> textAsset);
    // The text without one trailing comma (lists built of "id," pieces).
    static std::string RemoveStrEndComma(std::string_view str);
    // The text read as a floating-point number, truncated toward zero; 0 when unreadable.
    int ConvertStringToInt(std::string_view str) const;
};
