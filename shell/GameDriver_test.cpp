#include "shell/GameDriver.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(GameDriver, Placeholder) { SUCCEED(); }

}  // namespace
}  // namespace shell
