/*
 * Reads the argument list in one left-to-right pass into an Options value, and stops at the first
 * argument it cannot take, with the reason in the result's error. An option given twice keeps the
 * later value. Rules that tie two options together are checked after the loop, so their order on
 * the command line does not matter. Nothing is printed or applied here: main() tests the error
 * first, then help, and only then uses the values.
 */
#include "app/options.h"

#include <charconv>

namespace zarvo {
namespace {

// Succeeds only when the number is the whole text: "12x" stops at the x and fails, and an empty or
// overflowing text fails through ec. A leading minus is accepted, so callers check the range
// themselves.
bool ToInt(const std::string& text, std::int64_t& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string Usage() {
    return "usage: zarvo [options]\n"
           "  --headless          run without a window (virtual clock, no drawing)\n"
           "  --frames N          stop after N frames\n"
           "  --data DIR          folder of stored settings, cache and logs\n"
           "  --content DIR       folder of the built-in content\n"
           "  --device NAME       device profile: desktop, phone, tablet, iphone\n"
           "  --size WxH          window size\n"
           "  --fullscreen        full-screen window\n"
           "  --screenshot FILE   write the last frame as PNG (with --frames)\n"
           "  --scene NAME        start at this scene instead of the boot scene\n"
           "  --menu-system FILE  with --scene \"Main Game\": the menu-system file whose\n"
           "                      folder holds the level folders\n"
           "  --test-level CODE   with --scene \"Main Game\": the level to play\n"
           "  --game NAME         the games offered: zarvo (the default), moszel or both\n"
           "  --help              this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    auto& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument by moving the loop's own index: for "--frames 5", i goes from 0
        // to 1 here and the loop then goes on to 2. The value is taken whatever it looks like, so
        // "--data --headless" names a folder "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.backend = "headless";
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad argument after --help still ends in an error rather than
            // the help text.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v))
                return r;
            // Negative counts are refused, which keeps the default -1 as the sign that no limit
            // was given; the --screenshot check below relies on it.
            if (!ToInt(v, o.frames) || o.frames < 0) {
                r.error = "--frames needs a whole number of frames, not '" + v + "'";
                return r;
            }
        } else if (a == "--data") {
            if (!value(o.dataDir))
                return r;
        } else if (a == "--content") {
            if (!value(o.contentDir))
                return r;
        } else if (a == "--device") {
            if (!value(o.device))
                return r;
        } else if (a == "--scene") {
            if (!value(o.scene))
                return r;
        } else if (a == "--menu-system") {
            if (!value(o.menuSystemFile))
                return r;
        } else if (a == "--test-level") {
            if (!value(o.testLevel))
                return r;
        } else if (a == "--game") {
            if (!value(o.game))
                return r;
            if (o.game != "zarvo" && o.game != "moszel" && o.game != "both") {
                r.error = "--game needs zarvo, moszel or both, not '" + o.game + "'";
                return r;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot))
                return r;
        } else if (a == "--size") {
            if (!value(v))
                return r;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "10x20x30" leaves
            // "20x30" for the height, which ToInt refuses. A missing side leaves an empty text,
            // refused as well.
            auto x = v.find('x');
            std::int64_t w = 0, h = 0;
            if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) ||
                w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                r.error = "--size needs WIDTHxHEIGHT, such as 1280x720, not '" + v + "'";
                return r;
            }
            // The upper bound above keeps both values well inside an int. Both are set together,
            // so main() can test the width alone to see whether a size was given.
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // A count of 0 passes here, and main() turns it down later with its own message.
    if (!o.screenshot.empty() && o.frames < 0)
        r.error = "--screenshot needs --frames";
    // When both of these checks fail, this message replaces the one before.
    if ((!o.menuSystemFile.empty() || !o.testLevel.empty()) && o.scene.empty())
        r.error = "--menu-system and --test-level go with --scene \"Main Game\"";
    return r;
}

}  // namespace zarvo
