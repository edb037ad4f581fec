/*
 * Holds name constants only, fixed at compile time. As inline variables they are one shared object
 * for the whole program, and the two arrays can be walked in a loop or by index.
 */
#pragma once
// The admin screen's controls by object name, in the order their values are saved: the
// text fields (IFList) and the toggles (togslist). The scene builder makes them and the
// screen finds them under these names, which are also the last part of each saved key.
#include <array>
#include <string_view>

namespace admin_controls {

// The array size is written out by hand and has to follow each change of the list. Too many names
// fail to compile, but too few leave empty names at the end without an error. A name is part of a
// saved key, so changing its spelling, even only its case, makes a different key that no longer
// leads to the value saved before. An entry put in the middle shifts the index of those after it,
// which matters to code that pairs names with controls by position.
inline constexpr std::array<std::string_view, 29> kTextFields{"CheckIconCompressDir",
                                                              "DevLevelsIF",
                                                              "levelVidsJsonFileName_InputField",
                                                              "OutputVDLMDir",
                                                              "HQLevelsFile",
                                                              "CheckMenuJSONFileName",
                                                              "CheckWebDir",
                                                              "CheckLocalDir",
                                                              "LevelJSONDir",
                                                              "MenuJSONDir",
                                                              "ImpMenuJSONFileName",
                                                              "ExpMenuJSONFileName",
                                                              "LevelsTagIF",
                                                              "StartMenuCodeIF",
                                                              "OutPutSortOrderDirIF",
                                                              "OutPutMenuSysFilenameIF",
                                                              "DBLevelsTagIF",
                                                              "UpdateSortOrdDirIF",
                                                              "LocationOverrideFileIF",
                                                              "UploadMenuSysCode",
                                                              "UploadMenuSysTag",
                                                              "UploadMenuSysFile",
                                                              "SaveSceneTagIF",
                                                              "MoszelOverrideFileNameIF",
                                                              "FirstLessonCodeIF",
                                                              "LessonPlanIF",
                                                              "DBUpdKeyValue",
                                                              "DBUpdJson",
                                                              "DBUpdCollectionName"};

// The size rule of kTextFields holds here too: with 18 declared, taking one name out without
// lowering the number would leave kToggles[17] empty, and a loop over the array would still visit
// it. The spellings, DBUpdOverwite included, have to match the object names and the saved keys
// letter for letter.
inline constexpr std::array<std::string_view, 18> kToggles{"HBHQOnly",
                                                           "HBMissingOnly",
                                                           "DevLevelsOverride",
                                                           "CheckLocalLevels",
                                                           "UseLocalJSONLevels",
                                                           "togCreateLevelJsonFile",
                                                           "UseExportMenuSystemsFile",
                                                           "IncludeLocationOverride",
                                                           "IncludeMoszelOverride",
                                                           "VDLMOverrideCacheDir",
                                                           "VDLMCopyVids",
                                                           "VDLMCopyHQVids",
                                                           "TestAllLevels",
                                                           "DBUpdOverwite",
                                                           "VDLMCopyMQ1",
                                                           "VDLMCopyMQ3",
                                                           "VDLMCopyMQ5",
                                                           "VDLMCopyMQ7"};

// Outside the saved lists.
inline constexpr std::string_view kStatus = "Status";
// Like kStatus, a single name apart from the arrays, so a loop over kTextFields or kToggles
// doesn't reach it and code has to ask for it by this constant.
inline constexpr std::string_view kSaveFilesDir = "SaveFilesDir";

}  // namespace admin_controls
