#pragma once
// Loads one text file, from the web (an address starting "http:" or "https:", any case) or
// from the device, as a routine, and reports how it went as a load status. The level loader
// reads the level JSON with it; the local database reads the menu and settings files with it
// through FileLoadManager.
#include "data/content/cg_basic.h"
#include "engine/core/routine.h"

#include <memory>
#include <string>

class FileLoad {
  public:
    // The name or address being loaded, as passed in.
    std::string filename;
    // The text as received; empty when the load failed.
    std::string wwwtext;
    // A web load's text with every character outside ASCII made "?"; a local file's text.
    std::string xmltext;
    // NotStarted, Loading while a web load runs, then Ready or Failed.
    enumLoadStatus Initialised = enumLoadStatus::NotStarted;
    // Why the load failed, naming the file or address; "" otherwise.
    std::string ErrMessage;

    explicit FileLoad(std::string DownloadFile = "") : filename(std::move(DownloadFile)) {}

    // The load as a routine for the caller's behaviour to run, with the loader as its
    // keep-alive (`owner.StartRoutine(load->Load(url), load)`), so that a caller may drop the
    // loader at any time. A web load that has not finished within
    // CurrentSettings::VidDownloadTimeOut seconds fails, and so does a file larger than
    // CurrentSettings::MaxContentFileKB.
    engine::Routine Load(std::string url);

    static bool LocalFileExists(const std::string& filename);

    // Every character outside ASCII in UTF-8 text made "?" (one per character).
    static std::string Utf8ToAscii(std::string_view text);

  private:
    void Fail(const std::string& debugText, const std::string& url, const std::string& error,
              bool webError);
};
