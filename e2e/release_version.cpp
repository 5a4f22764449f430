/*
 * Scans the change log line by line and stops at the first dated release heading.
 */
#include "e2e/release_version.h"

#include <fstream>
#include <regex>

namespace testing_support {

Release changelogRelease() {
    std::ifstream in(std::string(BRENQUIL_SOURCE_ROOT) + "/CHANGELOG.md");
    const std::regex entry(R"(## \[([0-9]+\.[0-9]+\.[0-9]+)\] - ([0-9]{4}-[0-9]{2}-[0-9]{2})\s*)");
    std::string line;
    std::smatch found;
    while (std::getline(in, line)) {
        // The whole line must match, so a heading without a date, such as "## [Unreleased]", is
        // passed over.
        if (std::regex_match(line, found, entry)) return Release{found[1].str(), found[2].str()};
    }
    return Release{};
}

}  // namespace testing_support
