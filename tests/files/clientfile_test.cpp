#include "files/clientfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "compute/framework.h"
#include "entry/detail.h"
#include "entry/store.h"
#include "files/clientfile_support.h"
#include "files/session.h"
#include "menu/clientcommands.h"
#include "menu/menu.h"
#include "menu/settings.h"
#include "menu/status.h"
#include "menu/menu_support.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "support/forms.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "console/messages.h"
#include "console/state.h"
#include "support/dos_temp.h"
#include "support/filled_return.h"
#include "menu/compute_command.h"
#include "startup/reset.h"

using namespace clientfile_test;

namespace {

TEST_F(ClientFileTest, WritesTheHandWrittenFixtureAndReadsItBack) {
  BuildFixtureReturn();
  ASSERT_EQ(WriteClientData("FIXTURE.TAX"), 0);
  EXPECT_EQ(FileBytes("work/FIXTURE.TAX"), kFixture);
  EXPECT_EQ(FileEntryCount(), 4u) << "saving leaves the return";

  ResetEntryListState();
  WriteBytes("work/HAND.TAX", kFixture);
  ASSERT_EQ(ReadClientData("HAND.TAX"), 0);
  EXPECT_EQ(Image(), kFixture);
  ASSERT_EQ(FileEntryCount(), 4u);
  const EntryNode* line = EntryList.head->next;
  ASSERT_TRUE(IsDetailLine(*line));
  EXPECT_EQ(DetailColumnCount(*line), 3);
  EXPECT_EQ(DetailColumn(*line, 1), nullptr);
  EXPECT_DOUBLE_EQ(CellNumber(*DetailColumn(*line, 0)), 500);
  EXPECT_STREQ(CellShownText(*DetailColumn(*line, 2)), "x");
  EXPECT_DOUBLE_EQ(CellNumber(line->next->value), 1234);
  EXPECT_EQ(CellDayNumber(EntryList.tail->value), 1000);
  EXPECT_EQ(EntryList.tail->mult, 2);
  EXPECT_EQ(CurrentNode, EntryList.head);
  EXPECT_EQ(FormAnchor, EntryList.head);
}

// Every kind of value, a value of 110 bytes, detail lines with empty columns, many
// records in blocks of 512 bytes, and at the end a detail line whose last columns
// are `tail` (a short value or empty), the file length `multiple` of the block or not.
void BuildLargeReturn(const std::vector<const CellValue*>& tail, bool fileEndsOnBlock) {
  const std::string longText(kMaxValueLength, 'L');
  AddCell(1, 1, 2, 1, Text('T', "JOHN Q PUBLIC").record);
  AddCell(1, 1, 4, 1, Text('S', "123456789").record);
  AddCell(1, 1, 5, 1, Text('t', "computed text").record);
  AddCell(1, 1, 6, 1, Text('T', longText.c_str()).record);
  AddCell(1, 1, 8, 1, Formula(3000.25, "1000.25+2000", "3000").record);
  AddCell(1, 1, 9, 1, Date(-5, "12/27/79").record);
  AddCell(1, 1, 12, 1, Carry("4,2,31,1").record);
  AddCell(1, 1, 13, 1, Number(-7.5, "-7.50").record);
  for (int item = 20; item < 60; ++item) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%0*d", item * 37, item % 7, 0);
    AddCell(1, 1, item, 1, Number(item * 37, text).record);
  }
  for (int line = 1; line <= 12; ++line) {
    Value a = Number(line * 1.5, "1.5"), b = Text('T', std::string(static_cast<size_t>(line * 9), 'd').c_str());
    Value c = Date(static_cast<int16_t>(line), "01/01/80");
    AddLine(3, 1, 40, line, {&a.record, line % 3 == 0 ? nullptr : &b.record, &c.record, nullptr});
  }
  Value total = Number(18, "18");
  AddLine(3, 1, 40, 100, {&total.record});
  if (fileEndsOnBlock) {
    // Text cells that bring the file to a whole number of blocks with the last line.
    size_t lastLine = 8;
    for (const CellValue* column : tail) lastLine += column == nullptr ? 1 : column->length + 3u;
    size_t gap = (512 - (Image().size() + lastLine) % 512) % 512;
    if (gap > 0 && gap < 10) gap += 512;  // a cell takes 10 to 119 bytes
    int item = 1;
    while (gap > 0) {
      const size_t record = gap <= 119 ? gap : gap - 119 >= 10 ? 119 : gap - 10;
      AddCell(5, 1, item++, 1, Text('T', std::string(record - 9, 'p').c_str()).record);
      gap -= record;
    }
  }
  AddLine(6, 1, 50, 1, tail);
}

