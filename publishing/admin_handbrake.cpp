// The encoder's command lines, the movie qualities' tables and the production scripts
// built from the render-quality list.
#include "publishing/admin_handbrake.h"

#include "core/zrf/zrf_file_names.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "publishing/admin_screen.h"

#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// One argument for the shell, whatever it holds.
std::string Quoted(const std::string& text) {
    // Inside single quotes the shell expands nothing, so spaces, "$" and "*" pass through
    // untouched. A single quote can't stand there itself: it ends the quoted part, follows as \'
    // and opens a new part, so it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Join(const std::vector<std::string>& args) {
    std::string line;
    // The line is empty just before the first argument: even an empty argument adds two quote
    // characters, so the separators stay right.
    for (const auto& arg : args)
        line += (line.empty() ? "" : " ") + Quoted(arg);
    return line;
}

// The result becomes part of the script names, so the four combinations write different files:
// both set gives "MissingHQ", neither gives "".
std::string Flags(bool OnlyMissingLevels, bool OnlyHQ) {
    return std::string(OnlyMissingLevels ? "Missing" : "") + (OnlyHQ ? "HQ" : "");
}

// A code that doesn't start with a number makes stoi throw and counts as 0, which puts it below
// the HQ limit of 11 in CreateHQBatch.
int QualityNumber(const std::string& code) {
    try {
        return std::stoi(code);
    } catch (...) {
        return 0;
    }
}

// Every encode of a script that fails sets `failed`; the script ends with it.
constexpr std::string_view kScriptHead = "#!/bin/sh\nfailed=0\n";
constexpr std::string_view kScriptTail = "exit $failed\n";
// The codes BuildHBLevelBat encodes; each needs a row in MovBitRate, or it would be encoded at a
// rate of 1.
const std::vector<std::string> kBaseCodes{"1", "3", "5", "7"};

}  // namespace

// The closing "/" is needed: list and script names are appended to this string with no separator.
AdminHandBrake::AdminHandBrake()
    : HBTESTTempDir((engine::Paths::DataDir() / "HBTEST").generic_string() + "/") {}

void AdminHandBrake::Start() {
    // A screen that is already set is kept; the search is just the fallback.
    if (!AdScr)
        AdScr = engine::FindFirst<AdminScreen>();
    for (const std::string& dir :
         {HBTESTTempDir, HBTESTTempDir + "HBTestLevel", HBTESTTempDir + "LevelsHBTestBat"}) {
        // With an error_code a folder that can't be made throws nothing here, and Write makes its
        // target folder again before saving.
        std::error_code ec;
        fs::create_directories(dir, ec);
    }
}

// May be null when no screen was found, so callers test it first.
AdminScreen* AdminHandBrake::Screen() {
    return AdScr.get();
}

// BuildHBLevelBat passes the rate on as the encoder's "-b" value, in kbit per second. An unknown
// code gives 1, not an error.
int AdminHandBrake::MovBitRate(const std::string& quality) {
    static const std::vector<std::pair<std::string_view, int>> rates{
        {"1", 750},   {"3", 1250},  {"5", 2000},  {"7", 4500},  {"9", 16000},
        {"11", 1500}, {"13", 2500}, {"15", 4000}, {"17", 9000}, {"19", 25000}};
    for (const auto& [code, rate] : rates)
        if (code == quality)
            return rate;
    return 1;
}

int AdminHandBrake::MinResQuality(const std::string& quality) {
    if (quality == "1" || quality == "3" || quality == "5")
        return 19;
    if (quality == "7")
        return 20;
    if (quality == "9")
        return 22;
    // Reached by codes "11" and up, and by unknown ones too.
    return 24;
}

