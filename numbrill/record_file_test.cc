#include "numbrill/record_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "gtest/gtest.h"

namespace numbrill {
namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::path(::testing::TempDir()) / name).string();
}

std::string Contents(const std::string& path) {
  const auto read = ReadWholeFile(path);
  const std::string* bytes = std::get_if<std::string>(&read);
  return bytes != nullptr ? *bytes : "<unreadable>";
}

std::unique_ptr<RecordFile> Open(const std::string& path) {
  auto opened = OpenRecordFile(path);
  auto* file = std::get_if<std::unique_ptr<RecordFile>>(&opened);
  return file != nullptr ? std::move(*file) : nullptr;
}

TEST(RecordFile, AppendsAndCreatesButNeverTruncates) {
  const std::string path = TempPath("record_file_test.csv");
  std::remove(path.c_str());
  {
    std::unique_ptr<RecordFile> file = Open(path);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->WasEmpty());
    EXPECT_EQ(file->Append("a;b\r\n"), 0);
  }
  {
    std::unique_ptr<RecordFile> file = Open(path);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->WasEmpty());
    EXPECT_EQ(file->Append("c;d\r\n"), 0);
  }
  EXPECT_EQ(Contents(path), "a;b\r\nc;d\r\n");

  // An empty file counts as new.
  std::ofstream(path, std::ios::trunc | std::ios::binary).close();
  std::unique_ptr<RecordFile> file = Open(path);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->WasEmpty());
  std::remove(path.c_str());
}

// Two files open on the same path both append at its end, whatever the
// other wrote since.
TEST(RecordFile, TwoWritersKeepEachOthersRows) {
  const std::string path = TempPath("record_file_two.csv");
  std::remove(path.c_str());
  std::unique_ptr<RecordFile> first = Open(path);
  std::unique_ptr<RecordFile> second = Open(path);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Append("1\r\n"), 0);
  EXPECT_EQ(second->Append("2\r\n"), 0);
  EXPECT_EQ(first->Append("3\r\n"), 0);
  EXPECT_EQ(Contents(path), "1\r\n2\r\n3\r\n");
  std::remove(path.c_str());
}

// Two runs appending at the same time: each row is one write at the end of
// the file, so every row stays whole, whatever the interleaving. The web
// build has no threads to play the two runs.
TEST(RecordFile, RowsOfTwoWritersAtOnceStayWhole) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "no threads in the web build";
#endif
  const std::string path = TempPath("record_file_at_once.csv");
  std::remove(path.c_str());
  constexpr int kRows = 2000;
  auto append_rows = [&](char mark) {
    std::unique_ptr<RecordFile> file = Open(path);
    ASSERT_TRUE(file);
    const std::string row = std::string(60, mark) + "\r\n";
    for (int i = 0; i < kRows; ++i) ASSERT_EQ(file->Append(row), 0);
  };
  std::thread first(append_rows, 'a');
  std::thread second(append_rows, 'b');
  first.join();
  second.join();
  const std::string bytes = Contents(path);
  ASSERT_EQ(bytes.size(), 2U * kRows * 62);
  for (std::size_t at = 0; at < bytes.size(); at += 62) {
    const char mark = bytes[at];
    ASSERT_TRUE(mark == 'a' || mark == 'b') << at;
    ASSERT_EQ(bytes.substr(at, 62), std::string(60, mark) + "\r\n") << at;
  }
  std::remove(path.c_str());
}

TEST(RecordFile, WhatCannotBeOpenedGivesTheSystemsNumber) {
  const std::string missing_directory = TempPath("no_such_dir/record.csv");
  const auto opened = OpenRecordFile(missing_directory);
  ASSERT_TRUE(std::holds_alternative<int>(opened));
  EXPECT_NE(std::get<int>(opened), 0);
  // A directory cannot be appended to.
  EXPECT_TRUE(std::holds_alternative<int>(OpenRecordFile(TempPath(""))));

  const auto read = ReadWholeFile(missing_directory);
  ASSERT_TRUE(std::holds_alternative<int>(read));
  EXPECT_NE(std::get<int>(read), 0);
}

}  // namespace
}  // namespace numbrill