TEST_F(ClientFileTest, ARoundTripGivesTheSameEntriesThroughBlockBoundaries) {
  ClientBufferBlocks = 1;  // blocks of 512 bytes
  Value shortValue = Text('T', "z");
  Value number = Number(2, "2");
  const struct {
    std::vector<const CellValue*> tail;
    bool onBlock;
  } kCases[] = {
      {{&number.record, nullptr, nullptr}, false},
      {{&number.record, nullptr, &shortValue.record}, false},
      {{&number.record, &shortValue.record, nullptr}, true},
      {{nullptr, nullptr, &shortValue.record}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.onBlock ? "file of whole blocks" : "file ending inside a block");
    ResetEntryListState();
    BuildLargeReturn(c.tail, c.onBlock);
    const Bytes written = Image();
    ASSERT_GT(written.size(), 4 * 512u);
    EXPECT_EQ(written.size() % 512 == 0, c.onBlock);
    ASSERT_EQ(WriteClientData("ROUND.TAX"), 0);
    EXPECT_EQ(FileBytes("work/ROUND.TAX"), written);
    ResetEntryListState();
    ASSERT_EQ(ReadClientData("ROUND.TAX"), 0);
    EXPECT_EQ(Image(), written);
    // The list is linked both ways and its tail is the last entry.
    size_t back = 0;
    for (const EntryNode* node = EntryList.tail; node != nullptr; node = node->prev) ++back;
    EXPECT_EQ(back, FileEntryCount());
    EXPECT_EQ(EntryList.tail->form, 6);
  }
}

TEST_F(ClientFileTest, TheRecordsStraddleTheBlocksOfTheFile) {
  // The round trip above relies on records that cross a 512-byte boundary, columns among them.
  ClientBufferBlocks = 1;
  Value number = Number(2, "2");
  BuildLargeReturn({&number.record}, false);
  bool cellCrosses = false, columnCrosses = false;
  size_t at = 0;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) {
    if (!IsDetailLine(*node)) {
      const size_t size = node->value.length + 9u;
      cellCrosses |= at / 512 != (at + size - 1) / 512;
      at += size;
      continue;
    }
    at += 8;
    for (int c = 0; c < DetailColumnCount(*node); ++c) {
      const CellValue* column = DetailColumn(*node, c);
      const size_t size = column == nullptr ? 1 : column->length + 3u;
      columnCrosses |= at / 512 != (at + size - 1) / 512;
      at += size;
    }
  }
  EXPECT_TRUE(cellCrosses);
  EXPECT_TRUE(columnCrosses);
}

TEST_F(ClientFileTest, EmptyValuesAreSavedSoThatTheFileReadsBack) {
  // A cell emptied in place (length 0) is left out; a column of length 0 is saved empty.
  AddCell(1, 1, 3, 1, Text('T', "kept").record);
  AddCell(1, 1, 4, 1, Text('T', "").record);
  Value emptyText = Text('T', ""), two = Number(2, "2");
  AddLine(1, 1, 7, 1, {&emptyText.record, &two.record});
  ASSERT_EQ(WriteClientData("EMPTY.TAX"), 0);
  const Bytes expected = {1, 1, 3, 0, 1, 0, 4, 'T', 'k', 'e', 'p', 't', 0,
                          1, 1, 7, 0, 1, 0, 2, 5,
                          0,
                          10, 'n', 0, 0, 0, 0, 0, 0, 0, 0x40, 0, '2', 0};
  EXPECT_EQ(FileBytes("work/EMPTY.TAX"), expected);
  ResetEntryListState();
  EXPECT_EQ(ReadClientData("EMPTY.TAX"), 0);
  EXPECT_EQ(FileEntryCount(), 2u);
}

TEST_F(ClientFileTest, ReadsOrRefusesFilesByTheirRecords) {
  const uint32_t freeBefore = FarFreeBytes();
  for (const FileCase& c : kFileCases) {
    SCOPED_TRACE(c.what);
    ResetEntryListState();
    EXPECT_EQ(FarFreeBytes(), freeBefore) << "nothing kept from the last file";
    AddCell(1, 1, 99, 1, Text('T', "from before").record);
    WriteBytes("work/CASE.TAX", c.bytes);
    const int16_t result = ReadClientData("CASE.TAX");
    EXPECT_EQ(result, c.result);
    if (result == 0) {
      EXPECT_EQ(Image(), c.bytes);
    }
  }
}

