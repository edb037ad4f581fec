// The measuring side of the compression tools: test-encode scripts, the choice between
// constant quality and bit rate from the test encodes' sizes, and the validation of the
// finished production encodes against their masters, read with ffprobe.
#include "core/menu_system/menu_system.h"
#include "engine/core/log.h"
#include "engine/core/process.h"
#include "engine/core/time.h"
#include "publishing/admin_handbrake.h"
#include "publishing/admin_screen.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each base code has a high-quality partner named by a leading 1, so "7" goes with "17".
const std::vector<std::string> kBaseCodes{"1", "3", "5", "7"};

int QualityNumber(const std::string& code) {
    try {
        return std::stoi(code);
    } catch (...) {
        return 0;
    }
}

// A missing or unreadable file counts as 0 bytes, like an empty one. CheckHBLevel takes 0 for a
// missing encode, and the comparisons with lower qualities then report nothing.
std::int64_t SizeOf(const std::string& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

bool Exists(const std::string& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

// ffprobe gives frame rates as fractions: "30000/1001" becomes about 29.97, and "0/0" becomes 0
// instead of a division by zero. A plain number is taken as it is, and unreadable text gives 0.
double Rate(const std::string& text) {
    const auto slash = text.find('/');
    try {
        if (slash == std::string::npos)
            return std::stod(text);
        const double den = std::stod(text.substr(slash + 1));
        return den == 0 ? 0 : std::stod(text.substr(0, slash)) / den;
    } catch (...) {
        return 0;
    }
}

std::string Trimmed(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Empty text means the size fits, so callers can append the result without a test. The match is
// exact, with no tolerance for a pixel.
std::string DimensionCheck(const std::string& name, int width, int height,
                           std::pair<float, float> size) {
    if (width == static_cast<int>(size.first) && height == static_cast<int>(size.second))
        return "";
    return "Resolution Incorrect " + name + " - " + std::to_string(width) + "-" +
           std::to_string(height) + "\n";
}

}  // namespace

std::string AdminHandBrake::CheckVideoPlayerClipDimensions(const engine::VideoPlayer& VP,
                                                           std::pair<float, float> Resolution) {
    return DimensionCheck(VP.Url(), VP.Width(), VP.Height(), Resolution);
}

std::string AdminHandBrake::CheckVideoClipDimensions(const std::string& name, const ProbedVideo& VC,
                                                     std::pair<float, float> Resolution) {
    return DimensionCheck(name, VC.width, VC.height, Resolution);
}

engine::Routine AdminHandBrake::TryMovingToVidEnd(engine::VideoPlayer& player,
                                                  std::shared_ptr<std::string> result) {
    for (int offset = 0; offset <= 4; ++offset) {
        auto one = std::make_shared<std::string>();
        co_await TryMovingToVidEnd(player, offset, one);
        *result = *one;
    }
}

engine::Routine AdminHandBrake::TryMovingToVidEnd(engine::VideoPlayer& player, int OffSet,
                                                  std::shared_ptr<std::string> result) {
    // The player's seeks land on its next tick: the frame is read one frame later.
    const std::int64_t count = player.FrameCount();
    player.Play();
    player.Pause();
    // Frames count from 0: with 100 frames and an offset of 2 the target is 97.
    player.SetFrame(count - 1 - OffSet);
    co_await engine::NextFrame();
    player.Play();
    player.Pause();
    const std::int64_t frame = player.IsPrepared() ? player.Frame() : -1;
    // A player that is not prepared gives -1. The separate test matters when frame count and
    // offset are both 0, as the target is then -1 too and would pass for a hit.
    if (frame != -1 && frame == count - 1 - OffSet) {
        engine::Log::Info("Worked");
        co_return;
    }
    *result += "HB Can Go to Correct end of Vid" + player.Url() + " - " + std::to_string(count) +
               " - " + std::to_string(OffSet) + "-" + std::to_string(frame) + "\n";
}

// Loads a file into the one shared player and adds what went wrong to text. The file name comes by
// value because the routine runs on across waits, when a reference could already dangle.
engine::Routine AdminHandBrake::PrepareOnPlayer(std::string file, char tag,
                                                std::shared_ptr<std::string> text) {
    engine::VideoPlayer& player = *VP;
    player.Stop();
    player.SetDecodeFrames(testVidStartEnd);
    player.SetUrl(file);
    player.Prepare();
    if (player.Url() != file) {
        engine::Log::Error("VP URL incorrect {} {}", file, player.Url());
        *text += "VP URL  Failed" + file + " " + player.Url() + "\n";
    }
    const double start = engine::Time::time();
    while (!player.IsPrepared() && player.ErrorText().empty()) {
        // Without the limit, a file that neither gets ready nor raises an error would hold up the
        // whole validation. The player is then still unprepared, and the caller's IsPrepared test
        // skips the frame test.
        if (engine::Time::time() - start >= PrepareTimeOut) {
            engine::Log::Error("TimeyOut{} {}", tag, file);
            *text += "Timed Out Preparing " + file + "\n";
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (!player.ErrorText().empty()) {
        engine::Log::Error("Prepare Failyy{} {}: {}", tag, file, player.ErrorText());
        *text += "Preparing Failed" + file + "\n";
    }
}

// Needs a file already prepared on the player. It seeks to a frame, waits, and reads the position
// back; a seek that didn't land shows as a different number.
engine::Routine AdminHandBrake::StartEndFrameTest(std::string file,
                                                  std::shared_ptr<std::string> text) {
    engine::VideoPlayer& player = *VP;
    player.Play();
    const double start = engine::Time::time();
    // Playback should have begun before the pause and the seeks. If it hasn't after
    // PrepareTimeOut, the test goes on and the frame checks give the findings.
    while (!player.IsPlaying() && engine::Time::time() - start < PrepareTimeOut) {
        co_await engine::NextFrame();
        co_await engine::Seconds(0.01);
    }
    co_await engine::Seconds(FrameTestWait);
    player.Pause();
    player.SetFrame(1);
    co_await engine::Seconds(FrameTestWait);
    if (player.Frame() != 1)
        *text += "HB Start Frame Missing " + file + " - \n";
    // Of 250 frames, counted from 0, the last is 249. A failed start check doesn't end the test,
    // so one file can add both lines.
    player.SetFrame(player.FrameCount() - 1);
    co_await engine::Seconds(FrameTestWait);
    co_await engine::NextFrame();
    if (player.Frame() != player.FrameCount() - 1)
        *text += "HB End   Frame Missing " + file + " - \n";
}

// Compares the average bit rate with the target plus its margin. 2,500,000 bytes over 10 seconds
// are 2,000,000 bits per second; a rate exactly at the limit still passes. A length of 0 or less
// is unknown and never counts as too high.
bool BitRateTooHigh(std::int64_t size, double length, int kbitPerSecond) {
    if (length <= 0)
        return false;
    return size * 8.0 / length > kbitPerSecond * 1000.0 * (1 + kBitRateMargin);
}

// Expects one key=value per line; lines without an equals sign and unknown keys are passed over. A
// readable width alone decides ok, so output without a video stream fails and is kept whole as the
// error text.
ProbedVideo ReadProbeOutput(const std::string& output) {
    ProbedVideo video;
    std::istringstream lines(output);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // Caught per line, so one unreadable value doesn't lose the others. For the width, the
        // flag is set after the conversion, and a throw leaves it as it was.
        try {
            if (key == "width")
                video.width = std::stoi(value), any = true;
            else if (key == "height")
                video.height = std::stoi(value);
            else if (key == "avg_frame_rate")
                video.frameRate = Rate(value);
            else if (key == "duration")
                video.length = std::stod(value);
            else if (key == "nb_read_frames")
                video.frameCount = std::stoll(value);
        } catch (...) {
            // "N/A" and the like: the value stays unknown.
        }
    }
    video.ok = any;
    if (!any)
        video.error = output;
    return video;
}

// Adds no separator after HBTESTTempDir, so that setting has to end in a slash.
std::string AdminHandBrake::TestDir(const std::string& MQC) const {
    return HBTESTTempDir + MQC + "/";
}

// Builds the shell lines for both kinds of test encode; the callers supply the numbers to try for
// each base code and write the script. Nothing is encoded here, but the output folders are made at
// once. An empty result means a refusal or that there is nothing to encode.
std::string AdminHandBrake::TestEncodes(
    const std::string& Levelcode, bool FullMovie, bool OnlyMissingLevels, bool IsPortrait,
    bool UseQual, const std::function<std::vector<int>(const std::string&)>& values) {
    AdminScreen* screen = Screen();
    if (!screen || !AdminScreen::IsPlainName(Levelcode))
        return "";
    const std::string master = screen->FinalMovieFile(Levelcode);
    // 0 and 0 stand for the full movie; otherwise start 2 and stop 4 select an excerpt.
    const int start = FullMovie ? 0 : 2, stop = FullMovie ? 0 : 4;
    std::string text;
    for (const std::string& code : kBaseCodes) {
        std::error_code ec;
        fs::create_directories(TestDir(code), ec);
        for (int value : values(code)) {
            // CheckHBLevel looks for exactly these names, so the pattern must change in both
            // places. Level L1 at code 7 gives L1-7-20.mp4 for quality 20 and L1-7-B4000VS.mp4 for
            // bit rate 4000.
            const std::string out =
                TestDir(code) + Levelcode + "-" + code + "-" +
                (UseQual ? std::to_string(value) : "B" + std::to_string(value) + "VS") + ".mp4";
            if (OnlyMissingLevels && Exists(out))
                continue;
            text += DelLine(out) + "\n";
            text += CreateHBCommandLine(master, out, AdminScreen::MovQualRes(code, IsPortrait),
                                        UseQual, value, start, stop) +
                    "\n";
        }
    }
    engine::Log::Info("{}", text);
    return text;
}

std::string AdminHandBrake::TestHBLevel(const std::string& Levelcode, bool FullMovie,
                                        bool OnlyMissingLevels, bool OnlyOptimumQual,
                                        bool IsPortrait) {
    const std::string text = TestEncodes(Levelcode, FullMovie, OnlyMissingLevels, IsPortrait, true,
                                         [&](const std::string& code) {
                                             std::vector<int> values;
                                             // OnlyOptimumQual keeps the one value CheckHBLevel
                                             // will look for. It still has to stand in HBQualList,
                                             // or the code gets no encode.
                                             for (int q : HBQualList)
                                                 if (!OnlyOptimumQual || q == MinResQuality(code))
                                                     values.push_back(q);
                                             return values;
                                         });
    if (!text.empty())
        Write(HBTESTTempDir + "HBTestLevel/" + Levelcode + "VStest.sh", "#!/bin/sh\n" + text);
    return text;
}

std::string AdminHandBrake::TestHBLevelBitRate(const std::string& Levelcode, bool FullMovie,
                                               bool OnlyMissingLevels, bool IsPortrait) {
    const std::string text = TestEncodes(
        Levelcode, FullMovie, OnlyMissingLevels, IsPortrait, false, [](const std::string& code) {
            // The base code's own rate and its partner's, such as those of 5 and 15. Both encodes
            // carry the base code in their names and use its picture size.
            return std::vector<int>{MovBitRate(code), MovBitRate("1" + code)};
        });
    // Unlike TestHBLevel, this writes a script of just the first line when nothing is missing. The
    // conditions are repeated because empty text alone doesn't tell a refused name from that case.
    if (Screen() && AdminScreen::IsPlainName(Levelcode))
        Write(HBTESTTempDir + "HBTestLevel/" + Levelcode + "BRMtest.sh", "#!/bin/sh\n" + text);
    return text;
}

void AdminHandBrake::Test() {
    TestHBLevel(HBLevelcode, true, false, true, false);
}

void AdminHandBrake::TestHBAllLevels(bool CreateBRLevels, bool OnlyMissingLevels, bool FullMovie) {
    AdminScreen* screen = Screen();
    if (!screen)
        return;
    auto menu = screen->GetJSONMenuSysFromFile(screen->Text("CheckMenuJSONFileName"));
    if (!menu)
        return;
    const std::string flags =
        std::string(OnlyMissingLevels ? "Miss" : "") + (CreateBRLevels ? "BR" : "");
    std::string levelText, all, previous;
    // Names the script after previous, not the current entry, so it must run before previous
    // changes. On the first entry the text is still empty and nothing is written.
    auto writeLevel = [&] {
        if (!levelText.empty())
            Write(HBTESTTempDir + "LevelsHBTestBat/CreateTestHB" + previous + flags + ".sh",
                  "#!/bin/sh\n" + levelText);
        levelText.clear();
    };
    for (const auto& entry : AdminScreen::MenuEntries(*menu)) {
        if (entry->LevelCode.empty() || screen->RefusedCodes(*entry))
            continue;
        // Neighbouring entries with the same code share one script, so the grouping rests on the
        // menu's order.
        if (entry->LevelCode != previous)
            writeLevel();
        previous = entry->LevelCode;
        const bool portrait = entry->orientation == "P";
        std::string text =
            CreateBRLevels
                ? TestHBLevelBitRate(entry->LevelCode, FullMovie, OnlyMissingLevels, portrait)
                : TestHBLevel(entry->LevelCode, FullMovie, OnlyMissingLevels, true, portrait);
        if (text.empty())
            continue;
        text += " \n \n \necho test \n \n \n";
        levelText += text;
        all += text;
    }
    // The last level has no following entry to trigger its script.
    writeLevel();
    Write(HBTESTTempDir + "CreateTestHB" + flags + ".sh", "#!/bin/sh\n" + all);
}

void AdminHandBrake::CreateMissingMBTestData() {
    AdminScreen* screen = Screen();
    if (!screen)
        return;
    // CheckHBLevel needs the bit rate pair and the quality encode together, so both kinds are
    // made.
    TestHBAllLevels(true, screen->On("HBMissingOnly"), true);
    TestHBAllLevels(false, screen->On("HBMissingOnly"), true);
}

void AdminHandBrake::CheckHBAllLevels() {
    AdminScreen* screen = Screen();
    if (!screen)
        return;
    // The lists are members and would otherwise keep the choices of an earlier run. If the menu
    // can't be read they stay empty, but the saved files are not touched.
    HQ = LevelList{};
    RL = LevelList{};
    qualcounter = totcounter = CheckCounter = 0;
    auto menu = screen->GetJSONMenuSysFromFile(screen->Text("CheckMenuJSONFileName"));
    if (!menu)
        return;
    for (const auto& entry : AdminScreen::MenuEntries(*menu))
        if (!entry->LevelCode.empty() && !screen->RefusedCodes(*entry))
            CheckHBLevel(entry->LevelCode, entry->VersionNo, entry->orientation == "P");
    engine::Log::Info("qualcounter {} totcounter {} CheckCounter {}", qualcounter, totcounter,
                      CheckCounter);
    std::string error;
    if (!HQ.Save(screen->Text("HQLevelsFile"), &error))
        screen->AddErrorLog("Can not write " + screen->Text("HQLevelsFile") + ": " + error, true);
    if (!RL.Save(HBTESTTempDir + RenderQualList, &error))
        screen->AddErrorLog("Can not write " + HBTESTTempDir + RenderQualList + ": " + error, true);
}

// Chooses between constant quality and bit rate by the sizes of three test encodes per base code:
// base rate, partner's rate and quality. The returned text lists the missing encodes; the choices
// go into HQ and RL.
std::string AdminHandBrake::CheckHBLevel(const std::string& Levelcode, int iVersion,
                                         bool IsPortrait) {
    AdminScreen* screen = Screen();
    if (!screen)
        return "";
    std::string text;
    for (const std::string& code : kBaseCodes) {
        const int B = MovBitRate(code), H = MovBitRate("1" + code), Q = MinResQuality(code);
        const std::string stem = TestDir(code) + Levelcode + "-" + code + "-";
        const std::string bFile = stem + "B" + std::to_string(B) + "VS.mp4";
        const std::string hFile = stem + "B" + std::to_string(H) + "VS.mp4";
        const std::string qFile = stem + std::to_string(Q) + ".mp4";
        const std::int64_t bSize = SizeOf(bFile), hSize = SizeOf(hFile), qSize = SizeOf(qFile);
        if (bSize == 0 || hSize == 0 || qSize == 0) {
            // Each missing test encode by its own name.
            for (const auto& [file, size] :
                 {std::pair{bFile, bSize}, std::pair{hFile, hSize}, std::pair{qFile, qSize}})
                if (size == 0) {
                    screen->AddErrorLog("not found " + Levelcode + "-" + file, true);
                    text += "not found " + Levelcode + "-" + file + "\n";
                }
            continue;
        }
        const std::string id = Levelcode + "-" + code;
        // Say the base rate gives 50 MB and the partner's rate 90 MB. A quality encode of 40 MB is
        // logged as 80%, and the code gets a single entry with quality Q and no partner.
        if (qSize < bSize) {
            engine::Log::Info("Smaller {}-{}  {}%  ", Levelcode, code, qSize * 100 / bSize);
            ++qualcounter;
            RL.AddLevel(id, Levelcode, code, iVersion, Q, IsPortrait);
            continue;
        }
        int hq = H;
        // With the same sizes, a quality encode of 70 MB makes the partner use Q, while one of 95
        // MB leaves it at bit rate H. The base code keeps its rate B in both cases. Equal sizes
        // count as not smaller.
        if (qSize < hSize) {
            engine::Log::Info("SmallerHQ {}-{}  {}%  ", Levelcode, code, qSize * 100 / hSize);
            hq = Q;
            ++totcounter;
        } else {
            ++CheckCounter;
        }
        // HQ is keyed by the base code even though the choice is the partner's: L1-7 here belongs
        // to L1-17 in RL. CopyLevelVideosMQC asks its list with the base form as well.
        HQ.AddLevel(id, Levelcode, code, iVersion, hq, IsPortrait);
        RL.AddLevel(Levelcode + "-1" + code, Levelcode, "1" + code, iVersion, hq, IsPortrait);
        RL.AddLevel(id, Levelcode, code, iVersion, B, IsPortrait);
    }
    return text;
}

// Two names, so a run over the high-quality encodes alone has its own log beside that of a full
// run.
std::string AdminHandBrake::ValidationLogFile(bool OnlyHQ) const {
    return HBTESTTempDir + "HBErrorLog" + (OnlyHQ ? "HQ" : "") + "HB.log";
}

bool AdminHandBrake::ValidateHBFiles() {
    AdminScreen* screen = Screen();
    if (!screen || Validating)
        return false;
    // The run uses the one shared player, so a second must not start beside it. The flag is set
    // before the routine starts because the routine clears it: in the other order, a run that
    // ended at once would leave it set.
    Validating = true;
    StartRoutine(IEnumValidateHBFiles(screen->On("HBHQOnly")));
    return true;
}

engine::Routine AdminHandBrake::Probe(std::string file, std::shared_ptr<ProbedVideo> into) {
    // The callback holds its own references to done and into, so both stay valid for it even if
    // this routine is gone by then.
    auto done = std::make_shared<bool>(false);
    std::string error;
    const bool started = engine::StartProcess(
        {ProbeExe, "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
         "stream=width,height,avg_frame_rate,duration,nb_read_frames", "-of",
         "default=noprint_wrappers=1", file},
        [into, done](const engine::ProcessResult& result) {
            *into = ReadProbeOutput(result.output);
            *done = true;
        },
        &error);
    if (!started) {
        // Without a process there is nothing to set done, so the wait below must not be reached.
        into->error = error;
        co_return;
    }
    while (!*done)
        co_await engine::NextFrame();
}

// Checks the encodes in the list saved by CheckHBAllLevels against their masters, with findings
// per entry in text and overall in result. A break still reaches the end, where the log is written
// and Validating cleared; a return from the loop would block later runs.
engine::Routine AdminHandBrake::IEnumValidateHBFiles(bool OnlyHQ) {
    LevelList list;
    list.Load(HBTESTTempDir + RenderQualList);
    std::string result, lastLevel;
    // Kept across entries, so neighbouring entries of one level compare with the same probe
    // instead of decoding the master again.
    ProbedVideo master;
    fs::file_time_type masterDate{};
    const int total = static_cast<int>(list.Levels.size());
    int number = 0;
    for (const LevelListItem& entry : list.Levels) {
        ++number;
        // Fetched anew in each round, since the waits let frames pass in which the screen can go
        // away.
        AdminScreen* screen = Screen();
        if (!screen)
            break;
        engine::Log::Info("{} {}", entry.LevelCode, total - number + 1);
        // Entries are counted before the filters below, so skipped ones use up the limit too: with
        // 50, the loop ends at the 51st entry.
        if (number > MaxNumberToCheck) {
            engine::Log::Info("MaxNumberToCheck break");
            break;
        }
        if (!srchLevelCode.empty() && srchLevelCode != entry.LevelCode)
            continue;
        if (!AdminScreen::IsPlainName(entry.LevelCode) ||
            !AdminScreen::IsPlainName(entry.MovieQuality)) {
            screen->AddErrorLog("Refused level code " + entry.LevelCode, true);
            continue;
        }
        engine::Log::Info("{} {}", entry.LevelCode, entry.MovieQuality);
        std::string text;
        const std::string masterPath = screen->FinalMovieFile(entry.LevelCode);
        if (!Exists(masterPath)) {
            // lastLevel isn't set here, so further entries of the level report the missing master
            // again.
            result += "Source File not found " + masterPath + "\n";
            continue;
        }
        if (entry.LevelCode != lastLevel) {
            std::error_code ec;
            fs::create_directories(screen->HBFinalOutPutDir(entry.LevelCode), ec);
            masterDate = fs::last_write_time(masterPath, ec);
            // The player prepares it as the game would; ffprobe counts its frames exactly.
            auto found = std::make_shared<std::string>();
            co_await PrepareOnPlayer(masterPath, '1', found);
            text += *found + CheckVideoPlayerClipDimensions(
                                 *VP, AdminScreen::MovQualRes("7", entry.IsPortrait));
            auto probed = std::make_shared<ProbedVideo>();
            co_await Probe(masterPath, probed);
            master = *probed;
            if (!master.ok)
                text += "Preparing Failed" + masterPath + "\n";
            lastLevel = entry.LevelCode;
        }
        // Placed after the master's checks, so findings on a master aren't lost when its first
        // entry is a base quality. Code 7 is skipped here, and 17 is checked.
        if (OnlyHQ && QualityNumber(entry.MovieQuality) < 11) {
            result += text;
            continue;
        }
        // The file the production script writes, version and all.
        const std::string path = HBOutput(entry.LevelCode, entry.MovieQuality, entry.Version);
        if (!Exists(path)) {
            text += "HB File not found " + path + "\n";
        } else {
            auto found = std::make_shared<std::string>();
            co_await PrepareOnPlayer(path, '2', found);
            text +=
                *found + CheckVideoPlayerClipDimensions(
                             *VP, AdminScreen::MovQualRes(entry.MovieQuality, entry.IsPortrait));
            auto probed = std::make_shared<ProbedVideo>();
            co_await Probe(path, probed);
            const ProbedVideo video = *probed;
            if (!video.ok)
                text += "Preparing Failed" + path + "\n";
            std::error_code ec;
            // An encode older than its master may not show the master's present content. When its
            // date can't be read, last_write_time gives the earliest possible time, which also
            // counts as too old.
            if (fs::last_write_time(path, ec) < masterDate)
                text += "HB File too old " + path + "\n";
            // The difference is absolute, so an encode too long by more than a millisecond is
            // listed as well.
            if (std::abs(master.length - video.length) > 0.001)
                text += "HB Vid too short " + path + " - " + Trimmed(master.length) + "-" +
                        Trimmed(video.length) + "\n";
            const int R = MovBitRate(entry.MovieQuality);
            const std::int64_t size = SizeOf(path);
            // Uses the master's length, so a truncated encode is not judged by its own shorter
            // one. 15,000,000 bytes over 60 seconds are 2,000,000 bits per second, printed as
            // 2000.
            const double bitsPerSecond = master.length > 0 ? size * 8.0 / master.length : 0;
            if (BitRateTooHigh(size, master.length, R))
                text += "HB Bit Rate Too high  " + path + " - " +
                        std::to_string(static_cast<std::int64_t>(bitsPerSecond / 1000)) + "-" +
                        std::to_string(R) + "\n";
            if (std::abs(master.frameRate - video.frameRate) > 0.001)
                text += "HB Vid wrong Framerate " + path + " - " + Trimmed(master.frameRate) + "-" +
                        Trimmed(video.frameRate) + "\n";
            // ffprobe decodes every frame to count them, so equal counts mean the end frame
            // is there.
            if (master.frameCount != video.frameCount) {
                text += "HB Vid Frame count " + path + " - " + std::to_string(master.frameCount) +
                        "-" + std::to_string(video.frameCount) + "\n";
            } else if (testVidStartEnd && VP->IsPrepared()) {
                auto frames = std::make_shared<std::string>();
                co_await StartEndFrameTest(path, frames);
                text += *frames;
            }
            const int U = QualityNumber(entry.MovieQuality);
            // 1 and 11 are the lowest of their rows; otherwise the next lower code is two less, so
            // 7 is held against 5 and 17 against 15. A missing lower file has size 0 and gives no
            // finding.
            if (U != 1 && U != 11) {
                const std::string lower =
                    HBOutput(entry.LevelCode, std::to_string(U - 2), entry.Version);
                if (size < SizeOf(lower))
                    text += "HB File smaller than low res" + lower + "\n";
            }
            if (U > 10 && entry.MovieQuality.size() > 1) {
                // The second character is the base code, so 17 is compared with 7 of the same
                // version.
                const std::string base =
                    HBOutput(entry.LevelCode, entry.MovieQuality.substr(1, 1), entry.Version);
                if (size < SizeOf(base))
                    text += "HB HQ File too small " + base + "\n";
            }
        }
        if (!text.empty())
            engine::Log::Info("{}", text);
        result += text;
        co_await engine::Seconds(0.1);
    }
    ValidationResult = result;
    Write(ValidationLogFile(OnlyHQ), result);
    if (AdminScreen* screen = Screen())
        screen->AddtoStatus(
            "Encodes validated: " + std::string(result.empty() ? "no findings" : "findings in ") +
            (result.empty() ? "" : ValidationLogFile(OnlyHQ)));
    // Cleared last, after the result is stored and logged, so no second run can start in between.
    Validating = false;
}
