/*
 * Rebuilds the index by Code from FileList; a repeated Code keeps its first entry.
 */
#include "core/menu_system/menu_system_moszel_levels.h"

void MZFileList::InitDict() {
    FileListDict.clear();
    if (!FileList)
        return;
    for (const auto& file : *FileList)
        FileListDict.emplace(file.Code, file);
}
