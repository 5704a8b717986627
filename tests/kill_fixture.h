#pragma once
// Durable progress: the game, run as its own process, wins levels and buys cues as fast as a
// script can drive it, and is killed with SIGKILL at a random moment of that; then it is
// started again on the same store. After every kill the store must open, "Levels" must not
// have gone down, and the coins must match the levels won and the cues bought exactly (a
// purchase is whole or not made at all). A store with every level won is replaced by a fresh
// one.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

class KillRuns {
  public:
    KillRuns(std::filesystem::path dir, unsigned seed);

    /// Runs until `kills` processes have been killed; returns the first broken rule, or "".
    std::string run(int kills);

    int stores = 0;   ///< fresh stores used
    int finished = 0; ///< runs that ended before their kill came

  private:
    struct Stored {
        int levels = 0;
        int coins = 0;
        std::vector<bool> bought; ///< by cue index
    };
    void freshStore();
    std::string script(const Stored& s) const;
    /// Starts the game on the script and kills it at a random moment after its first answer;
    /// returns true when the kill came before the game ended.
    bool killedRun(const std::string& script);
    /// The store as the game reads it, or the reason it could not be read.
    std::string read(Stored& into) const;
    std::string check(const Stored& before, const Stored& after) const;

    std::filesystem::path dir_, data_;
    std::mt19937 random_;
    std::vector<int> prices_;
};
