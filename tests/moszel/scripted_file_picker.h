#pragma once
// A picker that answers from a script: each request takes the next answer (a path, or none
// for a cancel), at once; what was asked is kept. Installed for the test's lifetime.
#include "moszel/local_file_picker.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace moszel_test {

class ScriptedFilePicker : public LocalFilePicker {
  public:
    struct Asked {
        FilePickRequest request;
        bool folder = false;
    };
    std::deque<std::optional<std::string>> answers;
    std::vector<Asked> asked;

    void PickFile(const FilePickRequest& request, Result done) override {
        Answer(request, false, done);
    }
    void PickFolder(const FilePickRequest& request, Result done) override {
        Answer(request, true, done);
    }

    // Installs a new scripted picker and gives it; the folder browser comes back at the end.
    static std::shared_ptr<ScriptedFilePicker> Install() {
        auto picker = std::make_shared<ScriptedFilePicker>();
        LocalFilePicker::Use(picker);
        return picker;
    }

  private:
    void Answer(const FilePickRequest& request, bool folder, const Result& done) {
        asked.push_back({request, folder});
        std::optional<std::string> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        done(answer);
    }
};

}  // namespace moszel_test