TEST_F(ClientFileTest, AReadErrorIsReportedAndErasesTheReturn) {
  // Reading this process's memory from address 0 fails with an input/output error.
  int probe = -1;
  ASSERT_EQ(DosOpenNoSearch("C:\\proc\\self\\mem", kDosRead, probe), 0);
  char byte;
  uint16_t got = 0;
  const int failure = DosRead(probe, &byte, 1, got);
  DosClose(probe);
  if (failure == 0) GTEST_SKIP() << "this host reads its own memory file";

  AddCell(1, 1, 99, 1, Text('T', "from before").record);
  EXPECT_THROW(ReadClientData("C:\\proc\\self\\mem"), HeadlessKeysExhausted);
  EXPECT_EQ(ScreenText(0, 1, 45), "0 Unexpected disk error :    C:\\proc\\self\\mem");
  ResetProgramState();
  AddCell(1, 1, 99, 1, Text('T', "from before").record);
  const uint32_t freeBefore = FarFreeBytes();
  PushKey(' ', Scan::Space);
  EXPECT_EQ(ReadClientData("C:\\proc\\self\\mem"), 2);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_GT(FarFreeBytes(), freeBefore) << "the buffer and the entry given back";
}

// Below the interactive layer reading and saving show nothing: the progress hears of
// each step and the failure comes back as a notice.
struct HeardProgress : ClientFileProgress {
  void Reading(const char* fileName) override { heard += std::string("reading ") + fileName + ";"; }
  void Saving(const char* fileName) override { heard += std::string("saving ") + fileName + ";"; }
  std::string heard;
};

TEST_F(ClientFileTest, ReadingAndSavingReturnWhatTheyFoundAndShowNothing) {
  const std::string screen = ScreenRow(0) + ScreenRow(1);
  WriteBytes("work/HAND.TAX", kFixture);
  WriteBytes("work/CUT.TAX", Bytes(kFixture.begin(), kFixture.begin() + 10));
  struct ReadCase {
    const char* file;
    int16_t status;
    int code;  // -1: no notice
    const char* heard;
  };
  const ReadCase reads[] = {
      {"HAND.TAX", 0, -1, "reading HAND.TAX;"},
      {"CUT.TAX", 1, -1, "reading CUT.TAX;"},
      {"NONE.TAX", 2, 39, ""},
  };
  for (const ReadCase& c : reads) {
    SCOPED_TRACE(c.file);
    AddCell(1, 1, 99, 1, Text('T', "from before").record);
    HeardProgress progress;
    const ClientReadResult result = ReadClientFile(c.file, &progress);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(static_cast<bool>(result.notice), c.code >= 0);
    if (c.code >= 0) {
      EXPECT_EQ(result.notice.code, c.code);
      EXPECT_EQ(result.notice.extra, c.file);
    }
    EXPECT_FALSE(result.eraseAfter);
    EXPECT_EQ(progress.heard, c.heard);
    EXPECT_EQ(FileEntryCount(), c.status == 0 ? 4u : 0u) << "the return from before is replaced";
    EXPECT_EQ(ScreenRow(0) + ScreenRow(1), screen);
  }

  // A read that fails on the way leaves what it read, to be erased after the notice.
  WriteBytes("work/LINE.TAX", Join({kLineHeader, kColumn, kColumn}));
  ResetEntryListState();
  SetFarHeapBudget(FarHeapBudget() - FarFreeBytes() + 8 * 512 + 200 + 16 + 4 * 2);
  const ClientReadResult cut = ReadClientFile("LINE.TAX");
  EXPECT_EQ(cut.status, 2);
  EXPECT_EQ(cut.notice.code, 51);
  EXPECT_EQ(cut.notice.extra, "small buff node");
  EXPECT_TRUE(cut.eraseAfter);
  EXPECT_EQ(FileEntryCount(), 1u);
  FreeAllEntries();
  SetFarHeapBudget(kDefaultFarHeapBudget);
  BuildFixtureReturn();

  HeardProgress progress;
  EXPECT_FALSE(WriteClientFile("SAVED.TAX", &progress));
  EXPECT_EQ(progress.heard, "saving SAVED.TAX;");
  const Notice refused = WriteClientFile("NOSUCH\\X.TAX", &progress);
  EXPECT_EQ(refused.code, 39);
  EXPECT_EQ(refused.extra, "NOSUCH\\X.TAX");
  EXPECT_EQ(progress.heard, "saving SAVED.TAX;") << "nothing was made to save into";
  EXPECT_EQ(ScreenRow(0) + ScreenRow(1), screen);
}

