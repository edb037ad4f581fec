// The compression tools: encoder command lines, production scripts from the render-quality
// list (run for real with HandBrakeCLI on a short master), the constant-quality or bit-rate
// decision and the validation of the finished encodes with ffprobe.
#include "engine/core/process.h"
#include "engine/testing/log_capture.h"
#include "publishing/admin_handbrake.h"
#include "tests/publishing/admin_test_env.h"

namespace publishing_test {
namespace {

// Holds a render tree, a development tree and a folder for test encodes and scripts. A test writes
// masters and a render-quality list, has the tools write scripts or validate, and looks at the
// files. The helpers below start real programs, so tests using them need ffmpeg, HandBrakeCLI or
// ffprobe on the machine.
class HandBrakeTest : public AdminSceneTest {
  protected:
    void SetUp() override {
        AdminSceneTest::SetUp();
        hb = engine::FindFirst<AdminHandBrake>();
        ASSERT_NE(hb, nullptr);
        // A render tree whose path the shell would split or end early if left unquoted.
        render = Dir("render it's");
        screen->SourceTempDir = render.generic_string();
        // The slash at the end matters: file names are appended to this text directly, so without
        // it "CreateHB.sh" would become "hbtestCreateHB.sh" beside the folder.
        hb->HBTESTTempDir = Dir("hbtest").generic_string() + "/";
        dev = Dir("dev");
        Set("CheckLocalDir", dev);
    }

    // Replaces the whole list, so a test that needs several entries joins them with commas in one
    // call.
    void RenderList(const std::string& json) {
        WriteText(hb->HBTESTTempDir + hb->RenderQualList, R"({"Levels": [)" + json + "]}");
    }

    // Builds one entry, its ID being the level and the code: level SCN-A-1 with code 13 gives
    // SCN-A-1-13. The last number is either a bit rate, such as 2000, or a constant quality, such
    // as 19; version 0 stands for a file name without a version.
    static std::string Entry(const std::string& level, const std::string& code, int version,
                             int quality) {
        return R"({"ID": ")" + level + "-" + code + R"(", "LevelCode": ")" + level +
               R"(", "MovieQuality": ")" + code + R"(", "Version": )" + std::to_string(version) +
               R"(, "RenderQuality": )" + std::to_string(quality) + "}";
    }

    // Runs a program to its end; true when it exited with 0.
    bool Run(const std::vector<std::string>& args) {
        bool done = false;
        // Stays at -1 until the callback has run, so a program that never reported back cannot
        // pass for one that ended with 0.
        int code = -1;
        std::string output;
        if (!engine::StartProcess(args, [&](const engine::ProcessResult& r) {
                done = true;
                code = r.exitCode;
                output = r.output;
            }))
            return false;
        if (!h.RunUntilWorkDone([&] { return done; }))
            return false;
        // The exit code is expected here as well as returned, so that the program's own output
        // appears in the report of a failure.
        EXPECT_EQ(code, 0) << output;
        return code == 0;
    }

    // A short video made by ffmpeg from a test pattern: five frames at ten a second.
    bool MakeVideo(const fs::path& file, const std::string& size,
                   std::vector<std::string> extra = {}) {
        // ffmpeg does not create missing folders for its output.
        fs::create_directories(file.parent_path());
        std::vector<std::string> args{"ffmpeg",
                                      "-hide_banner",
                                      "-loglevel",
                                      "error",
                                      "-y",
                                      "-f",
                                      "lavfi",
                                      "-i",
                                      "testsrc=size=" + size + ":rate=10",
                                      "-frames:v",
                                      "5",
                                      "-pix_fmt",
                                      "yuv420p",
                                      "-c:v",
                                      "libx264"};
        // Options have to stand before the output they apply to, so the extra ones go in ahead of
        // the file name. They also come after the codec, whose rate they may set: equal minimum
        // and maximum rates with nal-hrd=cbr make x264 pad the stream, where the simple pattern
        // alone could stay far below the rate asked for.
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(file.string());
        return Run(args);
    }

    // The path comes from the screen, so a master written by a test lies where the tools look for
    // it.
    fs::path Master(const std::string& level) const { return screen->FinalMovieFile(level); }

