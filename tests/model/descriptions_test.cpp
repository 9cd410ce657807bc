/*
 * Follows form descriptions from their text sources to the nodes used at run time. The first tests
 * build binary records by hand, load them as c1040dat and check the linked list, the form index,
 * the messages and the memory charged. The next run the formc tool on good and bad sources and
 * read what it writes. The last load the description file from the build directory and compare it
 * with the extent and detail schedule tables. The list, the index, the heap budget and the screen
 * are global, so the fixture resets the description state and restores the budget after each test.
 */
#include "model/descriptions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/formc_feeding.h"
#include "model/detailtable.h"
#include "menu/settings.h"
#include "model/formtypes.h"
#include "platform/backend.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "screen/colors.h"
#include "console/keyboard.h"
#include "startup/loading.h"
#include "console/messages.h"
#include "console/state.h"
#include "support/forms.h"

namespace {

// Encodes one record as it stands in the file: seven header bytes, then the label and its closing
// zero, so a record takes 8 bytes plus its label. The item number is stored low byte first: 1000
// becomes E8 03, and -3 becomes FD FF, which lets the tests write numbers outside the accepted
// range.
std::string Record(int form, int item, int textWidth, int cellWidth, int endOfLine, char kind,
                   const std::string& label) {
  std::string r;
  r.push_back(static_cast<char>(form));
  r.push_back(static_cast<char>(item & 0xFF));
  r.push_back(static_cast<char>((item >> 8) & 0xFF));
  r.push_back(static_cast<char>(textWidth));
  r.push_back(static_cast<char>(cellWidth));
  r.push_back(static_cast<char>(endOfLine));
  r.push_back(kind);
  r += label;
  r.push_back('\0');
  return r;
}

// Fills a message up to a full 80-column row so that it can be compared with ScreenRow. The text
// must not exceed 80 characters: the subtraction is unsigned, and a longer text would ask for an
// enormous string and throw.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// Follows the next links from the head, so the vector holds the records in list order and is empty
// when nothing is loaded. The pointers belong to the loaded block and must not be used after
// another load or a reset.
std::vector<DescriptionNode*> Nodes() {
  std::vector<DescriptionNode*> nodes;
  for (DescriptionNode* p = DescriptionList; p != nullptr; p = p->next) nodes.push_back(p);
  return nodes;
}

// A file that cannot be opened yields an empty string rather than an error, so callers have to
// check the contents or let a later step fail on them.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every test runs in its own empty directory, which becomes the current one.
class InTempDirectory : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, which is why the pattern is a writable array and is
    // copied to dir_ only after the call.
    char pattern[] = "/tmp/parvel-desc-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldDir_ = cwd;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    // Kept because some tests shrink the budget to provoke allocation failures; TearDown puts this
    // value back.
    budget_ = FarHeapBudget();
  }
  void TearDown() override {
    ResetDescriptionState();
    SetFarHeapBudget(budget_);
    // The process has to leave the directory before it is deleted, or the next test would start in
    // a current directory that no longer exists and getcwd would fail.
    ASSERT_EQ(chdir(oldDir_.c_str()), 0);
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream out(dir_ + "/" + name, std::ios::binary);
    out << bytes;
  }
  // Bytes currently charged to the far heap. Tests compare this value before and after a load, so
  // they don't depend on what was already allocated. The budget must be the same at both readings
  // or be restored in between, unless the free count moves along with it.
  uint32_t Used() const { return FarHeapBudget() - FarFreeBytes(); }

  std::string dir_, oldDir_;
  uint32_t budget_ = 0;
};

using DescriptionFile = InTempDirectory;

// A record with enough label to fill `size` bytes in the file.
std::string RecordOfSize(int form, int item, size_t size) {
  // The 8 bytes taken off are the seven header bytes and the closing zero, so size must be at
  // least 8. A size of 64 gives a label of 56 characters, its letter picked by the item number.
  return Record(form, item, 10, 5, 1, 'n', std::string(size - 8, static_cast<char>('A' + item % 26)));
}