// ---------------------------------------------------------------------------
// Save

TEST_F(ClientFileTest, SavingAnEmptyReturnCreatesNoFile) {
  EXPECT_EQ(WriteClientData("NOTHING.TAX"), 0);
  EXPECT_FALSE(tmp_.exists("work/NOTHING.TAX"));
  EXPECT_FALSE(tmp_.exists("work/NOTHING.$$$"));
  EXPECT_EQ(Headless().bells(), 0) << "no message";
}

TEST_F(ClientFileTest, AFailedSaveKeepsThePreviousFile) {
  BuildFixtureReturn();
  ASSERT_EQ(WriteClientData("KEEP.TAX"), 0);
  const Bytes before = FileBytes("work/KEEP.TAX");
  ASSERT_EQ(before, kFixture);

  // A larger return on a disk that takes only part of it.
  ClientBufferBlocks = 1;
  Value n = Number(2, "2");
  BuildLargeReturn({&n.record}, false);
  SetDosDiskSpaceLimit(700);
  PushKey(' ', Scan::Space);
  EXPECT_NE(WriteClientData("KEEP.TAX"), 0);
  EXPECT_EQ(Headless().PendingKeys(), 0) << "the message waited for its key";
  EXPECT_EQ(ScreenText(0, 1, 27), "Disk write error.  KEEP.TAX");
  EXPECT_EQ(FileBytes("work/KEEP.TAX"), before);
  EXPECT_FALSE(tmp_.exists("work/KEEP.$$$"));

  // With room again the same save replaces it.
  SetDosDiskSpaceLimit(-1);
  ASSERT_EQ(WriteClientData("KEEP.TAX"), 0);
  EXPECT_EQ(FileBytes("work/KEEP.TAX"), Image());
}

TEST_F(ClientFileTest, ASaveThatCannotCreateItsFileWritesNothing) {
  BuildFixtureReturn();
  PushKey(' ', Scan::Space);
  EXPECT_NE(WriteClientData("NOSUCH\\X.TAX"), 0);
  EXPECT_EQ(ScreenText(0, 1, 38), "Invalid or missing file   NOSUCH\\X.TAX");
}

TEST_F(ClientFileTest, OnlyFilesThatLoadCountAsClientTaxFiles) {
  for (const FileCase& c : kFileCases) {
    WriteBytes("work/CASE.TAX", c.bytes);
    EXPECT_EQ(IsClientTaxFile("CASE.TAX"), c.result == 0) << c.what;
  }
  WriteBytes("work/FIXTURE.TAX", kFixture);
  EXPECT_TRUE(IsClientTaxFile("FIXTURE.TAX"));
  for (const char* data : {"c1040dat", "PARVEL.HLP"}) {
    const Bytes bytes = HostFileBytes(std::string(PARVEL_BUILD_DIR) + "/" + data);
    ASSERT_FALSE(bytes.empty()) << data;
    WriteBytes(std::string("work/") + data, bytes);
    EXPECT_FALSE(IsClientTaxFile(data)) << data;
  }
  EXPECT_FALSE(IsClientTaxFile("NOSUCH.TAX"));
}

// ---------------------------------------------------------------------------
// Unsaved changes and the rescue file

class RescueTest : public ClientFileTest {
 protected:
  void SetUp() override {
    ClientFileTest::SetUp();
    std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s", tmp_.dos("data").c_str());
  }
  // Row 2 while Quit > Yes is current.
  std::string QuitYesHelp() {
    PushText("q");
    PushScan(Scan::End);
    EXPECT_THROW(MenuLoop(), HeadlessKeysExhausted);
    return ScreenRow(2);
  }
};