    // Validation runs on over several frames, so ValidationResult and the log file may be read
    // only after this has returned true. False means that it did not start or did not end in time.
    bool Validate() {
        if (!hb->ValidateHBFiles())
            return false;
        return h.RunUntilWorkDone([&] { return !hb->Validating; });
    }

    AdminHandBrake* hb = nullptr;
    fs::path render, dev;
};

TEST_F(HandBrakeTest, TheTablesGiveTheirValuesAndOneForAnUnknownCode) {
    // The high codes are not simply twice the plain ones: 11 has 1500 against 750 for code 1, but
    // 19 has 25000 against 16000 for code 9. An unknown or empty code gives rate 1 and quality 24.
    const std::vector<std::tuple<std::string, int, int>> cases{
        {"1", 750, 19},   {"3", 1250, 19},  {"5", 2000, 19},   {"7", 4500, 20}, {"9", 16000, 22},
        {"11", 1500, 24}, {"17", 9000, 24}, {"19", 25000, 24}, {"2", 1, 24},    {"", 1, 24}};
    for (const auto& [code, rate, quality] : cases) {
        EXPECT_EQ(AdminHandBrake::MovBitRate(code), rate) << code;
        EXPECT_EQ(AdminHandBrake::MinResQuality(code), quality) << code;
    }
}

TEST_F(HandBrakeTest, CommandLinesQuoteEveryArgumentAndCarryTheirOptions) {
    hb->HBLocExe = "/opt/hb/HandBrakeCLI";
    // The arguments after the frame size are the choice of constant quality, its value or the bit
    // rate, and the start and end of the part to encode. Here it is 2000 kbit/s over the whole
    // film.
    const std::string plain =
        hb->CreateHBCommandLine("/in/a b's.mp4", "/out/x.mp4", {1280, 720}, false, 2000, 0, 0);
    // An apostrophe inside a quoted argument closes the quotes, adds an escaped apostrophe and
    // opens them again, which gives the a b'\''s seen here. The whole line is compared, so a
    // changed order of options fails too.
    EXPECT_EQ(plain,
              "'/opt/hb/HandBrakeCLI' '-i' '/in/a b'\\''s.mp4' '-o' '/out/x.mp4' '-O' "
              "'--optimize' '-e' 'x264' '--encoder-preset' 'VerySlow' '--encoder-profile' "
              "'baseline' '--encoder-level' 'auto' '--encoder-tune' 'zerolatency' '-b' '2000' "
              "'-2' '--cfr' '-w' '1280' '-l' '720' '--crop' '0:0:0:0'");
    struct Case {
        bool useQual;
        int value, start, end;
        std::string has, hasNot;
    };
    // A value of 0 becomes 30, both as a quality and as a bit rate. Equal start and end, 0 and 0
    // or 3 and 3, mean the whole film and write no limits; 2 and 4 write both.
    const std::vector<Case> cases{
        {true, 0, 0, 0, "'-q' '30'", "--start-at"},
        {false, 0, 3, 3, "'-b' '30'", "--stop-at"},
        {true, 19, 2, 4, "'--start-at' 'duration:2' '--stop-at' 'duration:4'", "'-b'"},
    };
    for (const Case& c : cases) {
        const std::string line =
            hb->CreateHBCommandLine("i", "o", {640, 360}, c.useQual, c.value, c.start, c.end);
        EXPECT_NE(line.find(c.has), std::string::npos) << line;
        EXPECT_EQ(line.find(c.hasNot), std::string::npos) << line;
    }
    // This form has no flag and chooses by the size of the number: 2000 is taken as a bit rate and
    // encoded in two passes, while 99 below is still a constant quality. The portrait frame of
    // code 5 is 720 wide and 1280 high.
    EXPECT_NE(hb->CreateHBRendQualCommandLine("i", "o", AdminScreen::MovQualRes("5", true), 2000)
                  .find("'-b' '2000' '-2' '--cfr' '-w' '720' '-l' '1280'"),
              std::string::npos);
    EXPECT_NE(hb->CreateHBRendQualCommandLine("i", "o", {640, 360}, 99).find("'-q' '99'"),
              std::string::npos);
}

