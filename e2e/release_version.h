// The release the source says it is, read off CHANGELOG.md's top entry as a person reads it, so
// that tests compare what the program and its files claim with the change log.
#pragma once

#include <string>

namespace testing_support {

struct Release {
    std::string version;  // "1.0.0" from "## [1.0.0] - 2027-01-01"; empty when there is none
    std::string date;     // "2027-01-01"
};

Release changelogRelease();

}  // namespace testing_support
