// The store's start from the settings record: the memo root and the two name patterns.
#include "config/settings.h"
#include "store/memo_store.h"

void MemoStore::init(const Settings& settings, PatternExpander& expander) {
    init(settings.defaultDir, settings.dirnamePattern, settings.filenamePattern, expander);
}