TEST_F(HandBrakeTest, ProductionScriptsAlternateTheEncodesAndWriteOnePerLevel) {
    // Five entries numbered 1 to 5 in list order. The first script gets 1, 3 and 5 and the second
    // 2 and 4, so the two share the work; the level scripts get 1 to 4 for SCN-A-1 and 5 for
    // SCN-B-1.
    RenderList(Entry("SCN-A-1", "1", 0, 750) + "," + Entry("SCN-A-1", "3", 0, 1250) + "," +
               Entry("SCN-A-1", "11", 0, 19) + "," + Entry("SCN-A-1", "13", 12, 2500) + "," +
               Entry("SCN-B-1", "5", 3, 2000));
    engine::testing::LogCapture log;
    hb->CreateHQBatch(false, false);
    // No masters: said, and the encodes are written all the same.
    EXPECT_NE(screen->ErrorLog.find("Source File Not Exist. " + Master("SCN-A-1").string()),
              std::string::npos);
    const std::string a = ReadText(hb->HBTESTTempDir + "CreateHB.sh");
    const std::string b = ReadText(hb->HBTESTTempDir + "Create1HB.sh");
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix. Both scripts announce the total of 5, not their own share.
    for (const std::string& text : {a, b}) {
        EXPECT_EQ(
            text.rfind(
                "#!/bin/sh\nfailed=0\necho XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXToTOal counter 5 ", 0),
            0u)
            << text;
    }
    // The space after the number keeps counter 1 from matching a longer number that begins with 1.
    for (const std::string& n : {"1", "3", "5"})
        EXPECT_NE(a.find("counter " + std::string(n) + " "), std::string::npos) << n;
    EXPECT_NE(b.find("counter 2 "), std::string::npos);
    EXPECT_NE(b.find("counter 4 "), std::string::npos);
    EXPECT_EQ(b.find("counter 3 "), std::string::npos);
    const fs::path hbDir = render / "SCN" / "HB final output";
    // The numbers in a level's script are those of the whole batch: SCN-B-1 has a single encode
    // and still shows counter 5.
    const std::string levelA = ReadText(hbDir / "CreateSCN-A-1HB.sh");
    EXPECT_NE(levelA.find("counter 4 "), std::string::npos);
    EXPECT_EQ(levelA.find("SCN-B-1"), std::string::npos);
    EXPECT_NE(ReadText(hbDir / "CreateSCN-B-1HB.sh").find("counter 5 "), std::string::npos);
    // The encode is written under a name of its own and moved onto its name once checked;
    // the name without a version drops a version of any length, and adds nothing to none.
    const std::vector<std::pair<std::string, std::string>> removed{
        {"SCN-A-1-13-12.mp4", "SCN-A-1-13.mp4"},
        {"SCN-A-1-1.mp4", ""},
        {"SCN-B-1-5-3.mp4", "SCN-B-1-5.mp4"}};
    const std::string scripts = a + b + levelA + ReadText(hbDir / "CreateSCN-B-1HB.sh");
    for (const auto& [written, plain] : removed) {
        const std::string out = (hbDir / written).generic_string();
        // The shell's quoted form of a path, as the remove line carries it.
        const auto quoted = [](const std::string& path) {
            // DelLine is "rm -f " followed by the quoted path, so cutting off that prefix gives
            // the path as the scripts hold it. The render folder has an apostrophe in its name, so
            // a search for the bare path would find nothing.
            return AdminHandBrake::DelLine(path).substr(std::string("rm -f ").size());
        };
        EXPECT_NE(
            scripts.find("mv -f " + quoted(AdminHandBrake::EncodingName(out)) + " " + quoted(out)),
            std::string::npos)
            << written;
        if (!plain.empty())
            EXPECT_NE(scripts.find(AdminHandBrake::DelLine((hbDir / plain).generic_string())),
                      std::string::npos)
                << plain;
    }
    EXPECT_NE(a.find("exit $failed"), std::string::npos);
    // High-quality codes only: the others are left out and the names say "HQ".
    hb->CreateHQBatch(false, true);
    // Of the five entries, codes 11 and 13 are high quality, which makes a total of 2. SCN-B-1 has
    // code 5 alone, so no HQ script is written for it.
    const std::string hq = ReadText(hb->HBTESTTempDir + "CreateHQHB.sh");
    EXPECT_NE(hq.find("ToTOal counter 2 "), std::string::npos) << hq;
    EXPECT_EQ(hq.find("SCN-A-1-3.mp4"), std::string::npos);
    EXPECT_TRUE(fs::exists(hbDir / "CreateSCN-A-1HQHB.sh"));
    EXPECT_FALSE(fs::exists(hbDir / "CreateSCN-B-1HQHB.sh"));
}

