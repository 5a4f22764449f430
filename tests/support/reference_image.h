// Screenshots compared pixel by pixel with pictures checked in under the source root, made once
// with the fonts that tools/install-deps.sh installs and looked at by a person.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Success when the PNG at shot has the size and every pixel of the reference, a path under the
// source root such as "tests/viewer/reference/memo.png". On a difference the shot is kept as
// TMPDIR/<reference's name>.actual.png. With BRENQUIL_UPDATE_REFERENCES set the shot becomes
// the reference instead, to be looked at before it is committed.
::testing::AssertionResult matchesReference(const std::string& shot, const std::string& reference);

}  // namespace testing_support