TEST_F(DescriptionFile, LoadsRecordsInFileOrderBehindTheLoadingScreen) {
  Write("c1040dat", Record(1, 1, 20, 0, 1, 't', "Title") + Record(1, 2, 9, 13, 0, 'n', "Wages") +
                        Record(1, 3, 4, 11, 2, 'S', "") + Record(2, 1, 3, 1, 1, 'b', "Box"));
  // Taken before the load so that the last check measures just what this load leaves allocated.
  uint32_t before = Used();
  ASSERT_EQ(LoadDescriptions(), 0);

  EXPECT_EQ(ScreenRow(0).substr(0, 31), "please wait - loading data file");
  EXPECT_EQ(ScreenText(22, 10, 37), "Parvel - 1988 Tax Preparation Program");
  EXPECT_EQ(ScreenAttr(0, 0), ColorSlots[67]);
  EXPECT_EQ(ScreenAttr(22, 10), ColorSlots[67]);
  EXPECT_EQ(ScreenAttr(40, 20), ColorSlots[67]);  // the screen was cleared in that slot
  EXPECT_STREQ(CurrentMessage, "please wait - loading data file");
  EXPECT_EQ(WaitFlag, 1);
  // A handle of -1 shows that the file was closed again once the records were in memory.
  EXPECT_EQ(DataFileHandle, -1);

  std::vector<DescriptionNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 4u);
  const DescriptionNode& wages = *nodes[1];
  EXPECT_EQ(wages.form, 1);
  EXPECT_EQ(wages.item, 2);
  EXPECT_EQ(wages.textWidth, 9);
  EXPECT_EQ(wages.cellWidth, 13);
  EXPECT_EQ(wages.endOfLine, 0);
  EXPECT_EQ(wages.cellKind, 'n');
  EXPECT_STREQ(wages.label, "Wages");
  // An empty label still has to be a readable string, not a null pointer, since the record holds
  // its closing zero.
  EXPECT_STREQ(nodes[2]->label, "");
  EXPECT_EQ(nodes[2]->endOfLine, 2);
  EXPECT_EQ(nodes[3]->form, 2);
  // Checks the links in both directions, including the null at each end; walking next alone would
  // not notice a wrong prev.
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i]->prev, i == 0 ? nullptr : nodes[i - 1]);
    EXPECT_EQ(nodes[i]->next, i + 1 == nodes.size() ? nullptr : nodes[i + 1]);
  }
  // The block stays (charged at its size on the original machine); the read buffer is gone.
  EXPECT_EQ(Used() - before, kDescriptionBlockSize + 200);
}

struct RefusedCase {
  const char* name;
  std::string bytes;
  // Tells a file that is absent from one that exists with no bytes; bytes is empty in both cases.
  bool writeFile;
};

TEST_F(DescriptionFile, RefusesFilesWithoutSoundRecords) {
  // The length is given because the item's high byte is zero: without it the string would stop
  // after two bytes instead of holding the whole seven-byte header.
  const std::string header = std::string("\x01\x01\x00\x05\x05\x01n", 7);
  const RefusedCase cases[] = {
      {"missing file", "", false},
      {"empty file", "", true},
      {"shorter than a record", header.substr(0, 6), true},
      {"only a record cut off in its label", header + "Wag", true},
      {"form kind 0", Record(0, 1, 1, 1, 1, 'n', "x"), true},
      {"form kind 41", Record(1, 1, 1, 1, 1, 'n', "x") + Record(41, 1, 1, 1, 1, 'n', "x"), true},
      {"item 0", Record(1, 0, 1, 1, 1, 'n', "x"), true},
      {"item 1000", Record(1, 1000, 1, 1, 1, 'n', "x"), true},
      {"negative item", Record(1, -3, 1, 1, 1, 'n', "x"), true},
      {"items out of order", Record(1, 2, 1, 1, 1, 'n', "x") + Record(1, 1, 1, 1, 1, 'n', "x"), true},
      {"forms out of order", Record(2, 1, 1, 1, 1, 'n', "x") + Record(1, 5, 1, 1, 1, 'n', "x"), true},
      {"negative width", Record(1, 1, -2, 1, 1, 'n', "x"), true},
      {"label longer than a screen line", Record(1, 1, 1, 1, 1, 'n', std::string(81, 'L')), true},
      {"label without its zero before more bytes",
       header + std::string(200, 'L') + Record(1, 2, 1, 1, 1, 'n', "x"), true},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no list and no file, so the null checks below cannot pass or fail
    // because of the case before.
    ResetDescriptionState();
    std::remove("c1040dat");
    if (c.writeFile) Write("c1040dat", c.bytes);
    uint32_t before = Used();
    // The error message waits for a key. Queueing one beforehand keeps the load from waiting
    // without input, and the empty queue at the end proves that the key was taken.
    PushText("x");
    EXPECT_NE(LoadDescriptions(), 0);
    EXPECT_EQ(ScreenRow(1), Padded("Invalid or missing file   c1040dat"));
    EXPECT_EQ(DescriptionList, nullptr);
    EXPECT_EQ(DescriptionBlock, nullptr);
    EXPECT_EQ(DataFileHandle, -1);
    // A refused file must give back both the block and the read buffer, including in cases such as
    // form kind 41, where a good record comes before the bad one.
    EXPECT_EQ(Used(), before);
    EXPECT_EQ(Headless().PendingKeys(), 0);  // the message waited for its key
  }
}

