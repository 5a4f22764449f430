// What the user is told of a delete that did not go as asked: the notice of a folder that kept
// what the tree does not show, and the warning that names what failed and why.
#pragma once

#include <string>

#include "store/delete_result.h"

namespace delete_outcome {

// "could not delete: <path>" and the reason the error gives, for a Failed result.
std::u16string failureText(const DeleteResult& result);

}  // namespace delete_outcome
