// The README's recipe for GNU parallel: a table cut into blocks on four
// jobs gives the bytes of a serial `rendix -t`, header row included. Each
// block gets the table's first row in front (parallel's --header), which
// takes the header's place there as it does in the serial run; its answer
// is dropped and written once, from the first row alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tests/run_binary.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// $0 is rendix, $1 the table.
constexpr const char* kSerial = R"(exec "$0" -t < "$1")";
constexpr const char* kRecipe = R"(export rendix="$0"
{ head -n 1 "$1" | "$rendix" -t
  parallel --will-cite --pipepart -a "$1" --header '.*\n' -k -j4 \
    --block 500k \
    'f=$(mktemp) && "$rendix" -t > "$f"; s=$?; tail -n +2 "$f"; rm -f "$f"; exit $s'
})";

// 10^5 rows after a header, mostly valid, with the rows that a block could
// mistake for its own header (no number in them), rows without fields and
// invalid rows among them, in the forms a spreadsheet writes.
std::string Table() {
  std::mt19937_64 draws(20261221);
  std::uniform_int_distribution<int> cents(100, 100000000);
  std::uniform_int_distribution<int> terms(1, 60);
  std::uniform_int_distribution<int> percent(101, 400);
  std::uniform_int_distribution<int> kind(0, 99);
  std::ostringstream table;
  table << "Summe;Laufzeit;Endwert\n";
  for (int row = 0; row < 100000; ++row) {
    const int sum = cents(draws);
    const long long final_value =
        static_cast<long long>(sum) * percent(draws) / 100;
    const int years = terms(draws);
    switch (kind(draws)) {
      case 0:
        table << "Summe;Laufzeit;Endwert\n";
        break;
      case 1:
        table << "\n";
        break;
      case 2:
        table << sum / 100 << ";0;" << final_value / 100 << "\n";
        break;
      case 3:
        table << '"' << sum / 100 << ',' << sum % 100 << "\"," << years << ','
              << final_value / 100 << "\n";
        break;
      default:
        table << sum / 100 << ',' << sum % 100 << ';' << years << ';'
              << final_value / 100 << ',' << final_value % 100 << "\n";
    }
  }
  return table.str();
}

TEST(TableParallelTest, BlocksOnFourJobsGiveTheSerialBytes) {
  if (std::system("command -v parallel >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "GNU parallel is missing: scripts/install-deps parallel";
  }
  const fs::path table = fs::temp_directory_path() /
                         ("rendix-parallel-" + std::to_string(::getpid()));
  std::ofstream(table, std::ios::binary) << Table();
  RunOptions options;
  options.arguments = {"-c", kSerial, RENDIX_PATH, table.string()};
  const Outcome serial = RunBinary("/bin/bash", "", options);
  options.arguments[1] = kRecipe;
  const Outcome blocks = RunBinary("/bin/bash", "", options);
  fs::remove(table);
  EXPECT_EQ(serial.exit_code, 1);
  EXPECT_NE(blocks.exit_code, 0);
  EXPECT_EQ(blocks.output.size(), serial.output.size());
  EXPECT_TRUE(blocks.output == serial.output);
}

}  // namespace
}  // namespace e2e