TEST_F(DescriptionFile, ReadErrorAndMissingMemoryAreReported) {
  // Reading /proc/self/mem from its start fails with an I/O error.
  ASSERT_EQ(symlink("/proc/self/mem", (dir_ + "/c1040dat").c_str()), 0);
  uint32_t before = Used();
  PushText("x");
  EXPECT_NE(LoadDescriptions(), 0);
  EXPECT_EQ(ScreenRow(1), Padded("0 Unexpected disk error :     c1040dat "));
  EXPECT_EQ(DescriptionBlock, nullptr);
  EXPECT_EQ(DataFileHandle, -1);
  EXPECT_EQ(Used(), before);

  // This removes the symbolic link itself. Without it, Write would follow the link and open
  // /proc/self/mem instead of creating an ordinary file.
  std::remove("c1040dat");
  Write("c1040dat", Record(1, 1, 1, 1, 1, 'n', "x"));
  // Not enough for the block.
  SetFarHeapBudget(before + kDescriptionBlockSize + 199);
  // The budget is one byte short of the 200 bytes charged on top of the block size, so the very
  // first allocation fails.
  PushText("x");
  EXPECT_NE(LoadDescriptions(), 0);
  // The message is longer than one row, so two rows are joined before the comparison. rfind with
  // position 0 can match only at the start, which makes it a test for the prefix.
  std::string rows = ScreenRow(1) + ScreenRow(2);
  EXPECT_EQ(rows.rfind("Insufficient memory to run the program - press a key to return to DOS   description buffer ",
                       0),
            0u)
      << rows;
  EXPECT_EQ(Used(), before);
  // Enough for the block, not for the read buffer.
  SetFarHeapBudget(before + kDescriptionBlockSize + 200 + 4095);
  // Here the block fits and the 4096-byte read buffer does not. The null block and the unchanged
  // charge below show that the block already obtained is released when the second allocation
  // fails.
  PushText("x");
  EXPECT_NE(LoadDescriptions(), 0);
  EXPECT_EQ(ScreenRow(1), Padded("Insufficient memory for this operation.  c1040dat"));
  EXPECT_EQ(DescriptionBlock, nullptr);
  EXPECT_EQ(Used(), before);
  // Exactly enough.
  SetFarHeapBudget(before + kDescriptionBlockSize + 200 + 4096 + 200);
  // The read buffer is charged 4096 + 200 bytes on top of the block. No key is queued, because a
  // load that succeeds has no message to wait for.
  EXPECT_EQ(LoadDescriptions(), 0);
  EXPECT_EQ(Nodes().size(), 1u);
}

// Below the interactive layer a load shows nothing: the failure comes back as a notice.
TEST_F(DescriptionFile, ReadingReturnsTheFailureAndShowsNothing) {
  // These rows are where the interactive load puts its texts: the waiting line, the error and the
  // program title. Comparing them later shows that the lower layer left them alone.
  const std::string before = ScreenRow(0) + ScreenRow(1) + ScreenRow(10);
  // The directory is still empty at this point, so the first call meets a missing file; the link
  // that causes a read error is created only afterwards.
  const Notice missing = ReadDescriptions();
  EXPECT_TRUE(missing);
  EXPECT_EQ(missing.code, 39);
  EXPECT_EQ(missing.extra, "c1040dat");

  ASSERT_EQ(symlink("/proc/self/mem", (dir_ + "/c1040dat").c_str()), 0);
  const Notice fault = ReadDescriptions();
  EXPECT_TRUE(fault);  // message 0, the disk error, is a notice too
  EXPECT_EQ(fault.code, 0);
  EXPECT_EQ(fault.extra, " c1040dat ");
  EXPECT_EQ(ScreenRow(0) + ScreenRow(1) + ScreenRow(10), before);
  EXPECT_EQ(DescriptionBlock, nullptr);
  EXPECT_EQ(DataFileHandle, -1);

  const std::string bytes = Record(1, 1, 5, 0, 1, 't', "Title");
  // Parses records straight from memory, with no file involved. A notice that converts to false
  // means success.
  EXPECT_FALSE(ReadDescriptionBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_EQ(Nodes().size(), 1u);
  EXPECT_EQ(ScreenRow(0) + ScreenRow(1) + ScreenRow(10), before);
}

// Records of every label length, so that labels straddle the reads at every offset.
TEST_F(DescriptionFile, LabelsStraddlingReadsAreParsedWhole) {
  std::string bytes;
  std::vector<std::string> labels;
  for (int item = 1; item <= 400; ++item) {
    // Since 7 and 81 have no common factor, 81 items in a row go through all lengths from 0 to 80.
    // Item 12, for example, gets 84 % 81 = 3 characters, the letter 'm' three times.
    std::string label(static_cast<size_t>(item * 7 % 81), static_cast<char>('a' + item % 26));
    labels.push_back(label);
    bytes += Record(3, item, 5, 2, 1, 't', label);
  }
  // Guards the premise of the test: the file must span several 4096-byte reads, or no label would
  // cross a boundary.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  Write("c1040dat", bytes);
  // The same file is loaded under two read settings with no reset in between, so this also checks
  // that a second load replaces the list instead of appending to it.
  for (int blocks : {1, 8}) {
    SCOPED_TRACE(blocks);
    DescriptionReadBlocks = static_cast<int16_t>(blocks);
    ASSERT_EQ(LoadDescriptions(), 0);
    std::vector<DescriptionNode*> nodes = Nodes();
    ASSERT_EQ(nodes.size(), labels.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      ASSERT_EQ(nodes[i]->item, static_cast<int>(i + 1));
      ASSERT_EQ(nodes[i]->label, labels[i]);
    }
  }
}

// The last record ends on the last byte of a full read: 64 records of 64 bytes make 4096. The
// final record must neither be lost nor be taken for one that continues in a further read.
TEST_F(DescriptionFile, FileOfExactlyOneReadSize) {
  std::string bytes;
  for (int item = 1; item <= 64; ++item) bytes += RecordOfSize(1, item, 64);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(DescriptionReadSize()));
  Write("c1040dat", bytes);
  ASSERT_EQ(LoadDescriptions(), 0);
  std::vector<DescriptionNode*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 64u);
  EXPECT_EQ(nodes.back()->item, 64);
  EXPECT_EQ(std::string(nodes.back()->label), std::string(56, 'A' + 64 % 26));
}

