/*
 * Keeps one comma-joined string of column names per table, seeded from a JSON file by Load and
 * extended by GetColList. Load replaces the whole map, so it belongs before the first GetColList:
 * a later successful Load drops the lists that drawings have added.
 */
#include "devtools/table_column_list.h"

#include "devtools/reply_text.h"
#include "engine/core/async_file.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

namespace {

// Empty pieces are kept: "A,,B" gives three names, the middle one empty. For the last piece comma
// is npos, and substr cuts the oversized count to what is left.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

}  // namespace

DETableColumnList::DETableColumnList()
    : Filename(
          (engine::Paths::DataDir() / "AdminScreenSetttings" / "DETableColumnList.json").string()) {
}

void DETableColumnList::Load() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Filename, ec)) {
        engine::Log::Info("Can not find {}", Filename);
        return;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!engine::AsyncFile::ReadNow(Filename, bytes, &error)) {
        engine::Log::Warning("Can not read {}: {}", Filename, error);
        return;
    }
    // With exceptions switched off, a syntax error yields a discarded value, which is tested next.
    const auto file = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        engine::Log::Warning("{} is not a JSON object", Filename);
        return;
    }
    const auto names = file.find("ColNames");
    if (names == file.end() || !names->is_object())
        return;
    // Collected apart from ColNames, so that a bad entry halfway through leaves the earlier lists
    // whole.
    std::map<std::string, std::string> lists;
    for (const auto& [table, columns] : names->items()) {
        if (!columns.is_string()) {
            engine::Log::Warning("{}: the columns of {} are not a text", Filename, table);
            return;
        }
        lists[table] = columns.get<std::string>();
    }
    ColNames = std::move(lists);
}

std::vector<std::string> DETableColumnList::GetColList(const std::string& TableName,
                                                       const std::vector<std::string>& Flds,
                                                       bool AddIfMissing) {
    // A stored list wins even when Flds has changed: after "A,B" is stored, a call with A and C
    // still returns A and B.
    if (auto it = ColNames.find(TableName); it != ColNames.end())
        return Split(it->second);
    // An empty list would come back as one nameless column.
    if (AddIfMissing && !Flds.empty())
        ColNames[TableName] = fmt::format("{}", fmt::join(Flds, ","));
    return Flds;
}
