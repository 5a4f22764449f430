/*
 * Constructs the one ProgramRoot on the first call and returns it each time.
 */
#include "app/program_root.h"

ProgramRoot& programRoot() {
    static ProgramRoot root;
    return root;
}
