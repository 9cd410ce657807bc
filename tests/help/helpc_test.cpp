/*
 * Checks the help compiler from both ends: the help file and index of the build against each
 * other, and the compiler itself on small sources. The first tests walk the built file topic by
 * topic with the separate reader and hold offsets, counts and limits against the index. The others
 * fill a temporary directory with one source for each topic, replace or remove one, run the
 * compiler as a process and examine its exit code, error text and output files.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "help/help_file_reader.h"
#include "help_index.h"

using namespace helptest;

TEST(HelpIndex, EveryTopicOfTheCompiledFileMatchesTheIndex) {
  std::string file = ReadHostFile(BuiltHelpFile());
  ASSERT_FALSE(file.empty()) << BuiltHelpFile();
  uint32_t offset = 0;
  int largest = 0, mostRecords = 0;
  for (int t = 0; t < kHelpTopicCount; ++t) {
    SCOPED_TRACE("topic " + std::to_string(t));
    const HelpIndexEntry& e = HelpTopicIndex[t];
    EXPECT_EQ(e.offset, offset) << "topics follow each other without gaps";
    std::string error;
    auto records = ReadTopic(file, e.offset, e.length, e.records, &error);
    // An empty error also means that the records end exactly at the topic's length.
    EXPECT_EQ(error, "");
    ASSERT_EQ(static_cast<int>(records.size()), e.records);
    // The first record of a topic has none before it and must store 0 as the previous length.
    int lineEnds = 0, previous = 0;
    for (const auto& r : records) {
      EXPECT_EQ(r.previousLength, previous);
      previous = r.length;
      EXPECT_LE(r.column + r.width, 80) << "line " << r.line;
      if (r.type == kHelpLink) {
        EXPECT_LT(r.topic, kHelpTopicCount);
        EXPECT_FALSE(r.text.empty());
      }
      if (r.type == kHelpEmptyLine || (r.type <= kHelpLink && r.flag != 0)) ++lineEnds;
    }
    EXPECT_EQ(lineEnds, e.lines);
    ASSERT_FALSE(records.empty());
    // line is where a record starts, so this and the count of line ends together show that no text
    // follows the last line end.
    EXPECT_EQ(records.back().line, e.lines) << "the last record ends the last line";
    offset += e.length;
    largest = std::max<int>(largest, e.length);
    mostRecords = std::max<int>(mostRecords, e.records);
  }
  EXPECT_EQ(offset, file.size());
  EXPECT_EQ(offset, kHelpFileSize);
  // The limits must be reached exactly, so a constant larger than needed fails as well as one too
  // small.
  EXPECT_EQ(largest, kHelpTopicBufferSize);
  EXPECT_EQ(mostRecords, kHelpTopicMaxRecords);
}

TEST(HelpIndex, TheIndexTopicLinksToEveryOtherTopicAndEveryTopicHasATitle) {
  std::string file = ReadHostFile(BuiltHelpFile());
  std::set<int> targets;
  for (const auto& link : LinksOf(ReadTopic(file, 0))) targets.insert(link.topic);
  // Starts at 1 because the index need not link to itself.
  for (int t = 1; t < kHelpTopicCount; ++t) EXPECT_TRUE(targets.count(t)) << "no link to topic " << t;
  for (int t = 0; t < kHelpTopicCount; ++t) {
    auto records = ReadTopic(file, t);
    bool title = false;
    for (const auto& r : records) title = title || (r.type == kHelpTitle && r.line == 1);
    EXPECT_TRUE(title) << "topic " << t << " starts without a title";
  }
}

namespace {

// A directory of help sources, compiled by the real compiler.
class HelpCompiler : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok());
    mkdir((dir_ + "/src").c_str(), 0755);
    // The compiler refuses a missing topic, so each one gets a source of a single title line and a
    // test changes only the topic it is about.
    for (int t = 0; t < kHelpTopicCount; ++t) Write(t, "{#Topic " + std::to_string(t) + "}\n");
  }

  // The compiler takes the topic from the number in front of the name: topic 5 is written to
  // 05-topic.txt. An existing source is replaced.
  void Write(int topic, const std::string& text) {
    char name[32];
    std::snprintf(name, sizeof name, "/src/%02d-topic.txt", topic);
    std::ofstream(dir_ + name, std::ios::binary) << text;
  }
  int Run() {
    std::string command = std::string(PARVEL_HELPC) + " '" + dir_ + "/src' '" + dir_ + "/OUT.HLP' '" + dir_ +
                          "/index.h' '" + dir_ + "/index.cpp' 2>'" + dir_ + "/errors'";
    int status = std::system(command.c_str());
    errors_ = ReadHostFile(dir_ + "/errors");
    // A compiler ended by a signal gives -1, which matches neither success nor a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Exists(const std::string& name) { return access((dir_ + "/" + name).c_str(), F_OK) == 0; }

  TempDir tmp_{"parvel_helpc"};
  const std::string dir_ = tmp_.path();
  std::string errors_;
};

}  // namespace

TEST_F(HelpCompiler, WritesTheRecordsAndTheIndexOfATopic) {
  Write(0, "; a comment\n{#Title} x\n\n  ab   {Go on|7}  c\n\n\n");
  ASSERT_EQ(Run(), 0) << errors_;
  std::string file = ReadHostFile(dir_ + "/OUT.HLP");
  // Line 3 is "  ab   {Go on|7}  c": "  ab" as text, a run of 3 blanks, the link,
  // then "  c" as text ending the line; trailing empty lines are dropped.
  const char topic0[] =
      "\x01\x0A\x00\x00" "Title\0"
      "\x00\x07\x0A\x01" " x\0"
      "\x04\x04\x07\x00"
      "\x00\x09\x04\x00" "  ab\0"
      "\x03\x04\x09\x03"
      "\x02\x0C\x04\x00\x07\x00" "Go on\0"
      "\x00\x08\x0C\x01" "  c\0";
  // The length is given because the records contain zeros; the 1 taken off is the zero the
  // language adds to the literal.
  std::string want(topic0, sizeof topic0 - 1);
  ASSERT_GE(file.size(), want.size());
  EXPECT_EQ(file.substr(0, want.size()), want);
  std::string source = ReadHostFile(dir_ + "/index.cpp");
  // An index entry holds offset, length, records and lines. The seven records take 10 + 7 + 4 + 9
  // + 4 + 12 + 8 = 54 bytes, so this is {0, 54, 7, 3}.
  EXPECT_NE(source.find("{0, " + std::to_string(want.size()) + ", 7, 3}"), std::string::npos) << source;
  // Topic 1 follows directly with the one record of "Topic 1": 4 bytes of header, 7 characters and
  // a zero make 12.
  EXPECT_NE(source.find("{" + std::to_string(want.size()) + ", 12, 1, 1}"), std::string::npos) << source;
  std::string header = ReadHostFile(dir_ + "/index.h");
  EXPECT_NE(header.find("kHelpTopicBufferSize = " + std::to_string(want.size()) + ";"), std::string::npos);
  EXPECT_NE(header.find("kHelpTopicMaxRecords = 7;"), std::string::npos);
}

TEST_F(HelpCompiler, RefusesWhatTheFormatOrTheWindowCannotHold) {
  struct Case {
    std::string source;
    std::string message;
  };
  // The first two are one byte too long: 4 + 251 + 1 and, with the link's two topic bytes, 6 + 249
  // + 1 both give 256. In the wide link only the shown text counts: 4 + 77 + 1 = 82 columns.
  const Case cases[] = {
      {std::string(251, 'x') + "\n", "a record of 256 bytes is longer than the format allows (255)"},
      {"{" + std::string(249, 'y') + "|3}\n", "a record of 256 bytes is longer than the format allows"},
      {"{Too far|26}\n", "a link to topic 26, outside 0 to 25"},
      {"{Negative|-1}\n", "a link topic that is not a number: -1"},
      {std::string(81, 'z') + "\n", "a line of 81 columns, wider than 80"},
      {"{Wide|1}" + std::string(77, ' ') + "z\n", "a line of 82 columns, wider than 80"},
      {"{Open|1\n", "a '{' without its '}'"},
      {"a\tb\n", "a tab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Write(5, c.source);
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(errors_.find("05-topic.txt:1: " + c.message), std::string::npos) << errors_;
    // A refused source must leave no output behind, not even a partly written file.
    EXPECT_FALSE(Exists("OUT.HLP"));
    EXPECT_FALSE(Exists("index.cpp"));
  }
  // This run comes last because it succeeds and leaves the output files that the cases above must
  // not find.
  Write(5, std::string(80, 'z') + "\n");
  EXPECT_EQ(Run(), 0) << "80 columns fit: " << errors_;
}

TEST_F(HelpCompiler, RefusesAMissingOrASecondSourceForATopic) {
  ASSERT_EQ(std::remove((dir_ + "/src/12-topic.txt").c_str()), 0);
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(errors_.find("no source for topic 12"), std::string::npos) << errors_;
  // Puts topic 12 back, so that the second source is the only fault left.
  Write(12, "x\n");
  std::ofstream(dir_ + "/src/12-again.txt") << "y\n";
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(errors_.find("a second source for topic 12"), std::string::npos) << errors_;
}
