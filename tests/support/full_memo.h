// A memo of the largest size a memo buffer holds: mixed markup, Korean and Latin text.
#pragma once

#include <string>

namespace testing_support {

constexpr std::size_t kFullMemoLength = 32175;
std::u16string fullMemo();

}  // namespace testing_support