// `baseHBQ` has two meanings: a constant quality when `UseQual` is set ("-q"), otherwise a bit
// rate ("-b"). In both cases 0 is replaced by 30. The resolution is cut to whole pixels, not
// rounded, so 853.9 becomes 853.
std::string AdminHandBrake::CreateHBCommandLine(const std::string& InputFile,
                                                const std::string& OutputFile,
                                                std::pair<float, float> XYResolution, bool UseQual,
                                                int baseHBQ, int StartPoint, int EndPoint) const {
    std::vector<std::string> args{HBLocExe, "-i", InputFile, "-o", OutputFile};
    // Equal points, such as the 0, 0 passed by both callers here, leave the range out, and the
    // whole movie is encoded.
    if (StartPoint != EndPoint)
        args.insert(args.end(), {"--start-at", "duration:" + std::to_string(StartPoint),
                                 "--stop-at", "duration:" + std::to_string(EndPoint)});
    // Debian's HandBrakeCLI knows no "--no-loose-crop"; "--crop 0:0:0:0" alone keeps the
    // whole frame.
    args.insert(args.end(), {"-O",
                             "--optimize",
                             "-e",
                             "x264",
                             "--encoder-preset",
                             "VerySlow",
                             "--encoder-profile",
                             "baseline",
                             "--encoder-level",
                             "auto",
                             "--encoder-tune",
                             "zerolatency",
                             UseQual ? "-q" : "-b",
                             std::to_string(baseHBQ == 0 ? 30 : baseHBQ),
                             "-2",
                             "--cfr",
                             "-w",
                             std::to_string(static_cast<int>(XYResolution.first)),
                             "-l",
                             std::to_string(static_cast<int>(XYResolution.second)),
                             "--crop",
                             "0:0:0:0"});
    // The program's path and the options are quoted as well, so an encoder path with spaces still
    // works as one word.
    std::string line = Join(args);
    engine::Log::Info("{}", line);
    return line;
}

std::string AdminHandBrake::CreateHBRendQualCommandLine(const std::string& InputFile,
                                                        const std::string& OutputFile,
                                                        std::pair<float, float> XYResolution,
                                                        int RendQual) const {
    // One number carries both modes: below 100 it is a constant quality, from 100 up a bit rate.
    // 22 gives "-q 22" and 1250 gives "-b 1250".
    return CreateHBCommandLine(InputFile, OutputFile, XYResolution, RendQual < 100, RendQual, 0, 0);
}

std::string AdminHandBrake::DelLine(const std::string& file) {
    // With -f a file that isn't there is no failure, so the line can stand before the first encode
    // as well.
    return "rm -f " + Quoted(file);
}

std::string AdminHandBrake::CopyLine(const std::string& from, const std::string& to) {
    return "cp " + Quoted(from) + " " + Quoted(to);
}

// Stays in the folder of `out`, so the later mv is a plain rename, and keeps the .mp4 ending, from
// which the encoder takes the container. Just the last extension is cut: "L/a.2.mp4" becomes
// "L/a.2.encoding.mp4".
std::string AdminHandBrake::EncodingName(const std::string& out) {
    const fs::path path(out);
    return (path.parent_path() / (path.stem().string() + ".encoding.mp4")).generic_string();
}

std::string AdminHandBrake::EncodeBlock(const std::string& encode, const std::string& tmp,
                                        const std::string& out,
                                        const std::string& outWithoutVersion,
                                        const std::string& dev) const {
    // The encoder may end with status 0 having written nothing: the new encode counts only
    // when it is there and ffprobe finds its video stream. Until then the published copies
    // stay as they are.
    std::string block = DelLine(tmp) + "\n";
    // The conditions run in order and stop at the first failure: encoder status, a file that isn't
    // empty, then ffprobe's answer. The pipeline's status is grep's, and "grep -q ." fails on
    // empty output, so a file without a video stream ends in the else branch.
    block += "if " + encode + " && [ -s " + Quoted(tmp) + " ] && " +
             Join({ProbeExe, "-v", "error", "-select_streams", "v:0", "-show_entries",
                   "stream=codec_name", "-of", "csv=p=0", tmp}) +
             " | grep -q . ; then\n";
    block += "    mv -f " + Quoted(tmp) + " " + Quoted(out) + " || failed=1\n";
    // When both names are equal this line would delete the file just moved into place.
    // BuildHBLevelBat passes `out` twice and so gets no delete line.
    if (outWithoutVersion != out)
        block += "    " + DelLine(outWithoutVersion) + "\n";
    // The copy grows under a second name and is then renamed, so a copy that breaks off never
    // leaves a half-written `dev`.
    const std::string copying = dev + ".copying";
    // The && chain stops at the first step that fails, and the || at its end then records the
    // failure for the whole chain.
    block += "    mkdir -p " + Quoted(fs::path(dev).parent_path().generic_string()) + " && " +
             CopyLine(out, copying) + " && mv -f " + Quoted(copying) + " " + Quoted(dev) +
             " || failed=1\n";
    block += "else\n";
    block += "    echo " + Quoted("Encode failed, the published file is kept: " + out) + " >&2\n";
    block += "    " + DelLine(tmp) + "\n";
    // Sets the variable instead of exiting, so the encodes after this one still run and the
    // closing "exit $failed" reports the failure.
    block += "    failed=1\n";
    block += "fi\n\n";
    return block;
}

