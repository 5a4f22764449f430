#include "app/program_root.h"

ProgramRoot& programRoot() {
    static ProgramRoot root;
    return root;
}

Settings& settings() {
    return programRoot().settings();
}

ShellState& shell() {
    return programRoot().shell();
}

ShellHooks& shellHooks() {
    return programRoot().hooks();
}

Application& application() {
    return programRoot().application();
}