// An incomplete tail is dropped without failing the load as long as whole records come before it;
// a file holding nothing but such a tail is refused.
TEST_F(DescriptionFile, RecordCutOffAtTheEndIsDropped) {
  std::string whole = Record(1, 1, 4, 4, 1, 'n', "One") + Record(1, 2, 4, 4, 1, 'n', "Two");
  const std::string next = Record(1, 3, 4, 4, 1, 'n', "Three");
  // The third record has 13 bytes: 7 of header, 5 of label and the zero. Cuts 1 and 6 fall inside
  // the header, 7 leaves a header with no label bytes, and 10 stops after "Thr".
  for (size_t cut : {1u, 6u, 7u, 10u, 12u}) {  // 12: the label without its zero
    SCOPED_TRACE(cut);
    Write("c1040dat", whole + next.substr(0, cut));
    ASSERT_EQ(LoadDescriptions(), 0);
    std::vector<DescriptionNode*> nodes = Nodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_STREQ(nodes[1]->label, "Two");
    EXPECT_EQ(nodes[1]->next, nullptr);
  }
}

// Builds 40 x 150 = 6000 records of 38 bytes, 228,000 bytes in all. The charge is then twice the
// file size plus 200, 456,200 bytes, in place of the usual block size.
TEST_F(DescriptionFile, FileNeedingMoreThanTheBlockGetsABlockSizedFromIt) {
  std::string bytes;
  for (int form = 1; form <= 40; ++form)
    for (int item = 1; item <= 150; ++item) bytes += Record(form, item, 30, 10, 1, 'n', std::string(30, 'x'));
  ASSERT_GT(bytes.size() + 6000u * 8, kDescriptionBlockSize);
  Write("c1040dat", bytes);
  uint32_t before = Used();
  ASSERT_EQ(LoadDescriptions(), 0);
  EXPECT_EQ(Nodes().size(), 6000u);
  EXPECT_EQ(Used() - before, 2 * bytes.size() + 200);
}

TEST_F(DescriptionFile, IndexGivesEachFormKindItsFirstRecordOrTheNextKinds) {
  Write("c1040dat", Record(1, 1, 1, 0, 1, 't', "a") + Record(1, 2, 1, 0, 1, 't', "b") +
                        Record(3, 1, 1, 0, 1, 't', "c") + Record(3, 2, 1, 0, 1, 't', "d") +
                        Record(7, 4, 1, 0, 1, 't', "e"));
  ASSERT_EQ(LoadDescriptions(), 0);
  // The index is built in a separate step after loading, since its entries point into the list
  // just read.
  BuildFormIndex();
  std::vector<DescriptionNode*> nodes = Nodes();
  EXPECT_EQ(FormDescriptionIndex[1], nodes[0]);
  EXPECT_EQ(FormDescriptionIndex[2], nodes[2]);
  EXPECT_EQ(FormDescriptionIndex[3], nodes[2]);
  for (int kind = 4; kind <= 7; ++kind) EXPECT_EQ(FormDescriptionIndex[kind], nodes[4]) << kind;
  for (int kind = 8; kind <= 40; ++kind) EXPECT_EQ(FormDescriptionIndex[kind], nullptr) << kind;

  // The first value selects the form and the third the item, so this position matches the record
  // for form 3, item 2.
  CurrentPosition = {3, 1, 2, 1};
  EXPECT_EQ(FindDescription(DescriptionList, CurrentPosition), nodes[3]);
  EXPECT_EQ(FindDescription(FormDescriptionIndex[3], CurrentPosition), nodes[3]);
  EXPECT_EQ(FindDescription(nodes[4], CurrentPosition), nullptr);  // only forward from the start
  // Form 2 has no records, although its index entry points to form 3. The search must therefore
  // compare the form as well and not accept item 1 of the next kind.
  CurrentPosition = {2, 1, 1, 1};
  EXPECT_EQ(FindDescription(DescriptionList, CurrentPosition), nullptr);
  EXPECT_EQ(FindDescription(nullptr, CurrentPosition), nullptr);
}

// ---- The form description compiler ----

struct ToolRun {
  // The exit code of the tool, or -1 when it could not be started or did not exit normally, for
  // instance when a signal ended it.
  int status;
  std::string output;
};