TEST_F(HandBrakeTest, MissingOnlyLeavesOutEncodesNewerThanTheirMasterAndThoseWithoutOne) {
    // One entry for each outcome: an encode newer than its master is skipped, one older than its
    // master is made again, and a level without a master is left out. That leaves a total of 1.
    RenderList(Entry("SCN-A-1", "1", 1, 750) + "," + Entry("SCN-A-1", "3", 1, 1250) + "," +
               Entry("SCN-B-1", "1", 1, 750));
    WriteText(Master("SCN-A-1"), "master");
    const fs::path hbDir = render / "SCN" / "HB final output";
    WriteText(hbDir / "SCN-A-1-1-1.mp4", "newer than the master");
    WriteText(hbDir / "SCN-A-1-3-1.mp4", "older than the master");
    // Set back by an hour explicitly, since by the order of writing this encode would not be older
    // than its master.
    fs::last_write_time(hbDir / "SCN-A-1-3-1.mp4",
                        fs::last_write_time(Master("SCN-A-1")) - std::chrono::hours(1));
    hb->CreateHQBatch(true, false);
    const std::string a = ReadText(hb->HBTESTTempDir + "CreateMissingHB.sh");
    EXPECT_NE(a.find("ToTOal counter 1 "), std::string::npos) << a;
    EXPECT_NE(a.find("SCN-A-1-3-1.mp4"), std::string::npos);
    EXPECT_EQ(a.find("SCN-A-1-1-1.mp4"), std::string::npos);
    EXPECT_EQ(a.find("SCN-B-1"), std::string::npos);
    // What was skipped as already newer is reported in the error log.
    EXPECT_NE(screen->ErrorLog.find("Source File Newer"), std::string::npos);
    // Without the option the newer one is made again.
    hb->CreateHQBatch(false, false);
    EXPECT_NE(ReadText(hb->HBTESTTempDir + "CreateHB.sh").find("SCN-A-1-1-1.mp4"),
              std::string::npos);
}

