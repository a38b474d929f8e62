// SPDX-License-Identifier: GPL-3.0-or-later
// The log's record writers: the bytes of each record, the log growing past its first 10001 bytes
// as a long game needs, and every record read back as it was written.

#include "engine/movelog.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "cases.h"
#include "engine/walk.h"

namespace klossa {
namespace {

using Bytes = std::vector<int>;

// A throw or a move, with the bytes it is written as.
struct Record {
  const char* what;
  std::optional<LoggedThrow> thrown;
  std::optional<LoggedMove> moved;
  Bytes bytes;
};

void PrintTo(const Record& r, std::ostream* os) {
  *os << r.what;
}

int SizeOf(const Record& r) {
  return r.thrown ? kThrowRecordSize : kMoveRecordSize;
}

// Writes the record at `at`; returns where the next one goes.
int Append(MoveLog& log, int at, const Record& r) {
  if (r.thrown && r.thrown->chosen != 0) {
    return AppendChoice(log, at, r.thrown->player, r.thrown->chosen, r.thrown->die0 == 2);
  }
  if (r.thrown && r.thrown->leftover) return AppendLeftover(log, at, r.thrown->player);
  if (r.thrown) return AppendThrow(log, at, r.thrown->player, r.thrown->die0, r.thrown->die1);
  return AppendMove(log, at, r.moved->entry, r.moved->captured, r.moved->from, r.moved->to,
                    r.moved->fromBar);
}

Bytes BytesAt(const MoveLog& log, int at, int length) {
  Bytes bytes;
  for (int i = 0; i < length; ++i) bytes.push_back(log(at + i));
  return bytes;
}

const Record kRecords[] = {
    {"the human throws 3 and 5", LoggedThrow{1, 3, 5}, std::nullopt, {55, 57}},
    {"the human throws 6 and 1", LoggedThrow{1, 6, 1}, std::nullopt, {58, 53}},
    {"the human's first entry from the in-box",
     std::nullopt,
     LoggedMove{1, false, 1, 4},
     {1, 1, 4}},
    {"the human's second entry takes a stone", std::nullopt, LoggedMove{2, true, 4, 6}, {28, 4, 6}},
    {"the computer throws 1 and 6", LoggedThrow{2, 1, 6}, std::nullopt, {59, 64}},
    {"the computer throws a double 4", LoggedThrow{2, 4, 4}, std::nullopt, {62, 62}},
    {"the twelfth entry takes a stone", std::nullopt, LoggedMove{12, true, 26, 20}, {38, 26, 20}},
    {"the twelfth entry bears off", std::nullopt, LoggedMove{12, false, 3, 1}, {12, 3, 1}},
    {"the human throws a double 1", LoggedThrow{1, 1, 1}, std::nullopt, {53, 53}},
    {"the human bears off from the last row",
     std::nullopt,
     LoggedMove{4, false, 25, 26},
     {4, 25, 26}},
    {"the human chooses the double 3 for a 1 and a 2",
     LoggedThrow{1, 1, 2, 3},
     std::nullopt,
     {66, 55}},
    {"the human chooses the double 6 for a 2 and a 1",
     LoggedThrow{1, 2, 1, 6},
     std::nullopt,
     {66, 64}},
    {"the computer chooses the double 1 for a 1 and a 2",
     LoggedThrow{2, 1, 2, 1},
     std::nullopt,
     {67, 53}},
    {"the computer chooses the double 6 for a 2 and a 1",
     LoggedThrow{2, 2, 1, 6},
     std::nullopt,
     {67, 64}},
    {"the entries left pass to the human", LoggedThrow{1, 0, 0, 0, true}, std::nullopt, {69, 53}},
    {"the entries left pass to the computer",
     LoggedThrow{2, 0, 0, 0, true},
     std::nullopt,
     {70, 53}},
    {"the human enters from the bar", std::nullopt, LoggedMove{1, false, 1, 4, true}, {1, 0, 4}},
    {"the computer enters from the bar and takes",
     std::nullopt,
     LoggedMove{3, true, 26, 22, true},
     {29, 27, 22}},
};

class RecordWriter : public ::testing::TestWithParam<Record> {};

TEST_P(RecordWriter, WritesItsBytesAndReadsBack) {
  const Record& r = GetParam();
  MoveLog log;
  const int at = 7;
  EXPECT_EQ(Append(log, at, r), at + SizeOf(r));
  EXPECT_EQ(BytesAt(log, at, SizeOf(r)), r.bytes);
  EXPECT_EQ(log(at - 1), 0) << "the byte before is left alone";
  EXPECT_EQ(log(at + SizeOf(r)), 0) << "the byte after is left alone";
  EXPECT_EQ(log.Size(), MoveLog::kInitialSize);
  EXPECT_EQ(IsThrowByte(log(at)), r.thrown.has_value());
  if (r.thrown) {
    EXPECT_EQ(ReadThrow(log, at), *r.thrown);
  } else {
    EXPECT_EQ(ReadMove(log, at), *r.moved);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordWriter, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return testing::TestName(info.param.what); });

// A record that ends on the log's last byte fits; one that would end past it grows the log, and
// everything written before stays.
TEST(MoveLogGrowth, AtTheEndOfTheFirstBytes) {
  const int last = MoveLog::kInitialSize - 1;
  struct Case {
    const char* what;
    int at;
    const Record& record;
    bool grows;
  };
  const Case cases[] = {
      {"a throw on the last two bytes", last - 1, kRecords[0], false},
      {"a throw from the last byte", last, kRecords[4], true},
      {"a throw just past the end", last + 1, kRecords[8], true},
      {"a move on the last three bytes", last - 2, kRecords[3], false},
      {"a move from the last byte but one", last - 1, kRecords[6], true},
      {"a move from the last byte", last, kRecords[7], true},
      {"a move just past the end", last + 1, kRecords[2], true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveLog log;
    log(0) = 55;  // bytes written before the record
    log(last - 3) = 61;
    const int next = Append(log, c.at, c.record);
    EXPECT_EQ(next, c.at + SizeOf(c.record));
    if (c.grows) {
      EXPECT_GE(log.Size(), next);
    } else {
      EXPECT_EQ(log.Size(), MoveLog::kInitialSize);
    }
    EXPECT_EQ(BytesAt(log, c.at, SizeOf(c.record)), c.record.bytes);
    EXPECT_EQ(log(0), 55);
    EXPECT_EQ(log(last - 3), 61);
    for (int p = next; p < log.Size(); ++p) ASSERT_EQ(log(p), 0) << "new byte " << p;
  }
}

// A game far longer than the first bytes hold: every record is where it was written, the log
// read from its start finds them all in order, and Undo finds the last move at the end.
TEST(MoveLogGrowth, ALongGameReadsBackRecordByRecord) {
  MoveLog log;
  std::vector<std::pair<int, const Record*>> written;
  int at = 0;
  while (at < 3 * MoveLog::kInitialSize) {
    for (const Record& r : kRecords) {
      written.emplace_back(at, &r);
      at = Append(log, at, r);
      ASSERT_GE(log.Size(), at) << r.what;
    }
  }
  const int end = at;
  for (const auto& [place, r] : written) {
    ASSERT_EQ(BytesAt(log, place, SizeOf(*r)), r->bytes) << r->what << " at " << place;
  }
  int p = 0;
  for (const auto& [place, r] : written) {
    ASSERT_EQ(p, place) << r->what;
    if (r->thrown) {
      ASSERT_TRUE(IsThrowByte(log(p))) << r->what << " at " << p;
      EXPECT_EQ(ReadThrow(log, p), *r->thrown) << r->what << " at " << p;
      p += kThrowRecordSize;
    } else {
      ASSERT_FALSE(IsThrowByte(log(p))) << r->what << " at " << p;
      EXPECT_EQ(ReadMove(log, p), *r->moved) << r->what << " at " << p;
      p += kMoveRecordSize;
    }
  }
  EXPECT_EQ(p, end);
  // The table ends with a move, so the last record of the game is one.
  const std::optional<UndoStep> undo = PreviousMove(log, end);
  ASSERT_TRUE(undo.has_value());
  EXPECT_EQ(undo->position, end - kMoveRecordSize);
  EXPECT_EQ(undo->move, *written.back().second->moved);
}

}  // namespace
}  // namespace klossa
