#pragma once
// The running program: quitting (a request that listeners may refuse, then the real quit),
// pause and focus, and opening web addresses.
#include "engine/core/event.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
  public:
    // Asks to quit. Each wants-to-quit listener may refuse by returning false (a game that
    // wants to save first, then quit for real with ForceQuit). Otherwise the engine sends
    // OnApplicationQuit to the behaviours and stops after the current frame.
    static void Quit(int exitCode = 0);
    // Quits without asking the listeners.
    static void ForceQuit(int exitCode = 0);
    static bool isQuitting();
    static int exitCode();
    static EventToken AddWantsToQuit(std::function<bool()> listener);
    static void RemoveWantsToQuit(EventToken token);

    // The system pausing or resuming the program, and focus changes; sent to the behaviours.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);

    // Opens an address in the system browser (through the backend); every address is also
    // kept, so tests can see what was opened.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls();

    // The system clipboard's text (through the backend; "" with no engine running).
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& text);

    static void Reset();
};

}  // namespace engine
