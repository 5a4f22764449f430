// A host file made immutable (chattr +i) for as long as the object lives, so that a test run as
// root can make a write, a move or a delete of it fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace testing_support {

class Immutable {
  public:
    explicit Immutable(std::string host) : host_(std::move(host)) {
        EXPECT_EQ(std::system(("chattr +i '" + host_ + "'").c_str()), 0);
    }
    ~Immutable() { std::system(("chattr -i '" + host_ + "'").c_str()); }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

  private:
    std::string host_;
};

}  // namespace testing_support