ToolRun RunFormc(const std::string& arguments) {
  // The shell starts in the test's temporary directory, so plain file names resolve there.
  // Standard error is merged into the pipe because the tests search the output for messages.
  std::string command = std::string(PARVEL_BUILD_DIR) + "/formc " + arguments + " 2>&1";
  ToolRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[512];
  // Reads up to the end of the output before closing the pipe; closing it early could stop the
  // tool in the middle of a message and spoil its exit status.
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A source of `lines` screen lines holding items 1 to `items`: the opening lines as
// given (they hold items 1 to openingItems), then one or two items per line, the
// first lines taking two. `kinds` overrides the kind 'n' of generated items.
std::string GeneratedForm(int kind, int items, int lines, const std::map<int, char>& kinds = {},
                          const std::vector<std::string>& opening = {}, int openingItems = 0) {
  // The heading takes the first source line, so screen line n stands on source line n + 1. The
  // expected messages below count that way.
  std::string source = "form " + std::to_string(kind) + " Generated\n";
  for (const std::string& line : opening) source += line + "\n";
  int item = openingItems + 1;
  int extra = items - openingItems - (lines - static_cast<int>(opening.size()));
  for (int line = static_cast<int>(opening.size()) + 1; line <= lines; ++line) {
    // The final line takes all items still left, so the source ends at the requested item even
    // when the counts don't divide evenly.
    int last = line == lines ? items : item + (extra-- > 0 ? 1 : 0);
    std::string picture, tokens;
    for (; item <= last; ++item) {
      picture += "L ___ ";
      char k = kinds.count(item) ? kinds.at(item) : 'n';
      tokens += " " + std::to_string(item) + k;
    }
    source += "|" + picture + "|" + tokens + "\n";
  }
  return source;
}

using FormCompiler = InTempDirectory;

struct BadSource {
  const char* name;
  std::string source;
  const char* message;  // expected after "bad.form:"
};

TEST_F(FormCompiler, RefusesBadSourcesNamingFileAndLine) {
  // The picture is 76 letters and 5 cell columns, 81 in all, one more than a screen line holds.
  std::string wide = "form 14 x\n|" + std::string(76, 'A') + "_____| 1n\n";
  std::string copyTwo = GeneratedForm(22, 193, 101);  // item 58 lands on line 29, not 41
  const BadSource cases[] = {
      {"unknown kind", "form 14 x\n# note\n|Label ____| 1x\n", "3: unknown cell kind 'x' for item 1"},
      {"missing item", "form 14 x\n|A| 1\n|B| 3\n", "3: item 2 is missing (this line goes on with item 3)"},
      {"item out of order", "form 14 x\n|A| 1\n|B| 2\n|C| 2\n", "4: item 2 is out of order"},
      {"wider than 80 columns", wide, "2: this line is 81 columns wide; a screen line has 80"},
      {"records and items disagree", "form 14 x\n|A ____ B| 1t\n", "2: this line has 2 records but 1 item number"},
      {"cell without kind", "form 14 x\n|A ____| 1\n", "2: item 1 has a cell but no kind letter"},
      {"bad line advance", "form 14 x\n|A| 1 /0\n", "2: line advance '/0' must be /1 to /9"},
      {"item name in lower case", "form 14 x\n|A ____| 1n:total\n", "2: 'total' is not an item name"},
      {"item name with a sign", "form 14 x\n|A ____| 1n:Net-Total\n", "2: 'Net-Total' is not an item name"},
      {"empty item name", "form 14 x\n|A ____| 1n:\n", "2: '' is not an item name"},
      {"one name for two items", GeneratedForm(14, 27, 26, {}, {"|A ____ B ____| 1n:Total 2n:Total"}, 2),
       "2: item 2: the name Total is taken"},
      {"the name of the form kind", GeneratedForm(14, 27, 26, {}, {"|A ____| 1n:Form"}, 1),
       "2: item 1: the name Form is taken"},
      {"screen line first", "|A| 1\n", "1: screen line before the 'form' line"},
      {"kind without screen form", "form 8 Schedule R\n", "1: form kind 8 has no screen form"},
      {"no closing bar", "form 14 x\n|A ____ 1n\n", "2: a screen line ends with a second '|'"},
      {"tab in a label", "form 14 x\n|A\t____| 1n\n", "2: tab in a screen line; use blanks"},
      {"too few items for the extents", GeneratedForm(14, 20, 20),
       "21: form 14 ends at item 20, but its extents end at item 27"},
      {"too few lines for the extents", GeneratedForm(14, 27, 25),
       "26: form 14 has 25 screen lines, but its extents end at line 26"},
      {"copies 2 and up", copyTwo, "30: copies 2 and up start at item 58, which is on line 29 instead of line 41"},
      {"lower case fed by a schedule", GeneratedForm(24, 42, 39, {{6, 'n'}, {8, 'N'}, {10, 'N'}, {40, 'N'}, {41, 'N'}}),
       "4: item 6 is fed by detail schedule 37 (items 6 to 6): its kind must be upper case ('N')"},
      {"upper case without a schedule",
       GeneratedForm(24, 42, 39, {{6, 'N'}, {7, 'T'}, {8, 'N'}, {10, 'N'}, {40, 'N'}, {41, 'N'}}),
       "5: item 7 has the upper-case kind 'T' but no detail schedule feeds it"},
  };
  for (const BadSource& c : cases) {
    SCOPED_TRACE(c.name);
    Write("bad.form", c.source);
    // An old output file is planted first, so the check below proves that a refused build deletes
    // it, not merely that nothing was written.
    Write("out", "stale");
    ToolRun run = RunFormc("-o out bad.form");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(std::string("bad.form:") + c.message), std::string::npos) << run.output;
    struct stat st;
    EXPECT_NE(stat((dir_ + "/out").c_str(), &st), 0) << "a refused build leaves no output";
  }
}

