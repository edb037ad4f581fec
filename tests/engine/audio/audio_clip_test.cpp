/*
 * Checks loading sound clips by name and building them from samples in memory, covering the values
 * read from a WAV header and the reasons given for refusals. The fixture writes small silent WAV
 * files and one junk file into a temporary folder, then points the process-wide content folder at
 * it, so names resolve there until TearDown restores the default. The last test works on the
 * default content folder instead, and checks that the built-in effects and music load with lengths
 * and rates in the expected bounds.
 */
#include "engine/audio/audio_clip.h"
#include "engine/core/paths.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;

// Writes the low byte first, the order WAV files use whatever the host's own byte order is: 8000
// (0x1F40) goes out as 40 1F 00 00.
void Put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

// A 16-bit PCM WAV of silence.
void WriteWav(const fs::path& file, int rate, int channels, int frames) {
    // An ofstream does not create missing folders, so the parent has to exist before the file is
    // opened.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Two bytes per sample: 4000 mono frames give 4000 * 1 * 2 = 8000 bytes.
    std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, plus the samples.
    Put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame. For 22050 Hz stereo these are 88200 and 4.
    Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, data);
    out << std::string(data, '\0');
}

class AudioClipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of one another's folder.
        dir = fs::temp_directory_path() / ("zarvo-audio-clip-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        WriteWav(dir / "sounds" / "Beep.wav", 8000, 1, 4000);
        WriteWav(dir / "sounds" / "Wide.wav", 22050, 2, 22050 * 3);
        fs::create_directories(dir / "sounds");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(dir / "sounds" / "Junk.wav") << "not a sound at all";
        engine::Paths::SetContentDir(dir);
    }
    void TearDown() override {
        // The content folder outlives the fixture, so it is put back before the folder it names is
        // deleted.
        engine::Paths::SetContentDir({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(AudioClipTest, LoadsByNameFromTheContentFolderReadingTheHeader) {
    // The name works with or without its extension, and both forms must give the same clip name
    // and path.
    for (const char* name : {"sounds/Beep", "sounds/Beep.wav"}) {
        auto clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), "Beep");
        // 4000 frames at 8000 Hz last 0.5 s.
        EXPECT_DOUBLE_EQ(clip->length(), 0.5);
        EXPECT_EQ(clip->frequency(), 8000);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->path(), dir / "sounds" / "Beep.wav");
        // A clip from a file carries its path and no decoded samples; one made by FromSamples is
        // the reverse.
        EXPECT_TRUE(clip->samples().empty());
    }
    auto wide = AudioClip::Load("sounds/Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->channels(), 2);
    EXPECT_DOUBLE_EQ(wide->length(), 3.0);
}

struct BadCase {
    const char* name;
    // A part of the expected message, so the rest of the wording may change freely.
    const char* errorHas;
};

TEST_F(AudioClipTest, AClipThatCannotBeLoadedIsNullWithTheReason) {
    const BadCase cases[] = {
        {"sounds/Missing", "no sound 'sounds/Missing'"},
        {"../sounds/Beep", "not a content name"},
        {"/etc/passwd", "not a content name"},
        {"", "not a content name"},
        {"sounds/Junk", "cannot read"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::Load(c.name, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.name << ": " << error;
    }
}

TEST(AudioClipSamplesTest, AClipMadeInMemoryKnowsItsLength) {
    auto clip = AudioClip::FromSamples("Tone", std::vector<float>(44100), 22050, 2);
    // The 44100 floats are interleaved stereo, so they make 22050 frames, which is one second at
    // 22050 Hz.
    EXPECT_EQ(clip->frames(), 22050);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    EXPECT_TRUE(clip->path().empty());
}

// Every sound the game plays by name is made by content/ into the default content folder.
TEST(BuiltInSoundsTest, EverySoundLoadsAndIsShort) {
    engine::Paths::SetContentDir({});
    const char* effects[] = {
        "AppStart",   "AppEnd",        "GameStart",       "GameEnd",     "ButtonClick",
        "MenuPress",  "MenuBackPress", "Success",         "Bonus",       "Miss",
        "NotTelling", "DialogOpen",    "ErrorDialogOpen", "DialogClose", "PanelOpen",
        "PanelClose", "MagOpen",       "MagClose",        "WellDone",    "UnknownSound",
    };
    for (const char* name : effects) {
        std::string error;
        auto clip = AudioClip::Load(std::string("sounds/") + name, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_GT(clip->length(), 0.0) << name;
        EXPECT_LE(clip->length(), 1.0) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
    }
    for (const char* name : {"MenuMusic", "GameMusic"}) {
        std::string error;
        auto clip = AudioClip::Load(std::string("music/") + name, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_GE(clip->length(), 4.0) << name;
        EXPECT_LE(clip->length(), 10.0) << name;
    }
}

}  // namespace
