// Web addresses go to the desktop's opener as one argument, never through a shell, and
// only when they are http or https. The clipboard's text goes through SDL's clipboard.
#include "engine/backend/sdl/url_opener.h"
#include "engine/core/application.h"
#include "sdl_fixture.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

using engine::sdl::IsWebAddress;

TEST(SdlUrl, OnlyWebAddressesPass) {
    for (const char* ok : {"http://example.com", "https://example.com/a?b=c&d=e#f",
                           "HTTPS://EXAMPLE.COM/", "https://x.test/$(touch%20y)"})
        EXPECT_TRUE(IsWebAddress(ok)) << ok;
    for (const char* bad :
         {"", "http://", "ftp://example.com", "file:///etc/passwd", "javascript:alert(1)",
          "example.com", "-https://x", "https://a b", "https://a\nb", "https://a\tb"})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

// A stand-in opener that writes its arguments, one a line, next to itself.
class OpenerScript {
  public:
    OpenerScript() {
        script_ = dir_.path() / "opener.sh";
        std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                               << (dir_.path() / "args.txt").string() << "'\n";
        chmod(script_.c_str(), 0755);
    }
    std::string program() const { return script_.string(); }
    std::string Args() const {
        std::ifstream in(dir_.path() / "args.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const std::filesystem::path& dir() const { return dir_.path(); }

  private:
    sdltest::TempDir dir_;
    std::filesystem::path script_;
};

TEST(SdlUrl, AddressIsOneArgumentWithNoShell) {
    OpenerScript script;
    engine::sdl::UrlOpener opener(script.program());
    const std::string tricky =
        "https://x.test/?q=';touch${IFS}" + script.dir().string() + "/owned;'&r=$(id)";
    ASSERT_TRUE(opener.Open(tricky));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    opener.WaitAll();
    EXPECT_EQ(script.Args(), tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(script.dir() / "owned"));
}

TEST(SdlUrl, MissingOpenerIsReportedNotFatal) {
    engine::sdl::UrlOpener opener("/nonexistent/opener");
    EXPECT_FALSE(opener.Open("https://example.com"));
}

// The script is made before the window (a base before the window's base), which is given it.
struct WithScript {
    OpenerScript script_;
};

class SdlUrlWindow : protected WithScript, public sdltest::SdlTest {
  protected:
    SdlUrlWindow() : SdlTest(MakeOptions(script_)) {}
    static sdltest::WindowOptions MakeOptions(const OpenerScript& script) {
        sdltest::WindowOptions o;
        o.width = o.height = 32;
        o.urlOpener = script.program();
        return o;
    }
};

TEST_F(SdlUrlWindow, ApplicationOpenUrlReachesTheOpener) {
    engine::Application::OpenURL("https://example.com/help");
    engine::Application::OpenURL("mailto:someone@example.com");
    // The opener runs on its own; poll for what it wrote.
    for (int i = 0; i < 1'000'000 && script_.Args().empty(); ++i)
        std::this_thread::yield();
    EXPECT_EQ(script_.Args(), "https://example.com/help\n");
}

TEST_F(SdlUrlWindow, TheClipboardIsSdlsOnceTheWindowIsOpen) {
    engine::Application::SetClipboardText("https://example.com/watch?v=b");
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "https://example.com/watch?v=b");
    SDL_free(text);
    SDL_SetClipboardText("pasted elsewhere");
    EXPECT_EQ(engine::Application::ClipboardText(), "pasted elsewhere");
}

}  // namespace
