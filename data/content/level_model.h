#pragma once
// What the level loader needs of the level model. The model (levelobj, with its checked
// reader) belongs to the play folder, above this one, so play registers it at start-up:
//
//   #include "data/content/level_model.h"
//   #include "play/level_reader.h"
//   LevelLoad::RegisterLevelModel(std::make_shared<LevelModelFor<levelobj>>());
//
// LevelModelFor is a template so that it names nothing of play here: it is instantiated
// where levelobj and ReadLevelJSON (found by argument-dependent look-up) are declared.
#include <memory>
#include <string>
#include <string_view>

struct levelobj;

class ILevelModel {
  public:
    virtual ~ILevelModel() = default;
    // A new level (empty name, the file name it is read from) whose public fields are read
    // from the JSON text. On a read error `error` says why and the level is returned as far
    // as it was read.
    virtual std::shared_ptr<levelobj> Read(std::string_view json, std::string& error,
                                           const std::string& fileName) = 0;
    // The number of trackers as read from the file.
    virtual int NumTracks(const levelobj& level) = 0;
    virtual void SetMinSuccessScore(levelobj& level, int score) = 0;
    // Prepares a freshly read level for play (levelobj::ProcessJSONLevel).
    virtual void Process(levelobj& level) = 0;
};

template <typename Level>
class LevelModelFor : public ILevelModel {
  public:
    std::shared_ptr<levelobj> Read(std::string_view json, std::string& error,
                                   const std::string& fileName) override {
        auto level = std::make_shared<Level>("", fileName);
        if (auto failed = ReadLevelJSON(json, *level))
            error = failed.Detail.empty() ? failed.ErrMessage : failed.Detail;
        return level;
    }
    int NumTracks(const levelobj& level) override { return As(level).numtracks; }
    void SetMinSuccessScore(levelobj& level, int score) override {
        As(level).MinSuccessScore = score;
    }
    void Process(levelobj& level) override { As(level).ProcessJSONLevel(); }

  private:
    static Level& As(levelobj& l) { return static_cast<Level&>(l); }
    static const Level& As(const levelobj& l) { return static_cast<const Level&>(l); }
};
