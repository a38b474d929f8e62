// SPDX-License-Identifier: GPL-3.0-or-later
// The orders in which the entries of a move list are tried, and the files they come from.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"

namespace klossa::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector instead of an error, so callers that need the
// content check the size before they index into it.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, so a shortened vector leaves a shorter file. The stream closes on
// return, and the bytes can be read back straight away.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Every order of 1..n, in lexicographic order, one byte per place.
std::vector<std::uint8_t> AllOrders(int n) {
  // Starting from the ascending order matters: next_permutation returns false only when it wraps
  // round to it, so a later start would lose the orders before it. The do-while writes the
  // identity before the first step. For n = 4 this gives 24 records of 4 bytes, 96 in all.
  std::vector<std::uint8_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  std::vector<std::uint8_t> bytes;
  do {
    bytes.insert(bytes.end(), order.begin(), order.end());
  } while (std::next_permutation(order.begin(), order.end()));
  return bytes;
}

const fs::path kShipped = KLOSSA_TEST_DATA_DIR;

TEST(OrderTables, PairOrdersAreBuiltInMemory) {
  Game game;
  const Form1& f = *game.form;
  EXPECT_EQ(f.View().perm2(1, 1), 1);
  EXPECT_EQ(f.View().perm2(2, 1), 2);
  EXPECT_EQ(f.View().perm2(1, 2), 2);
  EXPECT_EQ(f.View().perm2(2, 2), 1);
}

// A table has no header: `places` is the length of one record and `size` is places! times places,
// so 8 places give 40320 * 8 = 322560 bytes.
struct TableFile {
  const char* name;
  int places;
  std::size_t size;
};
constexpr TableFile kFiles[] = {{"Table2.dat", 4, 96}, {"Table3.dat", 8, 322560}};

TEST(OrderTables, ShippedFilesHoldEveryOrderOnceInLexicographicOrder) {
  for (const TableFile& file : kFiles) {
    const auto bytes = ReadBytes(kShipped / file.name);
    // Must stop here on a wrong size, since the loops below index whole records without checking
    // bounds.
    ASSERT_EQ(bytes.size(), file.size) << file.name;
    EXPECT_TRUE(bytes == AllOrders(file.places)) << file.name << " is not byte for byte the table";
    // Identity first, every record a permutation, strictly rising: so none occurs twice.
    for (int i = 0; i < file.places; ++i) EXPECT_EQ(bytes[i], i + 1) << file.name;
    std::set<std::vector<std::uint8_t>> seen;
    std::vector<std::uint8_t> previous;
    // These checks do not lean on AllOrders: a record that sorts to 1..n is a permutation, and one
    // greater than its predecessor cannot repeat an earlier one.
    for (std::size_t at = 0; at < bytes.size(); at += file.places) {
      std::vector<std::uint8_t> record(bytes.begin() + at, bytes.begin() + at + file.places);
      std::vector<std::uint8_t> sorted = record;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < file.places; ++i) ASSERT_EQ(sorted[i], i + 1) << file.name << " @" << at;
      ASSERT_TRUE(previous.empty() || previous < record) << file.name << " @" << at;
      seen.insert(record);
      previous = record;
    }
    // With 96 / 4 = 24 and 322560 / 8 = 40320 distinct permutations, no order can be absent.
    EXPECT_EQ(seen.size(), file.size / file.places) << file.name;
  }
}

TEST(OrderTables, LoadedTablesAreTheFilesPlaceByPlace) {
  Game game;
  const Form1& f = *game.form;
  const auto four = ReadBytes(kShipped / "Table2.dat");
  const auto eight = ReadBytes(kShipped / "Table3.dat");
  // Both indices of the table count from 1. Byte 7, for example, is place 7 % 4 + 1 = 4 of order 7
  // / 4 + 1 = 2.
  for (std::size_t t = 0; t < four.size(); ++t) {
    ASSERT_EQ(f.View().perm4(t % 4 + 1, t / 4 + 1), four[t]) << t;
  }
  for (std::size_t t = 0; t < eight.size(); ++t) {
    ASSERT_EQ(f.View().perm8(t % 8 + 1, t / 8 + 1), eight[t]) << t;
  }
  // A few orders by number, so the layout (place fastest) is pinned down.
  EXPECT_EQ(f.View().perm4(3, 2), 4);  // order 2 is 1 2 4 3
  EXPECT_EQ(f.View().perm4(4, 2), 3);
  EXPECT_EQ(f.View().perm4(1, 24), 4);  // the last is 4 3 2 1
  EXPECT_EQ(f.View().perm4(4, 24), 1);
  EXPECT_EQ(f.View().perm8(7, 2), 8);
  EXPECT_EQ(f.View().perm8(8, 2), 7);
  EXPECT_EQ(f.View().perm8(1, 40320), 8);
  EXPECT_EQ(f.View().perm8(8, 40320), 1);
}