TEST_F(FormCompiler, WritesRecordsInFormOrderWithWidthsFromThePicture) {
  // Schedule (kind 40: 37 items on 34 lines) in a file named before that of Schedule A (kind 2).
  const std::vector<std::string> opening = {"|Label  ________ Tail  | 1n 2", "|\\_x` ____| 3 4n /3", "|-----| 5q"};
  Write("a.form", GeneratedForm(40, 37, 34, {{11, 'N'}, {20, 'N'}, {21, 'T'}, {30, 'N'}, {31, 'N'}, {32, 'N'}},
                                opening, 5));
  std::map<int, char> scheduleA;
  // These items are fed by detail schedules and need upper-case kinds, or formc would refuse the
  // source before writing anything.
  for (int item : {5, 6, 7, 8, 15, 16, 27, 28, 33, 34, 35, 36, 44, 45, 47, 48, 49, 50, 56, 57, 58}) scheduleA[item] = 'N';
  Write("b.form", GeneratedForm(2, 61, 54, scheduleA));
  ToolRun run = RunFormc("-o out a.form b.form");
  ASSERT_EQ(run.status, 0) << run.output;
  std::string bytes = ReadFile(dir_ + "/out");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 2) << "Schedule A comes first whatever the file order";
  // The text width counts the blanks before the cell, while the stored label drops its trailing
  // ones: "Label  " has width 7 and label "Label". Blanks after the last label on a line are not
  // counted, so " Tail  " has width 5.
  std::string expected = Record(40, 1, 7, 8, 0, 'n', "Label") + Record(40, 2, 5, 0, 1, 't', " Tail") +
                         Record(40, 3, 2, 0, 0, 't', "_x") + Record(40, 4, 1, 4, 3, 'n', "") +
                         Record(40, 5, 5, 0, 1, 'q', "-----");
  EXPECT_NE(bytes.find(expected), std::string::npos);
  // Records in ascending form and item order: 61 of Schedule A, then 37 of the Schedule.
  std::vector<std::pair<int, int>> keys;
  for (size_t at = 0; at + 7 <= bytes.size();) {
    keys.push_back({static_cast<uint8_t>(bytes[at]), static_cast<uint8_t>(bytes[at + 1]) | bytes[at + 2] << 8});
    // The search for the closing zero starts after the header, because header bytes such as the
    // item's high byte can be zero themselves.
    at = bytes.find('\0', at + 7) + 1;
  }
  ASSERT_EQ(keys.size(), 98u);
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(keys[i], std::make_pair(i < 61 ? 2 : 40, static_cast<int>(i < 61 ? i + 1 : i - 60))) << i;

  // Describes form 2 a second time under another file name. The error is expected at the later
  // file and must name the earlier one.
  Write("c.form", GeneratedForm(2, 61, 54, scheduleA));
  run = RunFormc("-o out2 b.form c.form");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("c.form:1: form 2 is also described in b.form"), std::string::npos) << run.output;
}

TEST_F(FormCompiler, WritesTheFormKindAndItsNamedItemsAsConstants) {
  // The header name and the namespace come from the part of the file name after the dash, so
  // 14-f2441.form gives f2441.h.
  Write("14-f2441.form", GeneratedForm(14, 27, 26, {}, {"|Wages ____ Tips ____| 1n:Wages 2n:Tips2"}, 2));
  // The same form without item names, as the reference for the byte comparison of the two
  // description files.
  Write("plain.form", GeneratedForm(14, 27, 26, {}, {"|Wages ____ Tips ____| 1n 2n"}, 2));
  ASSERT_EQ(mkdir((dir_ + "/items").c_str(), 0755), 0);
  ToolRun run = RunFormc("-o out --items items 14-f2441.form");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(dir_ + "/items/f2441.h"),
            "// Generated by formc from 14-f2441.form: the form kind and the named items of Generated.\n"
            "#pragma once\n\nnamespace form_items::f2441 {\n\n"
            "inline constexpr int kForm = 14;\ninline constexpr int kWages = 1;\ninline constexpr int kTips2 = 2;\n\n"
            "}  // namespace form_items::f2441\n");
  // The names do not reach the description file.
  ASSERT_EQ(RunFormc("-o plain-out plain.form").status, 0);
  EXPECT_EQ(ReadFile(dir_ + "/out"), ReadFile(dir_ + "/plain-out"));

  // A header that would not change is left alone, so that what includes it is not rebuilt.
  struct stat before, after;
  const std::string header = dir_ + "/items/f2441.h";
  // A date far in the past makes a rewrite visible: it would set the current time, whereas two
  // quick runs could otherwise end up with equal times in seconds.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, header.c_str(), old, 0), 0);
  ASSERT_EQ(stat(header.c_str(), &before), 0);
  ASSERT_EQ(RunFormc("-o out --items items 14-f2441.form").status, 0);
  ASSERT_EQ(stat(header.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtime, before.st_mtime);
}

// ---- The built form description file ----

