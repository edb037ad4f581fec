// Decoding pictures into textures and writing them back, with no window open.
#include "engine/gfx/image_decode.h"

#include "sdl_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using sdltest::TempDir;

// The stream buffer iterators copy raw bytes without skipping whitespace. A file that cannot be
// opened gives an empty vector, so callers have to check the size where that matters.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 3x2 picture with a different colour in every pixel and a half-transparent one.
std::shared_ptr<engine::Texture> Pattern() {
    auto t = engine::Texture::Create(3, 2);
    // Four bytes per pixel, red, green, blue and alpha, three pixels to a row. Since no two pixels
    // match, a swapped row, column or channel changes the bytes. The last pixel is white with
    // alpha 0, so a round trip that clears the colour of transparent pixels is caught too.
    std::vector<std::uint8_t> px{255, 0,  0,  255, 0,   255, 0,  255, 0,   0,   255, 255,
                                 10,  20, 30, 128, 200, 100, 50, 255, 255, 255, 255, 0};
    // An EXPECT, because ASSERT returns without a value and cannot be used in a function that
    // returns one.
    EXPECT_TRUE(t->SetPixels(3, 2, px));
    return t;
}

TEST(SdlImageDecode, PngRoundTripKeepsEveryPixelAndRowOrder) {
    TempDir dir;
    auto original = Pattern();
    const auto file = dir.path() / "pattern.png";
    std::string error;
    ASSERT_TRUE(engine::SavePng(*original, file, &error)) << error;

    auto fromFile = engine::DecodeImageFile(file, &error);
    ASSERT_TRUE(fromFile) << error;
    EXPECT_EQ(fromFile->width(), 3);
    EXPECT_EQ(fromFile->height(), 2);
    EXPECT_EQ(fromFile->pixels(), original->pixels());

    // The same bytes go through the in-memory decoder, which must agree with the file decoder.
    auto bytes = ReadAll(file);
    auto fromBytes = engine::DecodeImage(bytes, &error);
    ASSERT_TRUE(fromBytes) << error;
    EXPECT_EQ(fromBytes->pixels(), original->pixels());
}

TEST(SdlImageDecode, PngInMemoryIsTheFileSavePngWrites) {
    TempDir dir;
    auto original = Pattern();
    const auto file = dir.path() / "pattern.png";
    ASSERT_TRUE(engine::SavePng(*original, file));
    std::string error;
    const auto bytes = engine::EncodePng(*original, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    // Byte for byte, not just the same picture, so both ways of writing have to use the same
    // encoding settings.
    EXPECT_EQ(bytes, ReadAll(file));
    auto back = engine::DecodeImage(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels(), original->pixels());

    // A default texture has no pixels. Encoding reports that as an empty result with a message.
    EXPECT_TRUE(engine::EncodePng(engine::Texture(), &error).empty());
    EXPECT_EQ(error, "empty picture");
}

TEST(SdlImageDecode, JpegFromFfmpegDecodesToItsColour) {
    TempDir dir;
    const auto file = dir.path() / "orange.jpg";
    // Needs ffmpeg on the path of the machine running the tests. The file name is quoted for the
    // shell, and a non-zero exit status ends the test at the assertion below.
    const std::string cmd =
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i "
        "color=c=0xff8000:size=16x8 -frames:v 1 -q:v 2 '" +
        file.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string error;
    auto t = engine::DecodeImageFile(file, &error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->width(), 16);
    ASSERT_EQ(t->height(), 8);
    // The middle of the picture. JPEG is lossy, so the channels of 0xff8000, which are 255, 128
    // and 0, are allowed to be off by 8. It has no alpha, so that must come back as exactly 255.
    const auto* p = t->Pixel(8, 4);
    EXPECT_NEAR(p[0], 255, 8);
    EXPECT_NEAR(p[1], 128, 8);
    EXPECT_NEAR(p[2], 0, 8);
    EXPECT_EQ(p[3], 255);
}

TEST(SdlImageDecode, FailuresAreErrorsNotCrashes) {
    TempDir dir;
    const auto junk = dir.path() / "junk.png";
    std::ofstream(junk) << "this is not a picture";
    std::string error;
    EXPECT_FALSE(engine::DecodeImageFile(dir.path() / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    // Cleared between attempts, otherwise a message left from the one before would satisfy the
    // next check.
    error.clear();
    EXPECT_FALSE(engine::DecodeImageFile(junk, &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(engine::DecodeImage({}, &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // The first bytes of a real PNG and nothing more.
    auto truncated = ReadAll(std::string(ZARVO_GENERATED_FIXTURES_DIR) + "/hint_test.png");
    // Guards the resize below: on a missing or tiny file it would pad with zeros instead of
    // cutting.
    ASSERT_GT(truncated.size(), 64u);
    // A PNG's signature takes 8 bytes and its header chunk 25, so 40 bytes keep a valid size and
    // format but stop inside the start of the next chunk, before any pixel data.
    truncated.resize(40);
    EXPECT_FALSE(engine::DecodeImage(truncated, &error));
    EXPECT_FALSE(error.empty());

    engine::Texture empty;
    EXPECT_FALSE(engine::SavePng(empty, dir.path() / "empty.png", &error));
    // Saving does not create missing folders; the call fails instead.
    EXPECT_FALSE(engine::SavePng(*Pattern(), dir.path() / "no" / "such" / "dir.png", &error));
}

TEST(SdlImageDecode, FixtureHintImageHasItsSize) {
    std::string error;
    auto t = engine::DecodeImageFile(std::string(ZARVO_GENERATED_FIXTURES_DIR) + "/hint_test.png",
                                     &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(t->height(), 64);
    EXPECT_GT(t->version(), 0u);
}

}  // namespace
