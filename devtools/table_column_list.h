#pragma once
// The column lists of the data explorer's tables: fixed per table by the column-list file,
// or by the table's first drawing while the scene is open. The file is never written.
//
// The file: {"ColNames": {"PlayedGamesTable": "Updated,LevelCode,UID", ...}}, field names
// separated by "," without blanks ("A.B" for field B of the record in field A).
#include <boost/describe.hpp>

#include <map>
#include <string>
#include <vector>

class DETableColumnList {
  public:
    std::map<std::string, std::string> ColNames;

    // Where the file is looked for (in the data folder by default).
    std::string Filename;

    DETableColumnList();
    // Reads the file; a missing one logs "Can not find " and its name, and a file without
    // "ColNames" (or unreadable) leaves the lists as they are.
    void Load();
    // The table's list from the file or an earlier drawing; otherwise Flds, which becomes
    // the table's list when AddIfMissing.
    std::vector<std::string> GetColList(const std::string& TableName,
                                        const std::vector<std::string>& Flds, bool AddIfMissing);
};