// Needs AdScr to be set, which CreateHQBatch makes sure of before its loop. Version 0 gives the
// same name as HBOutputWithoutVersion, and EncodeBlock then leaves out its delete line.
std::string AdminHandBrake::HBOutput(const std::string& Levelcode, const std::string& MQC,
                                     int VersionNo) const {
    return AdScr->HBCompressedMovieFileSource(Levelcode, MQC, VersionNo);
}

std::string AdminHandBrake::HBOutputWithoutVersion(const std::string& Levelcode,
                                                   const std::string& MQC) const {
    // Built from its parts, so no version (of any length, or none) is left in the name.
    return AdScr->HBCompressedMovieFileSource(Levelcode, MQC, 0);
}

std::string AdminHandBrake::DevFile(const std::string& Levelcode, const std::string& MQC,
                                    int VersionNo) const {
    return AdScr->DevLevelDir(Levelcode) +
           AdminScreen::CompressedMovieFile(Levelcode, MQC, VersionNo);
}

void AdminHandBrake::Write(const std::string& file, const std::string& text) {
    // The working folders are settings that may change after the start.
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    const auto result = AdminScreen::SaveTextFile(file, text, true);
    // A failure is shown on the screen and not returned, so a caller goes on to its next script.
    if (!result.ok && Screen())
        Screen()->AddErrorLog("Can not write " + file + ": " + result.error, true);
}

void AdminHandBrake::CreateHBBatchFile() {
    if (AdminScreen* screen = Screen())
        CreateHQBatch(screen->On("HBMissingOnly"), screen->On("HBHQOnly"));
}

// True when the output is absent or older than its master. A missing master gives false, since
// there is nothing to encode from.
bool AdminHandBrake::ReplaceFile(const std::string& sourcefile, const std::string& OutPutFilename) {
    std::error_code ec;
    if (!fs::exists(sourcefile, ec)) {
        if (Screen())
            Screen()->AddErrorLog("Source File Not Exist. " + sourcefile, true);
        return false;
    }
    if (!fs::exists(OutPutFilename, ec))
        return true;
    // Strictly older: an output with the same time as its master counts as up to date.
    if (fs::last_write_time(OutPutFilename, ec) < fs::last_write_time(sourcefile, ec)) {
        if (Screen())
            Screen()->AddErrorLog("Source File Newer " + OutPutFilename, true);
        return true;
    }
    return false;
}