// A data directory of our own making, gone when the test ends.
class DataDirectory {
 public:
  DataDirectory() {
    static std::atomic<int> serial{0};
    // The process id keeps test programs running side by side apart, and the counter does so for
    // directories within one process. copy_file throws if its target already exists, so a reused
    // name would fail.
    path_ = fs::temp_directory_path() /
            ("opponent-tables-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(path_);
    for (const TableFile& file : kFiles) fs::copy_file(kShipped / file.name, path_ / file.name);
  }
  ~DataDirectory() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Damage {
  const char* what;
  const char* file;
  std::function<void(std::vector<std::uint8_t>&)> change;  // nullptr: the file is removed
  const char* says;                                        // a piece of the message
};

TEST(OrderTables, MissingShortOrDamagedFilesStopStartUpNamingTheFile) {
  // Records in the messages count from 1. Byte 5 of the four-place table lies in record 5 / 4 + 1
  // = 2, and byte 8 * 1000 + 3 of the eight-place table in record 1001. The duplicate cases keep
  // every value in range, so a range check alone would not catch them.
  const Damage cases[] = {
      {"missing", "Table2.dat", nullptr, "missing"},
      {"missing", "Table3.dat", nullptr, "missing"},
      {"empty", "Table2.dat", [](auto& b) { b.clear(); }, "too short"},
      {"one byte short", "Table2.dat", [](auto& b) { b.pop_back(); }, "too short"},
      {"one byte short", "Table3.dat", [](auto& b) { b.pop_back(); }, "too short"},
      {"half a file", "Table3.dat", [](auto& b) { b.resize(b.size() / 2); }, "too short"},
      {"a zero", "Table2.dat", [](auto& b) { b[5] = 0; }, "record 2"},
      {"a place beyond the table", "Table2.dat", [](auto& b) { b[95] = 5; }, "record 24"},
      {"a move index twice", "Table2.dat", [](auto& b) { b[1] = 1; }, "record 1"},
      {"a byte far out", "Table3.dat", [](auto& b) { b[8 * 1000 + 3] = 200; }, "record 1001"},
      {"the last record broken", "Table3.dat", [](auto& b) { b[b.size() - 1] = b[b.size() - 2]; },
       "record 40320"},
      {"a place beyond the table", "Table3.dat", [](auto& b) { b[0] = 9; }, "record 1"},
  };
  for (const Damage& c : cases) {
    // A fresh copy for each case, so that one case's damage cannot cause the next one's error.
    DataDirectory dir;
    const fs::path target = dir.path() / c.file;
    if (c.change) {
      auto bytes = ReadBytes(target);
      c.change(bytes);
      WriteBytes(target, bytes);
    } else {
      fs::remove(target);
    }
    FakePlatform quiet(dir.path().string());
    // Declared after the platform whose services it receives, so the form is destroyed first.
    Form1 form(quiet.Services());
    try {
      form.Form_Load();
      ADD_FAILURE() << c.file << " " << c.what << ": start-up went on";
    } catch (const StartupError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(std::string("\"") + c.file + "\""), std::string::npos)
          << c.what << ": " << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(dir.path().string()), std::string::npos)
          << c.what << ": the message names the directory: " << message;
    }
  }
}

TEST(OrderTables, BytesBeyondTheTableAreIgnored) {
  DataDirectory dir;
  for (const TableFile& file : kFiles) {
    auto bytes = ReadBytes(dir.path() / file.name);
    // Nine bytes are more than one record of either table and no multiple of either length. They
    // hold no valid order, so a loader that read on would meet a bad record or a partial one.
    bytes.insert(bytes.end(), {0, 0, 99, 7, 1, 1, 1, 1, 1});
    WriteBytes(dir.path() / file.name, bytes);
  }
  FakePlatform quiet(dir.path().string());
  Form1 form(quiet.Services());
  ASSERT_NO_THROW(form.Form_Load());
  Game reference;
  EXPECT_TRUE(form.View().perm4 == reference.form->View().perm4);
  EXPECT_TRUE(form.View().perm8 == reference.form->View().perm8);
}

}  // namespace
}  // namespace klossa::testing