class BuiltDescriptions : public InTempDirectory {
 protected:
  void SetUp() override {
    InTempDirectory::SetUp();
    // The loader opens c1040dat in the current directory, so the built file is copied there first.
    // If it has not been built, the copy is empty and the load below fails.
    Write("c1040dat", ReadFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat"));
    ASSERT_EQ(LoadDescriptions(), 0);
    BuildFormIndex();
    for (const DescriptionNode* p = DescriptionList; p != nullptr; p = p->next) {
      Cell& cell = forms_[p->form][p->item];
      cell.node = p;
      // Lines count from 1, and a record belongs to the line still open. The counter moves on
      // after a record that ends its line, and by one whatever the advance: a record with advance
      // 3 still closes a single line.
      cell.line = lines_[p->form] + 1;
      if (p->endOfLine > 0) ++lines_[p->form];
    }
  }
  struct Cell {
    const DescriptionNode* node = nullptr;
    int line = 0;
  };
  const DescriptionNode* Form1040(int item) {
    auto it = forms_[1].find(item);
    return it == forms_[1].end() ? nullptr : it->second.node;
  }
  std::map<int, std::map<int, Cell>> forms_;
  std::map<int, int> lines_;
};

TEST_F(BuiltDescriptions, ScheduleRangesLieInTheirFormsAndTotalsGoToAmountCells) {
  for (int s = 1; s <= kDetailScheduleCount; ++s) {
    const DetailSchedule& r = DetailScheduleTable[s];
    EXPECT_GE(r.firstItem, 1);
    EXPECT_LE(r.firstItem, r.lastItem);
    EXPECT_GT(FormTypeOf(r.form).firstDetailSchedule, 0) << "schedule " << s;
    EXPECT_LE(FormTypeOf(r.form).firstDetailSchedule, s) << "schedule " << s;
    // The items that receive column totals are amount cells of the schedule's form.
    for (int c = 0; c < r.columnCount; ++c) {
      // A target of 0 means that the column has no total to pass on.
      if (r.targetItems[c] == 0) continue;
      auto it = forms_[r.form].find(r.targetItems[c]);
      if (it == forms_[r.form].end()) continue;  // forms not yet described
      EXPECT_NE(std::strchr("nNpP", it->second.node->cellKind), nullptr)
          << "schedule " << s << " target " << r.targetItems[c];
    }
  }
}

TEST_F(BuiltDescriptions, EveryFormMatchesItsExtents) {
  ASSERT_TRUE(forms_.count(1)) << "Form 1040 is described";
  for (int kind = 1; kind <= 40; ++kind) {
    SCOPED_TRACE(kind);
    // The first entry gives the extent of the form as a whole, the second the items and lines that
    // copies from the second on cover.
    const FormExtent& one = FormExtentTable[kind][0];
    const FormExtent& more = FormExtentTable[kind][1];
    // Uses count because indexing the map would create an empty entry and make the form look
    // described. The index of such a kind may still point to a later kind, but not claim a record
    // of its own.
    if (!forms_.count(kind)) {
      EXPECT_EQ(FormDescriptionIndex[kind] == nullptr || FormDescriptionIndex[kind]->form != kind, true);
      continue;
    }
    ASSERT_GT(one.lastItem, 0) << "a form without extents has no records";
    const std::map<int, Cell>& items = forms_[kind];
    EXPECT_EQ(FormDescriptionIndex[kind], items.begin()->second.node);
    // The map iterates in ascending order, so counting along finds a gap or a wrong starting
    // number; the size check then fixes the last item.
    int expected = 1;
    for (const auto& [item, cell] : items) EXPECT_EQ(item, expected++);
    EXPECT_EQ(static_cast<int>(items.size()), one.lastItem);
    EXPECT_EQ(lines_[kind], one.lastLine);
    EXPECT_GT(items.rbegin()->second.node->endOfLine, 0) << "the last record ends the last line";
    // Makes sure that both items exist before at() is called, which would throw on a missing one.
    ASSERT_TRUE(items.count(more.firstItem) && items.count(more.lastItem));
    EXPECT_EQ(items.at(more.firstItem).line, more.firstLine);
    EXPECT_EQ(items.at(more.lastItem).line, more.lastLine);
  }
}

TEST_F(BuiltDescriptions, LinesFitTheScreenAndCellsHaveKnownKinds) {
  int width = 0;
  for (const DescriptionNode* p = DescriptionList; p != nullptr; p = p->next) {
    EXPECT_LE(static_cast<int>(std::strlen(p->label)), p->textWidth) << int(p->form) << "/" << p->item;
    // Adds up text and cell columns over the records sharing a line and starts again after one
    // that ends it. Checking after each addition names the record that crosses column 80.
    width += p->textWidth + p->cellWidth;
    EXPECT_LE(width, 80) << "form " << int(p->form) << " item " << p->item;
    if (p->endOfLine > 0) width = 0;
    EXPECT_NE(std::strchr("abcdenopqrstvwyz", std::tolower(p->cellKind)), nullptr)
        << "form " << int(p->form) << " item " << p->item << " kind " << p->cellKind;
    // The cells a detail schedule feeds, and only those, are upper case.
    if (p->cellWidth > 0) {
      // The same lookup the compiler includes decides which cells count as fed, so records without
      // a cell are left out and the case of the letter is compared both ways.
      bool fed = formc::FeedingScheduleNumber(p->form, p->item) != 0;
      EXPECT_EQ(fed, std::isupper(p->cellKind) != 0) << "form " << int(p->form) << " item " << p->item;
    }
  }
}

struct KindGroup {
  const char* role;
  const char* kinds;  // any of these letters
  std::vector<int> items;
};

// Every Form 1040 item the computations and the tax summary name, with the kinds that fit its role.
TEST_F(BuiltDescriptions, Form1040ItemsNamedByTheComputationHaveFittingCells) {
  // Keep the typed amounts as the first group: the width check after the loop takes its items from
  // groups[0].
  const KindGroup groups[] = {
      {"typed amounts (also those other forms carry in)", "n",
       {82,  84,  85,  86,  87,  88,  89,  90,  92,  94,  95,  96,  97,  99,  103, 104, 105,
        106, 107, 108, 111, 141, 142, 145, 146, 147, 149, 150, 153, 156, 157, 158, 159, 161, 162,
        166, 167, 168, 169, 170, 171, 175, 179}},
      {"numbers of dependents, as entered", "n", {43, 56, 69}},
      {"amounts only the program fills", "p",
       {32,  79,  102, 112, 114, 115, 121, 128, 131, 132, 133, 140, 143, 144,
        152, 154, 155, 160, 163, 165, 172, 173, 174, 177, 206, 207}},
      {"amounts fed by the wages and other income schedules", "N", {81, 101}},
      {"cell opening the other income schedule", "T", {100}},
      {"check boxes", "by", {19, 21, 23, 25, 30, 34, 116, 117, 118, 119, 122, 125, 137, 138, 178}},
      // Itemized deductions and the Form 8615 tax show as the 1988 form's boxes of
      // lines 34 and 38: checked while the carried amount is there.
      {"amounts carried in, shown as check boxes", "b", {129, 139}},
      {"social security numbers", "s", {7, 10}},
      {"texts: name line, address, names", "t", {6, 9, 12, 201, 202, 204, 205}},
      {"preparer's data kept in the defaults file", "tsez", {191, 192, 193, 194, 195, 196}},
  };
  // Shared by all groups, so an item given two roles is reported even when its kind would fit
  // both.
  std::set<int> seen;
  for (const KindGroup& g : groups) {
    SCOPED_TRACE(g.role);
    for (int item : g.items) {
      EXPECT_TRUE(seen.insert(item).second) << "item " << item << " listed twice";
      const DescriptionNode* node = Form1040(item);
      ASSERT_NE(node, nullptr) << "item " << item;
      EXPECT_GT(node->cellWidth, 0) << "item " << item;
      EXPECT_NE(std::strchr(g.kinds, node->cellKind), nullptr) << "item " << item << " kind " << node->cellKind;
    }
  }
  // Amount cells hold 999,999,999 and its mark; the name line the longest name built.
  for (int item : groups[0].items) EXPECT_GE(Form1040(item)->cellWidth, 12) << item;
  EXPECT_GE(Form1040(6)->cellWidth, 45);
  // Nine digits and two dashes fill exactly 11 columns.
  EXPECT_EQ(Form1040(7)->cellWidth, 11);
}

TEST_F(BuiltDescriptions, Form1040LineEndsFitItsPrintScripts) {
  // Dereferences the lookup directly, so it may be asked only about items that Form 1040 has.
  auto endsLine = [&](int item) { return Form1040(item)->endOfLine > 0; };
  // Page 1: title item 1 alone, items 2 to 99, the other income cell 100 opening a
  // line that item 101 continues, page 1 ending with item 114; page 2 from item 115.
  EXPECT_TRUE(endsLine(1));
  EXPECT_TRUE(endsLine(99));
  EXPECT_FALSE(endsLine(100));
  EXPECT_TRUE(endsLine(101));
  EXPECT_TRUE(endsLine(114));
  EXPECT_TRUE(endsLine(197));
  // The inline schedule squeezes a description and a 7-column amount into item 100's cell.
  EXPECT_GE(Form1040(100)->cellWidth, 16);
  EXPECT_LT(forms_[1][197].line, forms_[1][198].line);
}

}  // namespace

