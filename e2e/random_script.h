// Random scripts for the headless program: from a seed, the same steps every time, so that a
// failing run can be replayed from the script it prints.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace random_input {

// Every path through the soft-key menus of the browser and the editor, as `menu` takes them,
// read from the program's own menu resources so that a new item is tried as soon as it exists.
std::vector<std::string> allMenuPaths();

class ScriptGenerator {
  public:
    // A run that only looks (moves, scrolls, opens, finds, saves, leaves) types nothing and
    // chooses nothing that edits, so that it may change no memo's bytes.
    ScriptGenerator(uint32_t seed, bool lookOnly);
    // A script of `steps` commands; every tap stays on the smallest screen it may resize to.
    std::string script(int steps);

  private:
    int below(int n);
    std::string point();
    std::string oneKey();
    std::string text();
    std::string clipText();
    std::string hangul();
    std::string stylusDrag();
    std::string step();
    std::string lookingStep();

    std::mt19937 random_;
    bool lookOnly_;
    std::vector<std::string> menuPaths_;
};

}  // namespace random_input
