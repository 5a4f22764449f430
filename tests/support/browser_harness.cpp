/*
 * Sets up a browser with the objects it works on, in the order they depend on each other: the
 * store and its expander, the window classes, the main window, then the browser, with the styles
 * last because they need the main window's device context.
 */
#include "tests/support/browser_harness.h"

#include "frame/window_class.h"
#include "platform/core/message_queue.h"
#include "resources/program_resources.h"
#include "tests/support/stand_in_window.h"
#include "wiki/text_style.h"

namespace testing_support {

BrowserHarness::BrowserHarness(WNDPROC mainProcedure) : mainProcedure_(mainProcedure) {
    settings.loadDefaults(u"\\Brenquil.ini");
}

BrowserHarness::~BrowserHarness() {
    styles.destroy();
}

void BrowserHarness::start(std::u16string_view layout) {
    RegisterResourceTable(instance, &programResources());
    SHInitExtraControls();
    std::copy(layout.begin(), layout.end(), settings.browserMode);
    // The view carries no terminator of its own, so one is written after the last copied
    // character.
    settings.browserMode[layout.size()] = 0;
    store.setOpenMemo(memo);
    store.init(u"\\My Documents", u"New folder", u"New file", expander);
    document.setSettings(&settings);
    document.setStyles(&styles);
    expander.init(settings, store);
    registerClass(instance, u"ModeBrowser");
    registerClass(instance, u"MemoViewer");
    main = createStandInMainWindow(instance, u"BrowserHolder", mainProcedure_, u"Brenquil");
    browser.create(instance, main);
    browser.attach(settings, store, document, memo);
    styles.create(settings, GetDC(main));
    browser.show(1);
    // Lets pending messages be handled before a test looks at the browser.
    platform::runUntilIdle();
}

}  // namespace testing_support
