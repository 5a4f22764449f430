/*
 * Plugs the application into the shell's hooks before PlatformMain runs start-up.
 */
#include "app/program_root.h"
#include "app/start_up.h"

int main(int argc, char** argv) {
    ProgramRoot& root = programRoot();
    root.application().plugInto(root.shell().hooks);
    return PlatformMain(argc, argv, brenquilMain);
}