TEST_F(HandBrakeTest, TheDecisionTakesTheSmallerEncodeAndNamesEveryMissingTestEncode) {
    // A test encode's name ends in its constant quality (19 for code 5) or in B, its bit rate and
    // VS (B2000VS). Each code has a folder of its own, and the contents here are filler, since the
    // decision compares file sizes.
    const std::string five = hb->TestDir("5");
    // Code "5": the constant-quality encode beats the bit rate.
    WriteText(five + "SCN-A-1-5-19.mp4", std::string(900, 'q'));
    WriteText(five + "SCN-A-1-5-B2000VS.mp4", std::string(1000, 'b'));
    WriteText(five + "SCN-A-1-5-B4000VS.mp4", std::string(1200, 'h'));
    // Code "7": larger than both bit-rate encodes.
    const std::string seven = hb->TestDir("7");
    WriteText(seven + "SCN-A-1-7-20.mp4", std::string(1500, 'q'));
    WriteText(seven + "SCN-A-1-7-B4500VS.mp4", std::string(1000, 'b'));
    WriteText(seven + "SCN-A-1-7-B9000VS.mp4", std::string(1200, 'h'));
    // Code "3": the high-quality encode is missing.
    WriteText(hb->TestDir("3") + "SCN-A-1-3-19.mp4", "q");
    WriteText(hb->TestDir("3") + "SCN-A-1-3-B1250VS.mp4", "b");
    engine::testing::LogCapture log;
    const std::string found = hb->CheckHBLevel("SCN-A-1", 2, false);
    // 900 bytes against the 1000 of the bit-rate encode are 90 percent.
    EXPECT_TRUE(log.Contains("Smaller SCN-A-1-5  90%  "));
    ASSERT_TRUE(hb->RL.LevelInList("SCN-A-1-5"));
    // The winner is stored as the number that will be encoded with: the quality 19, small enough
    // to be read as a constant quality and not as a rate. It is also below the 1200 bytes of the
    // higher rate, and the high-quality list gets no entry for this code.
    EXPECT_EQ(hb->RL.LevelsDict.at("SCN-A-1-5").RenderQuality, 19);
    EXPECT_FALSE(hb->HQ.LevelInList("SCN-A-1-5"));
    // At 1500 bytes constant quality loses to both rates, 1000 and 1200 bytes, so the rates are
    // kept. The high one is entered twice: under the plain code 7 in the high-quality list, and
    // under its own code 17 in the render list, next to 4500 for code 7.
    EXPECT_EQ(hb->HQ.LevelsDict.at("SCN-A-1-7").RenderQuality, 9000);
    EXPECT_EQ(hb->RL.LevelsDict.at("SCN-A-1-17").RenderQuality, 9000);
    EXPECT_EQ(hb->RL.LevelsDict.at("SCN-A-1-7").RenderQuality, 4500);
    EXPECT_EQ(hb->CheckCounter, 1);
    EXPECT_EQ(hb->qualcounter, 1);
    // The message has the level followed by the full path of the absent encode.
    EXPECT_NE(found.find("not found SCN-A-1-" + hb->TestDir("3") + "SCN-A-1-3-B2500VS.mp4"),
              std::string::npos)
        << found;
    EXPECT_EQ(found.find("SCN-A-1-3-19.mp4"), std::string::npos) << found;
    // Code 1 has no test encodes at all and is named as well.
    EXPECT_NE(screen->ErrorLog.find("SCN-A-1-1-B750VS.mp4"), std::string::npos);
    // Without its full set of test encodes a code gets no decision and no entry, so no rate is
    // guessed for it.
    EXPECT_FALSE(hb->RL.LevelInList("SCN-A-1-3"));
}

TEST_F(HandBrakeTest, TestScriptsCoverTheQualitiesAndTheShortPart) {
    const std::string all = hb->TestHBLevel("SCN-A-1", false, false, false, false);
    std::size_t lines = 0;
    // Counts how often the encoder's name occurs, once for each command line; searching again from
    // one past the last hit keeps the loop moving forward.
    for (std::size_t at = all.find("HandBrakeCLI"); at != std::string::npos;
         at = all.find("HandBrakeCLI", at + 1))
        ++lines;
    EXPECT_EQ(lines, 28u);
    // The short part runs from second 2 to second 4 of the master.
    EXPECT_NE(all.find("'duration:2' '--stop-at' 'duration:4'"), std::string::npos);
    // With the first and third flags set, the whole film is encoded and each code has its table
    // quality, 19 for 1, 3 and 5 and 20 for 7, written to the folder of that code.
    const std::string best = hb->TestHBLevel("SCN-A-1", true, false, true, false);
    EXPECT_EQ(best.find("--start-at"), std::string::npos);
    for (const std::string& name :
         {"1/SCN-A-1-1-19.mp4", "3/SCN-A-1-3-19.mp4", "5/SCN-A-1-5-19.mp4", "7/SCN-A-1-7-20.mp4"})
        EXPECT_NE(best.find(hb->HBTESTTempDir + name), std::string::npos) << name;
    const std::string rates = hb->TestHBLevelBitRate("SCN-A-1", true, false, false);
    // The plain rate of a code comes before its high one.
    EXPECT_LT(rates.find("SCN-A-1-5-B2000VS.mp4"), rates.find("SCN-A-1-5-B4000VS.mp4"));
    EXPECT_TRUE(fs::exists(hb->HBTESTTempDir + "HBTestLevel/SCN-A-1BRMtest.sh"));
}

