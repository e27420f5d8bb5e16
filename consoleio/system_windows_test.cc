// The report's name and position on Windows: the module's file name with its
// extension, and offsets from the module's base.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "consoleio/system.h"

namespace consoleio {
namespace {

[[gnu::noinline]] int SomeFunction(int x) { return x + 1; }

TEST(WindowsSystemTest, FileNameIsTheModulesWithItsExtension) {
  EXPECT_EQ(ProgramFileName("C:\\irgendwo\\foo"), "consoleio_test.exe");
  EXPECT_EQ(ProgramFileName(nullptr), "consoleio_test.exe");
}

TEST(WindowsSystemTest, PositionIsTheOffsetFromTheModulesBase) {
  const void* code = reinterpret_cast<const void*>(&SomeFunction);
  auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
  EXPECT_EQ(ImageOffset(code),
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code) -
                                       base));
  EXPECT_NE(ImageOffset(code), 0u);
  EXPECT_EQ(SomeFunction(1), 2);
}

TEST(WindowsSystemTest, AnAddressOutsideEveryModuleIsZero) {
  int on_the_stack = 0;
  EXPECT_EQ(ImageOffset(&on_the_stack), 0u);
  EXPECT_EQ(ImageOffset(nullptr), 0u);
}

}  // namespace
}  // namespace consoleio
