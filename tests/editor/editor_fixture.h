// The editor's tests: an EditorHarness on a fresh headless platform on the virtual clock of
// 2009-11-26 14:05:09 at 240x320.
#pragma once

#include "tests/support/editor_harness.h"
#include "tests/support/platform_test.h"

namespace editor_testing {

using testing_support::utf8;

class EditorTest : public testing_support::PlatformTest, public testing_support::EditorHarness {
  protected:
    platform::SessionOptions sessionOptions() const override {
        platform::SessionOptions o = PlatformTest::sessionOptions();
        o.deviceRoot = device.host();
        return o;
    }
    void SetUp() override {
        PlatformTest::SetUp();
        start();
    }
    void TearDown() override {
        stop();
        PlatformTest::TearDown();
    }
    std::string run(std::string_view script) { return runScript(script); }
};

}  // namespace editor_testing
