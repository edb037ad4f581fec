#pragma once
// Which of the maker's games this build is.
enum class KWGames { Unknown = 0, Zarvo = 1, Moszel = 2, VARuredi = 3 };

class KWSetup {
  public:
    // The build's edition; fixed for a run (tests may set it).
    static inline KWGames CurrentKWGame = KWGames::Zarvo;
};