TEST_F(RescueTest, QuitYesTellsWhenChangesAreUnsaved) {
  const std::string plain = menutest::Padded("Quit this tax session - Have you saved your tax file?");
  const std::string unsaved = menutest::Padded("Quit - changes since the last save are lost");
  EXPECT_EQ(QuitYesHelp(), plain) << "an empty return at the start";
  BuildFixtureReturn();
  EXPECT_TRUE(ReturnChangedSinceSave());
  EXPECT_EQ(QuitYesHelp(), unsaved);
  ASSERT_EQ(WriteClientData("A.TAX"), 0);
  EXPECT_EQ(QuitYesHelp(), plain);
  AddCell(1, 1, 30, 1, Text('T', "more").record);
  EXPECT_EQ(QuitYesHelp(), unsaved);
  PushText("A.TAX");
  PushKey(kEnterKey, Scan::Enter);
  RetrieveClientFile();
  EXPECT_EQ(QuitYesHelp(), plain) << "the retrieved return";
}

TEST_F(RescueTest, QuitWritesUnsavedWorkToTheRescueFileInTheStartDirectory) {
  WriteBytes("data/RESCUE.TAX", Cell(1, 1, 5, 1, "an older rescue"));
  BuildFixtureReturn();
  const Bytes before = Image();
  PushText("qy");
  MenuLoop();
  EXPECT_EQ(SessionDone, 1);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
  EXPECT_FALSE(tmp_.exists("work/RESCUE.TAX"));
  ASSERT_EQ(FileBytes("data/RESCUE.TAX"), before);

  // It retrieves to the same return, and the status screen names it.
  PushText(tmp_.dos("data") + "\\RESCUE.TAX");
  PushKey(kEnterKey, Scan::Enter);
  RetrieveClientFile();
  EXPECT_EQ(Image(), before);
  PushKey(' ', Scan::Space);
  StatusScreen();
  EXPECT_EQ(ScreenRow(21), menutest::Padded("Rescue file of unsaved work : " + tmp_.dos("data") + "\\RESCUE.TAX"));
}

TEST_F(RescueTest, NothingIsRescuedWithoutUnsavedChanges) {
  BuildFixtureReturn();
  ASSERT_EQ(WriteClientData("A.TAX"), 0);
  EXPECT_EQ(WriteRescueFile(), 0);
  EraseAllEntries();
  EXPECT_EQ(WriteRescueFile(), 0) << "an empty return";
  EXPECT_FALSE(tmp_.exists("data/RESCUE.TAX"));
  PushKey(' ', Scan::Space);
  StatusScreen();
  EXPECT_EQ(ScreenRow(21).find("Rescue"), std::string::npos);
}

TEST_F(RescueTest, ARescueFileThatCannotBeWrittenIsReportedAndQuitGoesOn) {
  BuildFixtureReturn();
  std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s", tmp_.dos("gone").c_str());
  PushText("qy");
  PushKey(' ', Scan::Space);
  MenuLoop();
  EXPECT_STREQ(CurrentMessage, "Disk write error.");
  EXPECT_EQ(Headless().bells(), 1);
  EXPECT_EQ(SessionDone, 1);
}

// ---------------------------------------------------------------------------
// Memory

