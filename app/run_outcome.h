#pragma once
// What a run of the program ended in, for its summary line and exit status.
#include <string>

namespace zarvo {

// "" for a run that ended well; else what it ended in: the error dialog it quits on or
// leaves on the screen, or (when the frames ran out first) the start-up it never got past.
std::string EndFailure(bool framesRanOut);

}  // namespace zarvo
