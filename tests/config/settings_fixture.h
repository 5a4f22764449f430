// A device root in a temporary folder, with Settings loaded from INI text written there.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "config/settings.h"

namespace config_test {

class SettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string hostOf(std::string_view relative) const;
    void writeHostFile(std::string_view relative, std::string_view bytes) const;
    std::string readHostFile(std::string_view relative) const;

    // Writes text as "\t.ini" and loads it into settings; gives what the load answered.
    bool loadText(Settings& settings, std::string_view text) const;

    std::string root_;
};

std::string utf8(std::u16string_view text);

}  // namespace config_test
