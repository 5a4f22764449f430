// The objects the program constructs before its entry, each once for the life of the process
// and in this order: the settings, the shell's state and hooks, and the application over them.
// The program's one process-wide object; the accessors below read its parts.
#pragma once

#include "app/application.h"
#include "app/shell.h"
#include "config/settings.h"

class ProgramRoot {
  public:
    Settings& settings() { return settings_; }
    ShellState& shell() { return shell_; }
    ShellHooks& hooks() { return hooks_; }
    Application& application() { return application_; }

  private:
    Settings settings_;
    ShellState shell_;
    ShellHooks hooks_;
    Application application_{settings_};
};

ProgramRoot& programRoot();
