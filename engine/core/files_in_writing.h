#pragma once
// The files that workers are writing right now: a download's temporary file beside its
// target, a whole-file write's part file. Code that clears a folder of files it does not
// know spares these: the worker puts them in place (or removes them) itself when it ends.
// Any thread.
#include <filesystem>

namespace engine {

class FilesInWriting {
  public:
    // From before the file is created until after it is renamed or removed.
    static void Add(const std::filesystem::path& path);
    static void Remove(const std::filesystem::path& path);
    static bool Contains(const std::filesystem::path& path);

    // Marks a path for as long as it lives.
    class Mark {
      public:
        explicit Mark(std::filesystem::path path) : path_(std::move(path)) { Add(path_); }
        ~Mark() { Remove(path_); }
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

      private:
        std::filesystem::path path_;
    };
};

}  // namespace engine
