#pragma once
// The video-compression tools of the admin screen: shell scripts that run HandBrakeCLI on
// each level's rendered master to make the game's movie qualities (the production scripts
// from the render-quality list, and test encodes), the choice of constant quality or bit
// rate from the test encodes' sizes, and the validation of the finished encodes, read with
// ffprobe. The screen never runs the encoder itself; the makers run the scripts with sh.
// Every argument of a script line is quoted for the shell.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/video/video_player.h"
#include "publishing/level_list.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AdminScreen;

// What ffprobe tells of a video's first video stream; `ok` false when it could not read it.
struct ProbedVideo {
    bool ok = false;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    double length = 0;  // seconds
    std::int64_t frameCount = 0;
    std::string error;
};

class AdminHandBrake : public engine::Behaviour {
  public:
    engine::Ref<AdminScreen> AdScr;
    // The encoder and the prober, looked up in PATH unless a path is given.
    std::string HBLocExe = "HandBrakeCLI";
    std::string ProbeExe = "ffprobe";
    std::string HBLevelcode = "HAWCHAP-RS LSTAT-LSTAT";
    std::string RenderQualList = "RenderQualList.json";
    // Working folder of test encodes, lists and the global scripts (ends with "/");
    // default: <data>/HBTEST/.
    std::string HBTESTTempDir;
    int qualcounter = 0;
    int totcounter = 0;
    int CheckCounter = 0;
    LevelList HQ;
    LevelList RL;
    std::vector<int> HBQualList{25, 24, 23, 22, 21, 20, 19};
    std::string srchLevelCode;
    int MaxNumberToCheck = 999999;
    // The validation also seeks the engine's player to each encode's first and last frames.
    bool testVidStartEnd = false;
    // The validation's player: each master and encode is prepared on it, as the game would.
    std::unique_ptr<engine::VideoPlayer> VP = std::make_unique<engine::VideoPlayer>();
    // How long a prepare may take, and the settle of the start and end frame test (game time).
    double PrepareTimeOut = 5;
    double FrameTestWait = 2.5;

    AdminHandBrake();
    void Start() override;

    // The tables of the movie qualities.
    static int MovBitRate(const std::string& quality);
    static int MinResQuality(const std::string& quality);

    // One script line running the encoder (also logged).
    std::string CreateHBCommandLine(const std::string& InputFile, const std::string& OutputFile,
                                    std::pair<float, float> XYResolution, bool UseQual, int baseHBQ,
                                    int StartPoint, int EndPoint) const;
    std::string CreateHBRendQualCommandLine(const std::string& InputFile,
                                            const std::string& OutputFile,
                                            std::pair<float, float> XYResolution,
                                            int RendQual) const;
    // The script lines that remove a file and copy one file onto another.
    static std::string DelLine(const std::string& file);
    static std::string CopyLine(const std::string& from, const std::string& to);

    // Production scripts from the render-quality list.
    void CreateHBBatchFile();
    void CreateHQBatch(bool OnlyMissingLevels, bool OnlyHQ);
    // Whether an output must be (re)made from its master.
    bool ReplaceFile(const std::string& sourcefile, const std::string& OutPutFilename);
    std::string BuildHBLevelBat(const std::string& Levelcode, int VersionNo, bool OnlyMissingLevels,
                                bool IsPortrait);

    // The names of an entry's encodes: what the production script writes (with the
    // version), the same without a version, and the development tree's file.
    std::string HBOutput(const std::string& Levelcode, const std::string& MQC, int VersionNo) const;
    std::string HBOutputWithoutVersion(const std::string& Levelcode, const std::string& MQC) const;
    std::string DevFile(const std::string& Levelcode, const std::string& MQC, int VersionNo) const;
    // The name an encode is written under until it has been checked.
    static std::string EncodingName(const std::string& out);
    // The script lines of one encode: `encode` writes `tmp`; only a checked result replaces
    // `out` (and `outWithoutVersion`) and the development tree's `dev`. A failed encode
    // keeps every published file and makes the script end with status 1.
    std::string EncodeBlock(const std::string& encode, const std::string& tmp,
                            const std::string& out, const std::string& outWithoutVersion,
                            const std::string& dev) const;

    // Test encodes and the render-quality decision. Test: the whole-video test script of
    // HBLevelcode at the best constant quality of each code.
    void Test();
    std::string TestDir(const std::string& MQC) const;
    std::string TestHBLevel(const std::string& Levelcode, bool FullMovie, bool OnlyMissingLevels,
                            bool OnlyOptimumQual, bool IsPortrait);
    std::string TestHBLevelBitRate(const std::string& Levelcode, bool FullMovie,
                                   bool OnlyMissingLevels, bool IsPortrait);
    void TestHBAllLevels(bool CreateBRLevels, bool OnlyMissingLevels, bool FullMovie);
    void CreateMissingMBTestData();
    void CheckHBAllLevels();
    std::string CheckHBLevel(const std::string& Levelcode, int iVersion, bool IsPortrait);

    // "" when the player's picture is `Resolution` big, else the finding naming its address.
    static std::string CheckVideoPlayerClipDimensions(const engine::VideoPlayer& VP,
                                                      std::pair<float, float> Resolution);
    // The same for a clip read with ffprobe, named `name`.
    static std::string CheckVideoClipDimensions(const std::string& name, const ProbedVideo& VC,
                                                std::pair<float, float> Resolution);
    // Seeks the prepared player to its last frame less 0 to 4 frames; `result` gets the
    // finding of the last try ("" when the player landed where asked).
    engine::Routine TryMovingToVidEnd(engine::VideoPlayer& player,
                                      std::shared_ptr<std::string> result);
    engine::Routine TryMovingToVidEnd(engine::VideoPlayer& player, int OffSet,
                                      std::shared_ptr<std::string> result);

    // Validation of the finished encodes (a routine; `Validating` while it runs). Its
    // findings go to the validation log, "" when every encode passed.
    bool ValidateHBFiles();
    bool Validating = false;
    std::string ValidationResult;
    std::string ValidationLogFile(bool OnlyHQ) const;

  private:
    engine::Routine IEnumValidateHBFiles(bool OnlyHQ);
    // The lines of one level's test encodes, at the values `values` gives for a code.
    std::string TestEncodes(const std::string& Levelcode, bool FullMovie, bool OnlyMissingLevels,
                            bool IsPortrait, bool UseQual,
                            const std::function<std::vector<int>(const std::string&)>& values);
    // Runs ffprobe on the file; the routine ends once it has answered.
    engine::Routine Probe(std::string file, std::shared_ptr<ProbedVideo> into);
    // Prepares the file on VP, with the time-out; findings (failed, timed out, wrong
    // address) go to `text` with the tags of the master ("1") or the encode ("2").
    engine::Routine PrepareOnPlayer(std::string file, char tag, std::shared_ptr<std::string> text);
    // The start and end frame test of a prepared encode; findings go to `text`.
    engine::Routine StartEndFrameTest(std::string file, std::shared_ptr<std::string> text);
    void Write(const std::string& file, const std::string& text);
    AdminScreen* Screen();
};

// How far over its table rate an encode may be: a two-pass encode lands within a few
// percent of its rate, and the container adds its own bytes on top.
inline constexpr double kBitRateMargin = 0.10;
// Whether `size` bytes over `length` seconds are above `kbitPerSecond` by more than the
// margin (false for a length of 0).
bool BitRateTooHigh(std::int64_t size, double length, int kbitPerSecond);

// ffprobe's "key=value" answer read into a ProbedVideo.
ProbedVideo ReadProbeOutput(const std::string& output);