TEST_F(HandBrakeTest, TestScriptsOfTheCheckMenuGoPerLevelAndIntoOneForAll) {
    Set("MenuJSONDir", Dir("menus"));
    Set("CheckMenuJSONFileName", h.dataDir() / "menus" / "check.json");
    // Called before the menu file exists, on purpose: the missing menu has to be reported in the
    // status and not end the test.
    hb->CheckHBAllLevels();
    EXPECT_NE(StatusText().find("Can not find"), std::string::npos);
    WriteText(h.dataDir() / "menus" / "check.json", R"({"MenuList": [{"code": "M",
        "MenuListItems": [{"name": "a", "LevelCode": "SCN-A-1"},
                          {"name": "sub", "SubMenuCode": "X"},
                          {"name": "p", "LevelCode": "SCN-P-1", "orientation": "P"}]}]})");
    // The first flag chooses the bit-rate encodes, and the script names then end in BR. The same
    // lines go into one script for all levels and into one for each level.
    hb->TestHBAllLevels(true, false, false);
    const std::string all = ReadText(hb->HBTESTTempDir + "CreateTestHBBR.sh");
    EXPECT_NE(all.find("SCN-A-1-5-B2000VS.mp4"), std::string::npos);
    EXPECT_NE(all.find("echo test"), std::string::npos);
    const std::string portrait =
        ReadText(hb->HBTESTTempDir + "LevelsHBTestBat/CreateTestHBSCN-P-1BR.sh");
    // The orientation P of the menu entry turns the frame of code 5 from 1280 by 720 into 720 by
    // 1280.
    EXPECT_NE(portrait.find("'-w' '720' '-l' '1280'"), std::string::npos) << portrait;
    EXPECT_EQ(portrait.find("SCN-A-1"), std::string::npos);
    // Only missing ones: an existing test encode is left out.
    WriteText(hb->TestDir("1") + "SCN-A-1-1-19.mp4", "made");
    hb->TestHBAllLevels(false, true, true);
    // The script of missing encodes has a name of its own, so the earlier one for all levels is
    // not overwritten.
    const std::string missing = ReadText(hb->HBTESTTempDir + "CreateTestHBMiss.sh");
    EXPECT_EQ(missing.find("SCN-A-1-1-19.mp4"), std::string::npos);
    EXPECT_NE(missing.find("SCN-A-1-3-19.mp4"), std::string::npos);
}

// Two levels encoded for real: the script's encodes land where the game asks for them and
// pass the checks; a wrong frame size and a bit rate four times the table's are flagged.
TEST_F(HandBrakeTest, AProductionScriptRunWithHandBrakeGivesEncodesTheChecksPass) {
    ASSERT_TRUE(MakeVideo(Master("SCN-A-1"), "1920x1080"));
    ASSERT_TRUE(MakeVideo(Master("SCN-B-1"), "1920x1080"));
    // The numbers 1 and 3 of this list go to CreateHB.sh and number 2 to Create1HB.sh, which is
    // why both scripts are run below. Version 0 of SCN-B-1 gives the name without a version,
    // SCN-B-1-1.mp4.
    RenderList(Entry("SCN-A-1", "1", 2, 750) + "," + Entry("SCN-A-1", "3", 2, 1250) + "," +
               Entry("SCN-B-1", "1", 0, 700));
    // The level folders of the development tree, where the finished encodes are expected after the
    // scripts have run.
    fs::create_directories(dev / "SCN" / "SCN-A-1");
    fs::create_directories(dev / "SCN" / "SCN-B-1");
    hb->CreateHQBatch(false, false);
    ASSERT_TRUE(Run({"/bin/sh", hb->HBTESTTempDir + "CreateHB.sh"}));
    ASSERT_TRUE(Run({"/bin/sh", hb->HBTESTTempDir + "Create1HB.sh"}));
    for (const std::string& name :
         {"SCN-A-1/SCN-A-1-1-2.mp4", "SCN-A-1/SCN-A-1-3-2.mp4", "SCN-B-1/SCN-B-1-1.mp4"})
        EXPECT_GT(fs::file_size(dev / "SCN" / name), 0u) << name;
    ASSERT_TRUE(Validate());
    // An empty result means that no check had anything to report.
    EXPECT_EQ(hb->ValidationResult, "");
    EXPECT_TRUE(fs::exists(hb->ValidationLogFile(false)));
    // On the engine's player, seeking each encode to its first and last frames.
    hb->testVidStartEnd = true;
    ASSERT_TRUE(Validate());
    EXPECT_EQ(hb->ValidationResult, "");
    hb->testVidStartEnd = false;

    const fs::path hbDir = render / "SCN" / "HB final output";
    // Replaces a good encode with one of 320 by 180, where code 1 asks for 640 by 360.
    ASSERT_TRUE(MakeVideo(hbDir / "SCN-B-1-1.mp4", "320x180"));
    // About 4 Mbit/s where the table says 750 kbit/s (under eight times: bytes per second
    // against kilobits would have let it pass).
    ASSERT_TRUE(MakeVideo(hbDir / "SCN-A-1-1-2.mp4", "640x360",
                          {"-b:v", "4M", "-minrate", "4M", "-maxrate", "4M", "-bufsize", "400k",
                           "-x264-params", "nal-hrd=cbr"}));
    ASSERT_TRUE(Validate());
    // Read from the log file and not from ValidationResult, so this also shows that the findings
    // reach the file.
    const std::string found = ReadText(hb->ValidationLogFile(false));
    EXPECT_NE(found.find("Resolution Incorrect " + (hbDir / "SCN-B-1-1.mp4").generic_string() +
                         " - 320-180"),
              std::string::npos)
        << found;
    EXPECT_NE(found.find("HB Bit Rate Too high  " + (hbDir / "SCN-A-1-1-2.mp4").generic_string()),
              std::string::npos)
        << found;
    // The third encode was not replaced and must not be reported along with the others.
    EXPECT_EQ(found.find("SCN-A-1-3-2.mp4"), std::string::npos) << found;
}

