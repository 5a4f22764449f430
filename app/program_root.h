// The objects the program constructs before its entry, each once for the life of the process
// and in this order: the settings, the main window's shell, and the application over them.
// The program's one process-wide object: the entry and start-up take their parts from it.
#pragma once

#include "app/application.h"
#include "app/shell.h"
#include "config/settings.h"

class ProgramRoot {
  public:
    Settings& settings() { return settings_; }
    Shell& shell() { return shell_; }
    Application& application() { return application_; }

  private:
    Settings settings_;
    Shell shell_;
    Application application_{settings_, shell_.state};
};

ProgramRoot& programRoot();
