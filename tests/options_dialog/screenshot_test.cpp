// Every tab and every message of the Options dialog at both screen sizes: pictures compared with
// the ones a person looked at (kept in $BRENQUIL_SHOT_DIR when it is set), and the checks that
// each control of a tab lies inside the area above the row of tabs, apart from the others, with
// room for its label.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/api/platform.h"
#include "platform/base/text.h"
#include "platform/shell/dialog_parts.h"
#include "resources/options_ids.h"
#include "tests/options_dialog/options_fixture.h"
#include "tests/support/reference_image.h"

namespace options_test {
namespace {

// The parameter picks the screen: true sets the large one, false keeps the size the base gives. A
// test builds its script with shot(), runs it, and then compares the files that shot() noted down.
class OptionsScreenshotTest : public OptionsFixture, public ::testing::WithParamInterface<bool> {
  protected:
    platform::SessionOptions sessionOptions() const override {
        platform::SessionOptions o = OptionsFixture::sessionOptions();
        if (GetParam()) {
            o.width = 480;
            o.height = 640;
            o.dpi = 192;
        }
        return o;
    }
    void SetUp() override {
        OptionsFixture::SetUp();
        const char* kept = std::getenv("BRENQUIL_SHOT_DIR");
        // A variable that is set but empty counts as not set, so the pictures go to a temporary
        // folder that TearDown() removes. A folder named by the variable is left in place.
        keep = kept && *kept;
        folder = keep ? std::string(kept) : testing_support::makeTempDir();
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!keep) std::filesystem::remove_all(folder);
        OptionsFixture::TearDown();
    }
    // Notes the path and returns the script line; the picture exists once the script has run. The
    // screen size in the name keeps the two runs apart in one folder.
    std::string shot(const std::string& name) {
        std::string path =
            folder + "/options-" + (GetParam() ? "480x640-" : "240x320-") + name + ".png";
        shots.push_back(path);
        return "shot " + path + "\n";
    }
    // Each shot has every pixel of its picture under tests/options_dialog/reference/.
    void expectShotsAsReferences() {
        for (const std::string& path : shots) {
            std::string name = std::filesystem::path(path).filename().string();
            EXPECT_TRUE(
                testing_support::matchesReference(path, "tests/options_dialog/reference/" + name));
            if (keep) std::cout << "screenshot: " << path << "\n";
        }
    }
    bool keep = false;
    std::string folder;
    std::vector<std::string> shots;
};

bool overlap(const RECT& a, const RECT& b) {
    // The right and bottom edges lie outside a rectangle, so neighbours may touch: 0 to 10 and 10
    // to 20 do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

int textWidth(const std::string& text) {
    HFONT font = platform::createDialogFont(u"Tahoma", 8);
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, font);
    std::u16string wide = platform::fromUtf8(text);
    SIZE size{};
    GetTextExtentPoint32W(hdc, wide.c_str(), static_cast<int>(wide.size()), &size);
    // The device context goes first, because a font must not be deleted while it is selected into
    // one.
    DeleteDC(hdc);
    DeleteObject(font);
    return size.cx;
}

// Checks one tab from the dump made while it was in front. A control that the dump lacks comes out
// of the map as an empty record, which is not visible and so fails.
void expectTabLaidOut(const std::vector<Shown>& dump, int tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    std::map<int, Shown> c = dialogControls(dump);
    RECT area = c[kOptTabs].rect;
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    for (const Shown& s : dump) {
        if (s.cls == "#32770" && s.text == "Options") area = s.rect;
    }
    std::vector<RECT> tabs = tabRectsOf(c[kOptTabs].line);
    ASSERT_FALSE(tabs.empty());
    // The area is the whole dialog cut off at the top of the first tab; for a dialog from 26 to
    // 320 with tabs at 270 it ends at 270.
    area.bottom = tabs[0].top;
    std::vector<const Shown*> shown;
    for (int id : kOptionsTabControls[tab]) {
        // A zero in the table is an unused place, not a control.
        if (!id) continue;
        const Shown& s = c[id];
        EXPECT_TRUE(s.visible) << id;
        EXPECT_TRUE(contains(area, s.rect) && contains(screen, s.rect)) << id;
        if (s.cls == "static") {
            EXPECT_LE(textWidth(s.text), s.rect.right - s.rect.left) << s.text;
        }
        for (const Shown* other : shown) {
            // The group's frame may surround other controls, but they must lie wholly inside it.
            // Just the earlier control of a pair is tested as the frame, so the table has to list
            // the group before its members.
            bool grouped = (other->id == kOptMacroGroup && contains(other->rect, s.rect));
            EXPECT_TRUE(grouped || !overlap(other->rect, s.rect)) << other->id << " and " << id;
        }
        // The pointers stay good while c[id] adds records, since a std::map does not move its
        // elements.
        shown.push_back(&s);
    }
}

TEST_P(OptionsScreenshotTest, EveryTabAndTheQuestionAndTheSuccess) {
    std::string script;
    for (int tab = 0; tab < kOptionsTabCount; ++tab) {
        static const char* const kNames[] = {"general", "macros", "fonts", "etc"};
        script += tapTab(tab) + "dump\n" + shot(kNames[tab]);
    }
    // After the four tabs, the script picks the last level on the fonts tab and follows the save
    // through: OK asks, Yes saves, and Enter dismisses the message. There is no dump in this part,
    // so the count stays at four.
    script += tapTab(2) + chooseLevel(5) + shot("fonts-normal") + tapOk() + shot("question") +
              answer("Yes") + shot("saved") + "key Enter\n";
    std::vector<std::vector<Shown>> dumps = dumpsOf(run(script));
    ASSERT_EQ(dumps.size(), 4u);
    for (int tab = 0; tab < kOptionsTabCount; ++tab) expectTabLaidOut(dumps[tab], tab);
    EXPECT_TRUE(saved);
    expectShotsAsReferences();
}

TEST_P(OptionsScreenshotTest, TheTwoFailures) {
    // As many letters as defaultDir has elements, which leaves none for a terminating zero.
    std::string tooLong(std::size(settings.defaultDir), 'a');
    run(retype(kOptMemoRoot, tooLong) + tapOk() + answer("Yes") + shot("folder-too-long") +
        "key Enter\nclose\n");
    // A plain file takes the place of the settings folder, so no INI file can be written below
    // that path. The folder must go first, as a file cannot be created over it. The stream closes
    // at the end of the statement, before the next run.
    std::filesystem::remove_all(hostOf("Program Files/Brenquil"));
    std::ofstream(hostOf("Program Files/Brenquil")) << "a file";
    // OK asks its question even though nothing was changed in this opening.
    run(tapOk() + answer("Yes") + shot("not-saved") + "key Enter\nclose\n");
    EXPECT_FALSE(saved);
    expectShotsAsReferences();
}

INSTANTIATE_TEST_SUITE_P(BothScreens, OptionsScreenshotTest, ::testing::Values(false, true));

}  // namespace
}  // namespace options_test