// HandBrakeCLI ends with status 0 when it cannot read its input; the script must not take
// that for an encode.
TEST_F(HandBrakeTest, AFailedEncodeKeepsThePublishedFileAndFailsTheScript) {
    // A master that exists but is no film: it passes the check for a missing source, so the script
    // does contain its encode.
    WriteText(Master("SCN-A-1"), "no video in here");
    RenderList(Entry("SCN-A-1", "1", 2, 750));
    const fs::path hbDir = render / "SCN" / "HB final output";
    // Both the render tree and the development tree already hold an encode, each with a text of
    // its own, so it shows if either is overwritten.
    WriteText(hbDir / "SCN-A-1-1-2.mp4", "the earlier encode");
    WriteText(dev / "SCN" / "SCN-A-1" / "SCN-A-1-1-2.mp4", "the published encode");
    hb->CreateHQBatch(false, false);
    // Started directly and not through Run, which would count the expected exit code of 1 as a
    // failure of the test.
    bool done = false;
    int code = -1;
    ASSERT_TRUE(engine::StartProcess({"/bin/sh", hb->HBTESTTempDir + "CreateHB.sh"},
                                     [&](const engine::ProcessResult& r) {
                                         done = true;
                                         code = r.exitCode;
                                     }));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return done; }));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ReadText(dev / "SCN" / "SCN-A-1" / "SCN-A-1-1-2.mp4"), "the published encode");
    EXPECT_EQ(ReadText(hbDir / "SCN-A-1-1-2.mp4"), "the earlier encode");
    // The unfinished encode under its temporary name has to be cleared away too, or it would stay
    // in the folder after each failure.
    EXPECT_FALSE(fs::exists(AdminHandBrake::EncodingName((hbDir / "SCN-A-1-1-2.mp4").string())));
}

