// A typed test fixture that runs its tests once in each implementation of
// the extended arithmetic, skipping the native one where long double is not
// the 80-bit format (there it would not compute what is tested).
#ifndef RENDIX_TESTING_BOTH_IMPLEMENTATIONS_H_
#define RENDIX_TESTING_BOTH_IMPLEMENTATIONS_H_

#include <type_traits>

#include "gtest/gtest.h"
#include "rendix/extended.h"

namespace rendix::testing {

// Derive a fixture template from it and name it in TYPED_TEST_SUITE with
// BothImplementations.
template <typename X>
class BothImplementationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::is_same_v<X, NativeExtended> && !kNativeExtendedAvailable) {
      GTEST_SKIP() << "long double is not the 80-bit format here";
    }
  }
};

using BothImplementations = ::testing::Types<EmulatedExtended, NativeExtended>;

}  // namespace rendix::testing

#endif  // RENDIX_TESTING_BOTH_IMPLEMENTATIONS_H_
