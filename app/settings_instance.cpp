#include "app/shell.h"
#include "config/settings.h"

// The first of the application's objects: it lives for the whole process.
Settings& settings() {
    static Settings record;
    return record;
}
