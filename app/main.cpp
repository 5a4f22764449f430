/*
 * Fills the shell's hooks before the platform runs start-up, which calls them.
 */
#include "app/application.h"
#include "app/shell.h"
#include "app/start_up.h"

int main(int argc, char** argv) {
    application().plugInto(shellHooks());
    return PlatformMain(argc, argv, brenquilMain);
}
