// The store's start from the settings record: the memo root and the two name patterns.
#include "config/settings.h"
#include "store/memo_store.h"

void MemoStore::init(const Settings& settings, PatternExpander& expander) {
    // The whole value, not the field cut to its width, so that a longer one is seen as such.
    std::optional<std::u16string> root = settings.getString("Directory:directory.defaultDir");
    std::u16string_view rootFolder = root ? std::u16string_view(*root) : settings.defaultDir;
    init(rootFolder, settings.dirnamePattern, settings.filenamePattern, expander);
}
