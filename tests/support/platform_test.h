// A fresh headless platform for each test, and a way to drive it by script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/api/window.h"
#include "platform/backend/session.h"

namespace testing_support {

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // 240x320 at 96 dpi on a virtual clock that starts at 2009-11-26 14:05:09.
    virtual platform::SessionOptions sessionOptions() const;

    // Runs the script through a plain message loop until it ends; gives what it printed.
    // exitCode receives 0, or 2 for a failing line.
    std::string runScript(std::string_view script, int* exitCode = nullptr);
    void pump();  // dispatches everything that is ready, without waiting
    // A shown top-level window of class "Parent" under the default procedure, to hold controls.
    HWND makeParentWindow(LPCWSTR title = u"Parent", HBRUSH background = nullptr);
};

std::string readFile(const std::string& path);
std::string makeTempDir();  // a new empty folder under the system's temporary folder

// A folder from makeTempDir, removed with all it holds when this goes.
class TempFolder {
  public:
    TempFolder() : path_(makeTempDir()) {}
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace testing_support
