#pragma once
// Starts text-file loads on its own object, keeps them in order and tells whether all of them
// have loaded. The local database reads the menu and settings files through it.
#include "data/content/file_load.h"
#include "engine/core/behaviour.h"

#include <memory>
#include <string>
#include <vector>

class XMLFunctions;

class FileLoadManager : public engine::Behaviour {
  public:
    // The XMLFunctions component on the same object, taken at start (null when there is none).
    XMLFunctions* xmlf = nullptr;
    // Every load in the list is Ready (true for an empty list); refreshed by CheckFiles.
    bool AllFilesLoaded = true;

    void Start() override;

    // Logs "AddFile <name>", starts a load of the file on this component and adds it to the
    // list; returns the load (already finished when the file is local).
    std::shared_ptr<FileLoad> AddFile(const std::string& filename);
    void CheckFiles();
    // The first load, in the order added, whose name contains the text; null when none.
    std::shared_ptr<FileLoad> FindFileLoad(const std::string& filename) const;
    void ResetManager();

    // A file beside the application's folders (the platform's documents folder on iPhone).
    static std::string pathForDocumentsFile(const std::string& filename);
    // Writes the text and a line end as the whole file.
    static void writeStringToFile(const std::string& str, const std::string& filename);
    // The file's first line; "" when it does not exist.
    static std::string readStringFromFile(const std::string& filename);

  private:
    std::vector<std::shared_ptr<FileLoad>> LoadingFileslst;
};