// The player's own checks: the picture's size, a file it cannot prepare, and seeks to the
// last frames.
TEST_F(HandBrakeTest, ThePlayerChecksSizesPreparesAndSeeksToTheEnd) {
    const fs::path clip = h.dataDir() / "clip.mp4";
    ASSERT_TRUE(MakeVideo(clip, "640x360"));
    engine::VideoPlayer& player = *hb->VP;
    player.SetUrl(clip.string());
    player.Prepare();
    ASSERT_TRUE(h.RunUntil([&] { return player.IsPrepared(); }, 5));
    EXPECT_EQ(AdminHandBrake::CheckVideoPlayerClipDimensions(player, {640, 360}), "");
    // The message gives the size that was found, 640-360, not the 854 by 480 that was asked for.
    EXPECT_EQ(AdminHandBrake::CheckVideoPlayerClipDimensions(player, {854, 480}),
              "Resolution Incorrect " + clip.string() + " - 640-360\n");
    // Starts as "not run", so the empty text expected at the end proves that the routine ran and
    // found nothing. It is shared because the routine writes to it over several frames.
    auto found = std::make_shared<std::string>("not run");
    bool done = false;
    // The lambda captures nothing and gets all it needs as parameters. Parameters are kept in the
    // coroutine's own frame, while captures would belong to the temporary lambda object, which is
    // gone before the routine resumes.
    hb->StartRoutine([](AdminHandBrake* b, engine::VideoPlayer& p, std::shared_ptr<std::string> f,
                        bool* d) -> engine::Routine {
        co_await b->TryMovingToVidEnd(p, f);
        *d = true;
    }(hb, player, found, &done));
    ASSERT_TRUE(h.RunUntil([&] { return done; }, 5));
    EXPECT_EQ(*found, "") << "each try landed where it was asked";
    // The last seek goes to five frames before the end; for the five frames MakeVideo writes, that
    // is frame 0.
    EXPECT_EQ(player.Frame(), player.FrameCount() - 5);

    // An encode the player cannot open.
    ASSERT_TRUE(MakeVideo(Master("SCN-A-1"), "1920x1080"));
    RenderList(Entry("SCN-A-1", "1", 2, 750));
    const fs::path broken = render / "SCN" / "HB final output" / "SCN-A-1-1-2.mp4";
    // The master is a real film, so the text in place of the encode is the one thing wrong.
    // Validation has to come to its end and report the path instead of waiting for a player that
    // never gets ready.
    WriteText(broken, "not a video");
    ASSERT_TRUE(Validate());
    EXPECT_NE(hb->ValidationResult.find("Preparing Failed" + broken.generic_string()),
              std::string::npos)
        << hb->ValidationResult;
}

TEST(BitRateCheckTest, TwoPassEncodesNearTheirRatePassAndFarAboveIsFlagged) {
    struct Case {
        double kbit;  // measured
        int rate;     // the table's
        bool flagged;
    };
    // Measured rates of correct two-pass encodes, then two well over their rate.
    const std::vector<Case> cases{{752, 750, false},   {4008, 4000, false}, {4582, 4500, false},
                                  {9265, 9000, false}, {4000, 750, true},   {1400, 1250, true}};
    const double seconds = 20;
    for (const Case& c : cases) {
        // Turns kilobits per second into a file size: 4000 kbit/s over 20 seconds is 4000 * 1000 /
        // 8 * 20, or 10,000,000 bytes.
        const auto size = static_cast<std::int64_t>(c.kbit * 1000 / 8 * seconds);
        EXPECT_EQ(BitRateTooHigh(size, seconds, c.rate), c.flagged) << c.kbit << "/" << c.rate;
    }
    // Without a duration there is no rate to compare, so the result is false and nothing is
    // divided by zero.
    EXPECT_FALSE(BitRateTooHigh(1000000, 0, 750));
}

TEST_F(HandBrakeTest, ValidationStopsAtItsLimitAndStillWritesTheLog) {
    RenderList(Entry("SCN-A-1", "1", 1, 750) + "," + Entry("SCN-A-1", "3", 1, 750) + "," +
               Entry("SCN-B-1", "1", 1, 750) + "," + Entry("SCN-C-1", "1", 1, 750));
    // One less than the four entries. No master or encode exists, so each entry that is checked
    // leaves a message, and the log shows how far the run went: SCN-B-1, the third, is in it and
    // SCN-C-1, the fourth, is not.
    hb->MaxNumberToCheck = 3;
    engine::testing::LogCapture log;
    // Reaching the limit still counts as a run that ended, so the wait is over and the log file is
    // complete.
    ASSERT_TRUE(Validate());
    EXPECT_TRUE(log.Contains("MaxNumberToCheck break"));
    const std::string found = ReadText(hb->ValidationLogFile(false));
    EXPECT_NE(found.find("Source File not found " + Master("SCN-B-1").string()), std::string::npos)
        << found;
    EXPECT_EQ(found.find("SCN-C-1"), std::string::npos);
}

}  // namespace
}  // namespace publishing_test