TEST_F(ClientFileTest, NoMemoryForTheBufferOrAnEntryIsReported) {
  BuildFixtureReturn();
  ASSERT_EQ(WriteClientData("MEM.TAX"), 0);
  WriteBytes("work/LINE.TAX", Join({kLineHeader, kColumn, kColumn}));
  ResetEntryListState();
  const uint32_t inUse = FarHeapBudget() - FarFreeBytes();
  const uint32_t buffer = 8 * 512 + 200;
  const struct {
    const char* file;
    uint32_t budget;
    const char* shown;
  } kCases[] = {
      {"MEM.TAX", buffer - 1, "Insufficient memory for this operation.  MEM.TAX"},
      {"MEM.TAX", buffer, "Insufficient memory for this operation.  small buff"},
      {"LINE.TAX", buffer, "Insufficient memory for this operation.  small buff stub"},
      {"LINE.TAX", buffer + 16 + 4 * 2, "Insufficient memory for this operation.  small buff node"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    SetFarHeapBudget(inUse + c.budget);
    // The message as it waits for its key; then the whole run.
    EXPECT_THROW(ReadClientData(c.file), HeadlessKeysExhausted);
    EXPECT_EQ(ScreenText(0, 1, static_cast<int>(std::strlen(c.shown)) + 1), std::string(c.shown) + " ");
    ResetClientFileState();
    ResetEntryListState();
    DosCloseAll();
    PushKey(' ', Scan::Space);
    EXPECT_EQ(ReadClientData(c.file), 2);
    EXPECT_EQ(EntryList.head, nullptr);
    EXPECT_EQ(FarFreeBytes(), c.budget) << "everything given back";
  }
  SetFarHeapBudget(kDefaultFarHeapBudget);
  BuildFixtureReturn();
  SetFarHeapBudget(FarHeapBudget() - FarFreeBytes() + buffer - 1);
  PushKey(' ', Scan::Space);
  EXPECT_NE(WriteClientData("MEM2.TAX"), 0);
  EXPECT_EQ(ScreenText(0, 1, 54), "Insufficient memory for this operation.   save buffer ");
  EXPECT_FALSE(tmp_.exists("work/MEM2.TAX"));
  SetFarHeapBudget(kDefaultFarHeapBudget);
}

// ---------------------------------------------------------------------------
// Names

TEST(IsDosFileName, AcceptsEightThreeNamesOnly) {
  const struct {
    const char* text;
    bool valid;
  } kCases[] = {
      {"CLIENT", true},
      {"ABCDEFGH.TAX", true},  // twelve characters
      {"a-b_c", true},
      {"smith.t", true},
      {"X", true},
      {"ABCDEFGH", true},
      {"1988.TAX", true},
      {"ABC.", true},
      {"ABCDEFGHI", false},  // nine without a dot
      {".TAX", false},
      {"A.B.C", false},
      {"NAME.TAXX", false},
      {"ABCDEFGHI.TX", false},
      {"", false},
      {"MY FILE", false},
      {"A*.TAX", false},
      {"DIR\\FILE", false},
      {"C:FILE", false},
      {"NA$E", false},
      {"\x82T\xE9", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsDosFileName(c.text), c.valid) << '"' << c.text << '"';
}

// ---------------------------------------------------------------------------
// What stands where Save writes

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Save writes its work file new, never through what stands at its name or the file's:
// a link or a device is refused and left as it was, a stale regular work file goes.
TEST_F(ClientFileTest, SaveWritesNothingThroughALinkOrOverWhatIsNoRegularFile) {
  const std::string outside = tmp_.hostPath("data/OUTSIDE");
  const Bytes outsideBytes = {'k', 'e', 'e', 'p'};
  struct Case {
    const char* what;
    std::function<void()> plant;  // in work/, before A.TAX is saved
    int result;
  };
  const std::string work = tmp_.hostPath("work/");
  const Case cases[] = {
      {"a link as the work file", [&] { ASSERT_EQ(symlink(outside.c_str(), (work + "A.$$$").c_str()), 0); }, 1},
      {"a link to nowhere as the work file", [&] { ASSERT_EQ(symlink((outside + "-none").c_str(), (work + "A.$$$").c_str()), 0); }, 1},
      {"a link as the client file", [&] { ASSERT_EQ(symlink(outside.c_str(), (work + "A.TAX").c_str()), 0); }, 1},
      {"a FIFO as the client file", [&] { ASSERT_EQ(mkfifo((work + "A.TAX").c_str(), 0600), 0); }, 1},
      {"a FIFO as the work file", [&] { ASSERT_EQ(mkfifo((work + "A.$$$").c_str(), 0600), 0); }, 1},
      {"a stale regular work file", [&] { WriteBytes("work/A.$$$", {'o', 'l', 'd'}); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEntryListState();
    for (const char* name : {"A.TAX", "A.$$$"}) std::remove((work + name).c_str());
    WriteBytes("data/OUTSIDE", outsideBytes);
    c.plant();
    const mode_t taxBefore = ModeOf(work + "A.TAX"), workBefore = ModeOf(work + "A.$$$");
    BuildFixtureReturn();
    PushKey(kEnterKey, Scan::Enter);
    EXPECT_EQ(WriteClientData("A.TAX"), c.result);
    EXPECT_EQ(FileBytes("data/OUTSIDE"), outsideBytes) << "nothing written through a link";
    if (c.result == 0) {
      EXPECT_EQ(FileBytes("work/A.TAX"), kFixture);
      EXPECT_EQ(ModeOf(work + "A.$$$"), 0u) << "the work file took the file's place";
    } else {
      EXPECT_EQ(ScreenText(0, 1, 31), "Invalid or missing file   A.TAX");
      EXPECT_EQ(ModeOf(work + "A.TAX"), taxBefore) << "the client file is left as it was";
      EXPECT_EQ(ModeOf(work + "A.$$$"), workBefore) << "what stood at the work file's name is left";
    }
  }
  for (const char* name : {"A.TAX", "A.$$$"}) std::remove((work + name).c_str());
}

TEST_F(ClientFileTest, ASavedFileKeepsItsModeAndANewOneIsTheOwnersAlone) {
  const std::string path = tmp_.hostPath("work/A.TAX");
  const mode_t oldUmask = umask(022);
  BuildFixtureReturn();
  ASSERT_EQ(WriteClientData("A.TAX"), 0);
  EXPECT_EQ(ModeOf(path) & 07777, 0600u);
  for (mode_t mode : {0600, 0640, 0664, 0400}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    ASSERT_EQ(WriteClientData("A.TAX"), 0);
    EXPECT_EQ(ModeOf(path) & 07777, mode) << "the umask takes nothing away either";
  }
  umask(oldUmask);
}

TEST_F(ClientFileTest, AFifoOrADeviceIsRefusedAsAClientFileWithoutWaiting) {
  ASSERT_EQ(mkfifo(tmp_.hostPath("work/PIPE.TAX").c_str(), 0600), 0);
  for (const char* name : {"PIPE.TAX", "C:\\dev\\tty", "C:\\dev\\zero"}) {
    SCOPED_TRACE(name);
    AddCell(1, 1, 99, 1, Text('T', "from before").record);
    PushKey(kEnterKey, Scan::Enter);
    EXPECT_EQ(ReadClientData(name), 2);
    EXPECT_EQ(ScreenText(0, 1, 26), "Invalid or missing file   ");
    EXPECT_EQ(EntryList.head, nullptr);
    EXPECT_FALSE(IsClientTaxFile(name));
  }
}

// Typing that uses up the far heap leaves the room of Save's transfer buffer.
TEST_F(ClientFileTest, TheTransferBufferIsKeptInReserveForSave) {
  SetFarHeapReserve(ClientTransferBufferBytes());
  SetFarHeapBudget(FarHeapBudget() - FarFreeBytes() + ClientTransferBufferBytes() + 2000);
  int stored = 0;
  for (int16_t item = 1; item < 999; ++item) {
    CurrentPosition = {1, 1, item, 1};
    CurrentNode = FindForward(EntryList.head);
    if (CurrentNode == nullptr) CurrentNode = EntryList.head;
    PushKey(kEnterKey, Scan::Enter);  // for the message when the heap is spent
    if (ReportStored(StoreCellValue(Text('T', "a value of some length").record)) != 0) break;
    ++stored;
  }
  EXPECT_GT(stored, 10);
  EXPECT_LT(stored, 998) << "the far heap ran out";
  EXPECT_EQ(ScreenText(0, 1, 39), "Insufficient memory for this operation.");
  EXPECT_EQ(WriteClientData("FULL.TAX"), 0);
  const Bytes saved = Image();
  EraseAllEntries();
  EXPECT_EQ(ReadClientData("FULL.TAX"), 0);
  EXPECT_EQ(Image(), saved);
  SetFarHeapBudget(kDefaultFarHeapBudget);
  SetFarHeapReserve(0);
}

}  // namespace

// Found by fuzzing: a file that holds a key twice. The Schedule D totals remake or
// remove lines as they go; the second line of the same key must not be walked into
// after it has gone (the reproducer: two empty lines 1 of Schedule D's first schedule).
TEST(ClientFileComputed, AKeyHeldTwiceIsComputedWithoutWalkingIntoARemovedLine) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  DosTempDir dir;
  ASSERT_TRUE(dir.ok());
  const Bytes cases[] = {
      {5, 1, 200, 0, 1, 0, 0, 5, 5, 1, 200, 0, 1, 0, 0, 5},
      {5, 1, 200, 0, 1, 0, 1, 5, 0, 5, 1, 200, 0, 1, 0, 1, 5, 0, 5, 1, 200, 0, 2, 0, 1, 5, 0},
  };
  for (const Bytes& file : cases) {
    std::ofstream(dir.hostPath("TWICE.TAX"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    const uint32_t before = FarFreeBytes();
    ASSERT_EQ(ReadClientData(dir.dos("TWICE.TAX").c_str()), 0);
    CurrentPosition = {1, 1, 1, 1};
    CurrentNode = FormAnchor = FindForward(EntryList.head);
    Compute(1);
    EraseAllEntries();
    EXPECT_EQ(FarFreeBytes(), before);
  }
}

// Found by fuzzing: a number column whose double is no number (NaN) made the Form 1040
// computation convert NaN to a 16-bit count. Such a double reads as 0.
TEST(ClientFileComputed, ADoubleThatIsNoNumberReadsAsZero) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  DosTempDir dir;
  ASSERT_TRUE(dir.ok());
  // The reproducer: a name, item 122, and the wages schedule with a NaN in its wages column.
  const Bytes file = {
      0x01, 0x01, 0x06, 0x00, 0x01, 0x00, 0x0C, 0x74, 0x4A, 0x6F, 0x68, 0x6E, 0x20, 0x51, 0x20, 0x53,
      0x6D, 0x69, 0x74, 0x68, 0x00, 0x01, 0x01, 0x7A, 0x00, 0x01, 0x00, 0x0D, 0x6E, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x88, 0x93, 0x40, 0x00, 0x31, 0x32, 0x35, 0x30, 0x00, 0x01, 0x01, 0x2D, 0x01, 0x01,
      0x00, 0x05, 0x05, 0x04, 0x74, 0x41, 0x63, 0x6D, 0x65, 0x00, 0x00, 0x0E, 0x6E, 0x00, 0x00, 0x00,
      0x00, 0x00, 0xF9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00};
  std::ofstream(dir.hostPath("NAN.TAX"), std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  ASSERT_EQ(ReadClientData(dir.dos("NAN.TAX").c_str()), 0);
  CurrentPosition = {1, 1, 301, 1};
  EntryNode* line = FindForward(EntryList.head);
  ASSERT_TRUE(IsCurrentKey(line) && IsDetailLine(*line));
  ASSERT_NE(DetailColumn(*line, 2), nullptr);
  EXPECT_EQ(CellNumber(*DetailColumn(*line, 2)), 0.0);
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FormAnchor = FindForward(EntryList.head);
  Compute(1);  // under UndefinedBehaviorSanitizer, no conversion of NaN
  CurrentPosition = {1, 1, 81, 1};
  const EntryNode* wages = FindForward(EntryList.head);
  EXPECT_FALSE(IsCurrentKey(wages) && CellNumber(wages->value) != 0.0) << "the wages total nothing";
  EraseAllEntries();
}

// Found by fuzzing: a file may hold a detail line where the computation keeps a plain
// cell (the check boxes of Form 1040 lines 37 and 39, the credit mark); deleting it
// there must free its columns too.
TEST(ClientFileComputed, ALineWhereTheComputationKeepsACellGoesWithItsColumns) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  DosTempDir dir;
  ASSERT_TRUE(dir.ok());
  Bytes file;
  for (int item : {137, 138, 139, 208}) {
    const Bytes line = {1, 1, static_cast<uint8_t>(item & 0xFF), static_cast<uint8_t>(item >> 8), 1, 0, 1, 5,
                        1, 'T', 'X', 0};
    file.insert(file.end(), line.begin(), line.end());
  }
  std::ofstream(dir.hostPath("LINES.TAX"), std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  const uint32_t before = FarFreeBytes();
  ASSERT_EQ(ReadClientData(dir.dos("LINES.TAX").c_str()), 0);
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FormAnchor = FindForward(EntryList.head);
  Compute(1);
  EraseAllEntries();
  EXPECT_EQ(FarFreeBytes(), before) << "every block read is freed again";
}

TEST(ClientFileFullReturn, EveryFormFilledAndComputedReadsBackIdentical) {
  ASSERT_TRUE(LoadBuiltDescriptions());
  FillEveryForm();
  CurrentPosition = {1, 1, 1, 1};
  CurrentNode = FormAnchor = FindForward(EntryList.head);
  Compute(1);
  const std::string before = ListImage();
  char dir[] = "/tmp/parvel-full-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/full.tax";
  ASSERT_EQ(WriteClientData(path.c_str()), 0);
  EraseAllEntries();
  ASSERT_EQ(ListImage(), "");
  EXPECT_EQ(ReadClientData(path.c_str()), 0);
  EXPECT_EQ(ListImage(), before);
  std::remove(path.c_str());
  rmdir(dir);
}