namespace {

// Keeps row 0 of every screen handed to the terminal.
class RecordingBackend : public HeadlessBackend {
 public:
  void Present(const uint8_t* memory, int cursorRow, int cursorColumn) override {
    // The base class still handles the screen as usual; the recording is added to it.
    HeadlessBackend::Present(memory, cursorRow, cursorColumn);
    std::string row;
    // A screen cell takes two bytes with the character first, so row 0 lies in the first 160 bytes
    // and the odd ones are skipped.
    for (int column = 0; column < 80; ++column) row.push_back(static_cast<char>(memory[column * 2]));
    topRows.push_back(row);
  }
  std::vector<std::string> topRows;
};

}  // namespace

TEST(LoadingScreen, IsOnTheTerminalWhileTheDescriptionsLoad) {
  RecordingBackend recorder;
  SetBackend(&recorder);
  const bool loaded = LoadBuiltDescriptions();
  // The recorder is a local object, so it is unhooked before the assertions: a failing one returns
  // at once and would leave the global backend pointing to a destroyed object.
  SetBackend(nullptr);
  ASSERT_TRUE(loaded);
  ASSERT_FALSE(recorder.topRows.empty()) << "nothing was shown while loading";
  // The first recorded screen must already carry the text; finding it on a later one would not
  // show that it was up from the beginning.
  EXPECT_EQ(recorder.topRows.front().substr(0, 31), "please wait - loading data file");
}