// Walks the list once and fills three texts: the current level's script and two global ones.
// Entries of one level must stand together in the list, because a level's script is written as
// soon as the code changes; a later group of the same level would write the same file name again.
void AdminHandBrake::CreateHQBatch(bool OnlyMissingLevels, bool OnlyHQ) {
    AdminScreen* screen = Screen();
    if (!screen)
        return;
    LevelList list;
    list.Load(HBTESTTempDir + RenderQualList);
    const std::string flags = Flags(OnlyMissingLevels, OnlyHQ);
    std::string levelText, a, b, previous;
    bool toA = true;
    int counter = 0;
    auto writeLevel = [&](const std::string& level) {
        Write(screen->HBFinalOutPutDir(level) + "Create" + level + flags + "HB.sh",
              std::string(kScriptHead) + levelText + std::string(kScriptTail));
        // The next level must start with an empty text, and an empty text is also the sign that
        // there is nothing to write.
        levelText.clear();
    };
    for (const LevelListItem& entry : list.Levels) {
        // Both codes become part of folder and file names, so an entry with anything else in them
        // is refused before a path is built.
        if (!AdminScreen::IsPlainName(entry.LevelCode) ||
            !AdminScreen::IsPlainName(entry.MovieQuality)) {
            screen->AddErrorLog("Refused level code " + entry.LevelCode, true);
            continue;
        }
        // Writes the finished level under `previous`, before that changes to the new code. A level
        // whose entries were all skipped has no text and gets no script.
        if (!levelText.empty() && entry.LevelCode != previous)
            writeLevel(previous);
        previous = entry.LevelCode;
        std::error_code ec;
        fs::create_directories(screen->HBFinalOutPutDir(entry.LevelCode), ec);
        if (OnlyHQ && QualityNumber(entry.MovieQuality) < 11)
            continue;
        const std::string master = screen->FinalMovieFile(entry.LevelCode);
        const std::string out = HBOutput(entry.LevelCode, entry.MovieQuality, entry.Version);
        const std::string dev = DevFile(entry.LevelCode, entry.MovieQuality, entry.Version);
        // ReplaceFile is asked first in either mode, so its findings are logged even when
        // everything is encoded. With `OnlyMissingLevels` an entry without a master is skipped
        // too.
        if (!ReplaceFile(master, out) && OnlyMissingLevels)
            continue;
        const std::string tmp = EncodingName(out);
        std::string block = EncodeBlock(
            CreateHBRendQualCommandLine(
                master, tmp, AdminScreen::MovQualRes(entry.MovieQuality, entry.IsPortrait),
                entry.RenderQuality),
            tmp, out, HBOutputWithoutVersion(entry.LevelCode, entry.MovieQuality), dev);
        // The running number is printed after each encode, to be held against the total the global
        // scripts print at their start.
        block += "echo XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXcounter " + std::to_string(counter + 1) +
                 " \n\n\n\n";
        ++counter;
        // The level's script gets each block, the two global scripts take turns: blocks 1, 3 and 5
        // go to `a`, 2 and 4 to `b`. Skipped entries never reach this point and don't disturb the
        // turns.
        levelText += block;
        (toA ? a : b) += block;
        toA = !toA;
    }
    // The last level has no following entry that would trigger its script.
    if (!levelText.empty())
        writeLevel(previous);
    // Built after the loop because the total is known only now. Both global scripts print the
    // total of both, not their own share.
    const std::string head = std::string(kScriptHead) +
                             "echo XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXToTOal counter " +
                             std::to_string(counter) + " \n \n \n \n \n \n";
    Write(HBTESTTempDir + "Create" + flags + "HB.sh", head + a + std::string(kScriptTail));
    Write(HBTESTTempDir + "Create" + flags + "1HB.sh", head + b + std::string(kScriptTail));
    screen->AddtoStatus("Compression scripts written: " + std::to_string(counter) + " encodes");
}

// Encodes one level at the fixed rates of the base codes, without the render-quality list. Returns
// the blocks without the script's head and tail, or "" when there is no screen, the code is
// refused or nothing needs encoding.
std::string AdminHandBrake::BuildHBLevelBat(const std::string& Levelcode, int VersionNo,
                                            bool OnlyMissingLevels, bool IsPortrait) {
    AdminScreen* screen = Screen();
    if (!screen || !AdminScreen::IsPlainName(Levelcode))
        return "";
    const std::string master = screen->FinalMovieFile(Levelcode);
    std::string text;
    for (const std::string& code : kBaseCodes) {
        const std::string out = screen->CompressedMovieFileSource(Levelcode, code, VersionNo);
        std::error_code ec;
        // Looks just at whether the file exists; unlike ReplaceFile it doesn't compare its age
        // with the master's.
        if (OnlyMissingLevels && fs::exists(out, ec))
            continue;
        const std::string tmp = EncodingName(out);
        text +=
            EncodeBlock(CreateHBCommandLine(master, tmp, AdminScreen::MovQualRes(code, IsPortrait),
                                            false, MovBitRate(code), 0, 0),
                        tmp, out, out, DevFile(Levelcode, code, VersionNo));
    }
    engine::Log::Info("{}", text);
    // With nothing to encode no file is written, and a script from an earlier call stays as it
    // was.
    if (!text.empty())
        Write(screen->SourceTempDir + "/" + ZRF::X::SceneCode(Levelcode) + "/" + Levelcode +
                  " - HB.sh",
              std::string(kScriptHead) + text + std::string(kScriptTail));
    return text;
}
