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
#include "startup/messages.h"
#include "startup/state.h"
#include "support/dos_temp.h"
#include "support/filled_return.h"
#include "worksheet/compute_command.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kEnterKey = 13, kEscKey = 27;

// ---------------------------------------------------------------------------
// Building returns

// A cell node at a key holding a copy of the record.
void AddCell(int form, int mult, int item, int sub, const CellValue& value) {
  EntryNode* node = NewCellNode(value.length);
  ASSERT_NE(node, nullptr);
  node->form = static_cast<int8_t>(form);
  node->mult = static_cast<int8_t>(mult);
  node->item = static_cast<int16_t>(item);
  node->sub = static_cast<int16_t>(sub);
  CopyCellValue(&node->value, value);
  AppendEntryNode(node);
}

// A detail line; a null column is empty.
void AddLine(int form, int mult, int item, int line, std::vector<const CellValue*> columns) {
  EntryNode* node = NewDetailLineNode(static_cast<int>(columns.size()));
  ASSERT_NE(node, nullptr);
  node->form = static_cast<int8_t>(form);
  node->mult = static_cast<int8_t>(mult);
  node->item = static_cast<int16_t>(item);
  node->sub = static_cast<int16_t>(line);
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == nullptr) continue;
    CellValue* block = NewColumnBlock(columns[c]->length);
    ASSERT_NE(block, nullptr);
    CopyCellValue(block, *columns[c]);
    SetDetailColumn(node, static_cast<int>(c), block);
  }
  AppendEntryNode(node);
}

struct Value {
  CellValue record;
  Value() = default;
  Value(const Value& other) { CopyCellValue(&record, other.record); }
};

Value Number(double number, const char* text) {
  Value v;
  MakeNumberValue(&v.record, number, text);
  return v;
}
Value Text(uint8_t kind, const char* text) {
  Value v;
  MakeTextValue(&v.record, kind, text);
  return v;
}
Value Formula(double number, const char* formula, const char* shown) {
  Value v;
  MakeFormulaValue(&v.record, number, formula, shown);
  return v;
}
Value Date(int16_t day, const char* text) {
  Value v;
  MakeDateValue(&v.record, day, text);
  return v;
}
// A carry code: the 26-byte destination (any bytes, zeros among them), the text, zero.
Value Carry(const char* text) {
  Value v;
  const int length = static_cast<int>(std::strlen(text));
  v.record.length = static_cast<uint8_t>(kCarryDestinationBytes + length + 1);
  v.record.kind = 'a';
  for (int i = 0; i < kCarryDestinationBytes; ++i) v.record.payload[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : 0xF0 + i);
  std::memcpy(v.record.payload + kCarryDestinationBytes, text, static_cast<size_t>(length) + 1);
  v.record.payload[v.record.length] = 0;
  return v;
}

// The entry list as the file must hold it, built here record by record.
Bytes Image() {
  Bytes out;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) {
    const uint8_t* key = EntryRecordBytes(node);
    if (IsDetailLine(*node)) {
      out.insert(out.end(), key, key + 8);
      for (int c = 0; c < DetailColumnCount(*node); ++c) {
        const CellValue* column = DetailColumn(*node, c);
        if (column == nullptr) {
          out.push_back(0);
        } else {
          const auto* bytes = reinterpret_cast<const uint8_t*>(column);
          out.insert(out.end(), bytes, bytes + column->length + 3);
        }
      }
    } else {
      out.insert(out.end(), key, key + node->value.length + 9);
    }
  }
  return out;
}

size_t EntryCount() {
  size_t n = 0;
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) ++n;
  return n;
}

class ClientFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok() && tmp_.mkdir("work") && tmp_.mkdir("data"));
    ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
    MenuLeave = 0;
    DetailCloseRequest = 0;
  }
  Bytes FileBytes(const std::string& below) const {
    std::ifstream in(tmp_.hostPath(below), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteBytes(const std::string& below, const Bytes& bytes) const {
    std::ofstream out(tmp_.hostPath(below), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Cwd() const {
    char path[128];
    DosCurrentPath(path, sizeof path);
    return path;
  }
  DosTempDir tmp_;
};

// ---------------------------------------------------------------------------
// The format

// By hand: Form 1040 item 3 "SMITH" (text), item 10 the number 1234, a line 2 of
// the detail schedule at item 7 with three columns (500, empty, "x"), and on
// Schedule C copy 2 item 5 a date of day 1000.
const Bytes kFixture = {
    1, 1, 3, 0, 1, 0, 5, 'T', 'S', 'M', 'I', 'T', 'H', 0,
    1, 1, 7, 0, 2, 0, 3, 5,
    12, 'n', 0, 0, 0, 0, 0, 0x40, 0x7F, 0x40, 0, '5', '0', '0', 0,
    0,
    1, 'T', 'x', 0,
    1, 1, 10, 0, 1, 0, 13, 'n', 0, 0, 0, 0, 0, 0x48, 0x93, 0x40, 0, '1', '2', '3', '4', 0,
    4, 2, 5, 0, 1, 0, 10, 'v', 0xE8, 0x03, '0', '9', '/', '2', '7', '/', '8', '2', 0,
};

void BuildFixtureReturn() {
  AddCell(1, 1, 3, 1, Text('T', "SMITH").record);
  Value five = Number(500, "500"), x = Text('T', "x");
  AddLine(1, 1, 7, 2, {&five.record, nullptr, &x.record});
  AddCell(1, 1, 10, 1, Number(1234, "1234").record);
  AddCell(4, 2, 5, 1, Date(1000, "09/27/82").record);
}

TEST_F(ClientFileTest, WritesTheHandWrittenFixtureAndReadsItBack) {
  BuildFixtureReturn();
  ASSERT_EQ(WriteClientData("FIXTURE.TAX"), 0);
  EXPECT_EQ(FileBytes("work/FIXTURE.TAX"), kFixture);
  EXPECT_EQ(EntryCount(), 4u) << "saving leaves the return";

  ResetEntryListState();
  WriteBytes("work/HAND.TAX", kFixture);
  ASSERT_EQ(ReadClientData("HAND.TAX"), 0);
  EXPECT_EQ(Image(), kFixture);
  ASSERT_EQ(EntryCount(), 4u);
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
    EXPECT_EQ(back, EntryCount());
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
  EXPECT_EQ(EntryCount(), 2u);
}

// ---------------------------------------------------------------------------
// Refusals

Bytes Cell(int form, int mult, int item, int sub, const std::string& text) {
  Bytes out = {static_cast<uint8_t>(form), static_cast<uint8_t>(mult), static_cast<uint8_t>(item & 0xFF),
               static_cast<uint8_t>((item >> 8) & 0xFF), static_cast<uint8_t>(sub & 0xFF),
               static_cast<uint8_t>((sub >> 8) & 0xFF), static_cast<uint8_t>(text.size()), 'T'};
  for (char c : text) out.push_back(static_cast<uint8_t>(c));
  out.push_back(0);
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Cut(Bytes bytes, size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

const Bytes kGoodCell = Cell(1, 1, 10, 1, "abc");
const Bytes kLineHeader = {1, 1, 7, 0, 2, 0, 2, 5};
const Bytes kColumn = {3, 'T', 'x', 'y', 'z', 0};

struct FileCase {
  const char* what;
  Bytes bytes;
  int16_t result;
};

const FileCase kFileCases[] = {
    {"an empty file", {}, 0},
    {"a value of 110 bytes", Cell(1, 1, 10, 1, std::string(110, 'v')), 0},
    {"a detail totals line (sub 100)", Join({{1, 1, 7, 0, 100, 0, 1, 5}, kColumn}), 0},
    {"records out of key order", Join({Cell(2, 1, 5, 1, "b"), Cell(1, 1, 5, 1, "a")}), 0},
    {"a cell length of 0", Join({kGoodCell, WithByte(Cell(1, 1, 11, 1, "x"), 6, 0)}), 1},
    {"a cell length of 111", Join({kGoodCell, Cell(1, 1, 11, 1, std::string(111, 'v'))}), 1},
    {"a cell length above 127", WithByte(Cell(1, 1, 11, 1, std::string(120, 'v')), 6, 0x90), 1},
    {"a column length of 111", Join({kLineHeader, kColumn, WithByte(kColumn, 0, 111)}), 1},
    {"a column length above 127", Join({kLineHeader, WithByte(kColumn, 0, 0xC8), kColumn}), 1},
    {"form 41", Join({kGoodCell, Cell(41, 1, 5, 1, "x")}), 1},
    {"form 0", Cell(0, 1, 5, 1, "x"), 1},
    {"mult 0", Join({kGoodCell, Cell(1, 0, 5, 1, "x")}), 1},
    {"mult 100", Cell(1, 100, 5, 1, "x"), 1},
    {"item 1000", Join({kGoodCell, Cell(1, 1, 1000, 1, "x")}), 1},
    {"item 0", Cell(1, 1, 0, 1, "x"), 1},
    {"sub 101 on a detail line", Join({{1, 1, 7, 0, 101, 0, 1, 5}, kColumn}), 1},
    {"a plain cell with sub 2", Join({kGoodCell, Cell(1, 1, 11, 2, "x")}), 1},
    // Form 1040's wages schedule has 5 columns, stored under item 301; no schedule has more than 10.
    {"a line with its schedule's columns", Join({{1, 1, 0x2D, 1, 1, 0, 5, 5}, Bytes(5, 0)}), 0},
    {"a line with more columns than its schedule", Join({{1, 1, 0x2D, 1, 1, 0, 6, 5}, Bytes(6, 0)}), 1},
    {"a line of 11 columns outside any schedule", Join({{1, 1, 7, 0, 1, 0, 11, 5}, Bytes(11, 0)}), 1},
    {"a line of 34 columns", Join({{1, 1, 7, 0, 1, 0, 34, 5}, Bytes(34, 0)}), 1},
    {"a line of 255 columns", Join({{1, 1, 7, 0, 1, 0, 255, 5}, Bytes(255, 0)}), 1},
    // The fuzzer's first reproducer of it: columns stored past the node before any key check.
    {"a line of 59 columns, cut short", {0, 0, 0x61, 0, 0, 0, 0x3B, 5, 0xC9, 0x6D, 0x0A}, 1},
    // The file ends inside a record: refused, nothing read past its end.
    {"the file ends inside a cell", Cut(Join({kGoodCell, kGoodCell}), 1), 1},
    {"the file ends inside a cell's key", Cut(Join({kGoodCell, kGoodCell}), kGoodCell.size() - 3), 1},
    {"the file ends inside a line header", Join({kGoodCell, Cut(kLineHeader, 2)}), 1},
    {"the file ends before a line's columns", Join({kGoodCell, kLineHeader}), 1},
    {"the file ends after one of two columns", Join({kLineHeader, kColumn}), 1},
    {"the file ends inside a column", Cut(Join({kLineHeader, kColumn, kColumn}), 2), 1},
};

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

// Retrieve: the prompt, the answer and the messages.
class RetrieveTest : public ClientFileTest {
 protected:
  // Types an answer to the Retrieve prompt (replacing the default) and runs it,
  // with a key ready for a message.
  void Retrieve(const std::string& answer, bool messageKey) {
    PushText(answer);
    PushKey(kEnterKey, Scan::Enter);
    if (messageKey) PushKey(' ', Scan::Space);
    RetrieveClientFile();
    EXPECT_EQ(Headless().PendingKeys(), 0);
  }
};

TEST_F(RetrieveTest, ARefusedFileIsReportedAndLeavesAnEmptyReturn) {
  WriteBytes("work/BAD.TAX", Join({kGoodCell, Cell(41, 1, 5, 1, "x")}));
  // The message, as it waits for its key.
  PushText("BAD.TAX");
  PushKey(kEnterKey, Scan::Enter);
  EXPECT_THROW(RetrieveClientFile(), HeadlessKeysExhausted);
  EXPECT_EQ(ScreenText(0, 1, 37), "Not a valid tax data file :   BAD.TAX");

  ResetProgramState();
  ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
  AddCell(1, 1, 99, 1, Text('T', "from before").record);
  Retrieve("BAD.TAX", true);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(CurrentNode, nullptr);
  // The refused file becomes neither the client name nor the Save default.
  EXPECT_STREQ(ClientName, "client");
  EXPECT_STREQ(LastClientPath, "client");
  EXPECT_EQ(RedrawRequest, 1);
  EXPECT_EQ(MenuLeave, 1);
  EXPECT_EQ(DetailCloseRequest, 1);
}

TEST_F(RetrieveTest, AMissingFileIsReportedAndLeavesAnEmptyReturn) {
  AddCell(1, 1, 99, 1, Text('T', "from before").record);
  Retrieve("NOSUCH.TAX", true);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(ScreenText(0, 1, 36), "Invalid or missing file   NOSUCH.TAX");
  EXPECT_EQ(RedrawRequest, 1);
}

TEST_F(RetrieveTest, AClientFileIsNotLookedForInTheDataDirectory) {
  WriteBytes("data/ELSEWHR.TAX", kFixture);
  ASSERT_EQ(setenv("PARVEL_DATA_DIR", tmp_.hostPath("data").c_str(), 1), 0);
  Retrieve("ELSEWHR.TAX", true);
  unsetenv("PARVEL_DATA_DIR");
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(ScreenText(0, 1, 24), "Invalid or missing file ");
}

TEST_F(RetrieveTest, LoadsFromTheNamedDirectoryAndComesBack) {
  WriteBytes("data/SMITH.TAX", kFixture);
  const std::string answer = tmp_.dos("data") + "\\SMITH.TAX";
  Retrieve(answer, false);
  EXPECT_EQ(Image(), kFixture);
  EXPECT_STREQ(ClientName, "SMITH.TAX");
  EXPECT_STREQ(LastClientPath, answer.c_str());
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
  EXPECT_EQ(RedrawRequest, 1);
  EXPECT_EQ(MenuLeave, 1);
  EXPECT_EQ(ScreenText(0, 2, 31), "Enter name of file to retrieve.");
  EXPECT_EQ(ScreenAttr(0, 2), ColorSlots[41]);
  EXPECT_EQ(ScreenAttr(79, 2), ColorSlots[41]);
}

TEST_F(RetrieveTest, ABareNameIsRememberedWithTheCurrentDirectory) {
  WriteBytes("work/JONES", kFixture);
  Retrieve("jones", false);
  EXPECT_EQ(Image(), kFixture);
  EXPECT_STREQ(ClientName, "jones");
  EXPECT_EQ(std::string(LastClientPath), tmp_.dos("work") + "\\jones");
}

TEST_F(RetrieveTest, ADirectoryOpensTheWindowAndThePickIsLoaded) {
  WriteBytes("data/A.TAX", kFixture);
  PushText(tmp_.dos("data"));
  PushKey(kEnterKey, Scan::Enter);
  PushScan(Scan::Down);
  PushScan(Scan::Down);  // ".", "..", A.TAX
  PushKey(kEnterKey, Scan::Enter);
  RetrieveClientFile();
  EXPECT_EQ(Image(), kFixture);
  EXPECT_STREQ(ClientName, "A.TAX");
  EXPECT_EQ(std::string(LastClientPath), tmp_.dos("data") + "\\A.TAX");
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
}

TEST_F(RetrieveTest, EscAnInvalidNameAndAnUnresolvedPathEndWithoutLoading) {
  AddCell(1, 1, 99, 1, Text('T', "kept").record);
  // Esc: nothing changes, the menu stays.
  PushKey(kEscKey, Scan::Esc);
  RetrieveClientFile();
  EXPECT_STREQ(LastClientPath, "client");
  EXPECT_EQ(MenuLeave, 0);
  ASSERT_NE(EntryList.head, nullptr);

  // An invalid name is reported with the answer; the answer is the new default.
  Retrieve("TOOLONGNAME", true);
  EXPECT_EQ(ScreenText(0, 1, 41), "Invalid or missing filename.  TOOLONGNAME");
  EXPECT_STREQ(LastClientPath, "TOOLONGNAME");
  EXPECT_STREQ(ClientName, "client");
  EXPECT_EQ(MenuLeave, 0);
  ASSERT_NE(EntryList.head, nullptr);

  // A wildcard in the directory part: reported with the answer, which does not
  // become the default; back in the directory.
  Retrieve(tmp_.dos("d*") + "\\X.TAX", true);
  EXPECT_EQ(ScreenText(0, 1, 26), "Invalid or missing file   ");
  EXPECT_STREQ(LastClientPath, "TOOLONGNAME");
  EXPECT_EQ(MenuLeave, 0);
  ASSERT_NE(EntryList.head, nullptr);
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
}

// From the menu: Retrieve and Save close it once they have run, and leave it open
// when they end early.
TEST_F(RetrieveTest, TheMenuClosesAfterARetrieveAndStaysAfterEsc) {
  WriteBytes("work/MENU.TAX", kFixture);
  PushText("fr");
  PushKey(kEscKey, Scan::Esc);  // leaves the prompt: the File group is still current
  PushText("r");
  PushText("MENU.TAX");
  PushKey(kEnterKey, Scan::Enter);
  MenuLoop();
  EXPECT_EQ(Headless().PendingKeys(), 0);
  EXPECT_EQ(Image(), kFixture);
  EXPECT_EQ(RedrawRequest, 1);

  PushText("fs");
  PushText("SAVED.TAX");
  PushKey(kEnterKey, Scan::Enter);
  MenuLoop();
  EXPECT_EQ(Headless().PendingKeys(), 0);
  EXPECT_EQ(FileBytes("work/SAVED.TAX"), kFixture);
}

// ---------------------------------------------------------------------------
// Save

TEST_F(ClientFileTest, SavingAnEmptyReturnCreatesNoFile) {
  EXPECT_EQ(WriteClientData("NOTHING.TAX"), 0);
  EXPECT_FALSE(tmp_.exists("work/NOTHING.TAX"));
  EXPECT_FALSE(tmp_.exists("work/NOTHING.$$$"));
  EXPECT_EQ(Headless().bells(), 0) << "no message";
}

TEST_F(ClientFileTest, SaveWritesUnderTheAnswerAndComesBack) {
  BuildFixtureReturn();
  const std::string answer = tmp_.dos("data") + "\\NEW.TAX";
  PushText(answer);
  PushKey(kEnterKey, Scan::Enter);
  SaveClientFile();
  EXPECT_EQ(FileBytes("data/NEW.TAX"), kFixture);
  EXPECT_FALSE(tmp_.exists("data/NEW.$$$"));
  EXPECT_STREQ(ClientName, "NEW.TAX");
  // Nothing repaints the top line after a save: the new name is shown at once.
  EXPECT_EQ(ScreenText(0, 0, 12), "NEW.TAX     ");
  EXPECT_EQ(ScreenAttr(11, 0), ColorSlots[27]);
  EXPECT_STREQ(LastClientPath, answer.c_str());
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
  EXPECT_EQ(MenuLeave, 1);
  EXPECT_EQ(RedrawRequest, 0);
  EXPECT_EQ(ScreenText(0, 2, 28), "Enter name of file to save. ");
  EXPECT_EQ(ScreenText(0, 1, 22 + 7), "Saving client data to NEW.TAX");
  EXPECT_EQ(ScreenAttr(0, 1), ColorSlots[37]);
  EXPECT_EQ(EntryCount(), 4u);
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

// ---------------------------------------------------------------------------
// What Save may write over, and the answers it refuses

Bytes HostFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

class SaveTest : public ClientFileTest {
 protected:
  void SetUp() override {
    ClientFileTest::SetUp();
    description_ = HostFileBytes(std::string(PARVEL_BUILD_DIR) + "/c1040dat");
    ASSERT_FALSE(description_.empty());
  }
  // Types an answer to the Save prompt (none: Enter takes the default) and runs it
  // with the keys that follow.
  void Save(const std::string& answer, std::initializer_list<uint16_t> then = {}) {
    PushText(answer);
    PushKey(kEnterKey, Scan::Enter);
    for (uint16_t key : then) Headless().PushKey(key);
    SaveClientFile();
    EXPECT_EQ(Headless().PendingKeys(), 0);
  }
  void Retrieve(const std::string& answer) {
    PushText(answer);
    PushKey(kEnterKey, Scan::Enter);
    PushKey(' ', Scan::Space);
    RetrieveClientFile();
    EXPECT_EQ(Headless().PendingKeys(), 0);
  }
  static constexpr uint16_t kEnter = KeyWord(kEnterKey, Scan::Enter);
  static constexpr uint16_t kAck = KeyWord(' ', Scan::Space);
  Bytes description_;
};

TEST_F(SaveTest, ARefusedRetrieveDoesNotSendTheNextSaveToThatFile) {
  WriteBytes("work/c1040dat", description_);
  BuildFixtureReturn();
  Save("SMITH.TAX");
  ASSERT_EQ(FileBytes("work/SMITH.TAX"), kFixture);
  const std::string smith = LastClientPath;

  Retrieve("c1040dat");
  EXPECT_STREQ(CurrentMessage, "Not a valid tax data file : ");
  EXPECT_STREQ(ClientName, "SMITH.TAX");
  EXPECT_EQ(LastClientPath, smith);

  // New work, saved with the default answer: it goes to SMITH.TAX.
  AddCell(1, 1, 3, 1, Text('T', "JONES").record);
  PushKey(kEnterKey, Scan::Enter);
  SaveClientFile();
  EXPECT_EQ(FileBytes("work/c1040dat"), description_);
  EXPECT_EQ(FileBytes("work/SMITH.TAX"), Image());

  // A name that does not exist is a new client: it keeps the name.
  Retrieve("NEWCLNT.TAX");
  EXPECT_STREQ(ClientName, "NEWCLNT.TAX");
}

TEST_F(SaveTest, WritingOverAFileThatIsNoClientFileIsAskedFirst) {
  WriteBytes("work/c1040dat", description_);
  BuildFixtureReturn();
  // The question, in the menu's colours, with No current.
  PushText("c1040dat");
  PushKey(kEnterKey, Scan::Enter);
  EXPECT_THROW(SaveClientFile(), HeadlessKeysExhausted);
  EXPECT_EQ(ScreenText(0, 1, 9), "No  Yes  ");
  EXPECT_EQ(ScreenAttr(0, 1), ColorSlots[40]);
  EXPECT_EQ(ScreenAttr(1, 1), ColorSlots[38]);
  EXPECT_EQ(ScreenAttr(4, 1), ColorSlots[39]);
  EXPECT_EQ(ScreenAttr(5, 1), ColorSlots[37]);
  EXPECT_EQ(ScreenRow(2), menutest::Padded("Do not save - c1040dat is not a client tax file"));
  EXPECT_EQ(ScreenAttr(0, 2), ColorSlots[41]);
  EXPECT_EQ(FileBytes("work/c1040dat"), description_);

  const struct {
    const char* what;
    std::initializer_list<uint16_t> keys;
    bool written;
  } kCases[] = {
      {"Enter takes No", {kEnter}, false},
      {"Esc", {KeyWord(kEscKey, Scan::Esc)}, false},
      {"n", {KeyWord('n', 0x31)}, false},
      {"End, Home, Enter", {KeyWord(0, Scan::End), KeyWord(0, Scan::Home), kEnter}, false},
      {"Right, Enter", {KeyWord(0, Scan::Right), kEnter}, true},
      {"Y", {KeyWord('Y', 0x15)}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ResetProgramState();
    ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
    BuildFixtureReturn();
    WriteBytes("work/c1040dat", description_);
    Save("c1040dat", c.keys);
    EXPECT_EQ(FileBytes("work/c1040dat"), c.written ? kFixture : description_);
    EXPECT_STREQ(ClientName, c.written ? "c1040dat" : "client");
    EXPECT_EQ(std::string(LastClientPath), c.written ? tmp_.dos("work") + "\\c1040dat" : "client");
  }
}

TEST_F(SaveTest, EveryWayToNameAFileThatIsNoClientFileAsks) {
  WriteBytes("work/PARVEL.HLP", HostFileBytes(std::string(PARVEL_BUILD_DIR) + "/PARVEL.HLP"));
  std::snprintf(StartDirectory, sizeof StartDirectory, "%s", tmp_.dos("work").c_str());
  ASSERT_EQ(SaveDefaultsFile(), 0);
  WriteBytes("work/c1040dat", description_);
  WriteBytes("work/EMPTY.TAX", {});
  WriteBytes("work/OLD.TAX", kFixture);
  BuildFixtureReturn();
  AddCell(1, 1, 30, 1, Text('T', "new").record);
  // Typed (in any case) ...
  for (const auto& [typed, file] : {std::pair{"PARVEL.HLP", "PARVEL.HLP"}, {"taxconfg.cfg", "taxconfg.cfg"},
                                    {"C1040DAT", "c1040dat"}}) {
    SCOPED_TRACE(typed);
    const Bytes before = FileBytes(std::string("work/") + file);
    ASSERT_FALSE(before.empty());
    Save(typed, {kEnter});
    EXPECT_EQ(FileBytes(std::string("work/") + file), before);
  }
  // ... or picked in the directory window: the first entry of "c*".
  Save(tmp_.dos("work") + "\\c*", {kEnter, kEnter});
  EXPECT_EQ(FileBytes("work/c1040dat"), description_);
  EXPECT_STREQ(ClientName, "client");
  // Client files, also an empty one, are written over without a question.
  for (const char* name : {"OLD.TAX", "EMPTY.TAX"}) {
    Save(name);
    EXPECT_EQ(FileBytes(std::string("work/") + name), Image()) << name;
  }
}

TEST_F(SaveTest, APathThatLeadsNowhereIsReportedAndKeepsTheDefault) {
  ASSERT_TRUE(tmp_.mkdir("work/SUBDIR"));
  BuildFixtureReturn();
  Save("KEPT.TAX");
  const std::string kept = LastClientPath;
  const struct {
    const char* answer;
    const char* shown;
  } kCases[] = {
      {"nosuch\\x.tax", "Invalid or missing file   nosuch\\x.tax"},
      {"*.zzz", "Invalid or missing file   *.zzz"},
      {"su*\\x.tax", "Invalid or missing file   su*\\x.tax"},
      {"SUBDIR", "Invalid or missing file   SUBDIR"},
      {"subdir", "Invalid or missing file   subdir"},
      {"TOOLONGNAME", "Invalid or missing filename.  TOOLONGNAME"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    const int bells = Headless().bells();
    MenuLeave = 0;
    Save(c.answer, {kAck});
    EXPECT_EQ(Headless().bells(), bells + 1);
    EXPECT_EQ(ScreenText(0, 1, static_cast<int>(std::strlen(c.shown))), c.shown);
    EXPECT_EQ(LastClientPath, kept);
    EXPECT_STREQ(ClientName, "KEPT.TAX");
    EXPECT_EQ(Cwd(), tmp_.dos("work"));
    EXPECT_EQ(MenuLeave, 0);
  }
  // A file that cannot be made: the message, and the default stays.
  ASSERT_EQ(mkfifo(tmp_.hostPath("work/NEW.$$$").c_str(), 0600), 0);
  Save("NEW.TAX", {kAck});
  EXPECT_EQ(ScreenText(0, 1, 33), "Invalid or missing file   NEW.TAX");
  EXPECT_EQ(LastClientPath, kept);
  EXPECT_STREQ(ClientName, "KEPT.TAX");
  std::remove(tmp_.hostPath("work/NEW.$$$").c_str());
  EXPECT_TRUE(tmp_.mkdir("work/SUBDIR/INSIDE")) << "still a directory";
  EXPECT_FALSE(tmp_.exists("work/SUBDIR.$$$"));

  // Leaving the directory window is no failure: no message.
  const int bells = Headless().bells();
  Save("*.TAX", {KeyWord(kEscKey, Scan::Esc)});
  EXPECT_EQ(Headless().bells(), bells);
}

// ---------------------------------------------------------------------------
// Unsaved changes and the rescue file

class RescueTest : public ClientFileTest {
 protected:
  void SetUp() override {
    ClientFileTest::SetUp();
    std::snprintf(StartDirectory, sizeof StartDirectory, "%s", tmp_.dos("data").c_str());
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
  std::snprintf(StartDirectory, sizeof StartDirectory, "%s", tmp_.dos("gone").c_str());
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

TEST_F(ClientFileTest, TheClientNameIsSetShownAndRemembered) {
  PushText("JONES.88");
  PushKey(kEnterKey, Scan::Enter);
  SetClientName();
  EXPECT_STREQ(ClientName, "JONES.88");
  EXPECT_EQ(std::string(LastClientPath), tmp_.dos("work") + "\\JONES.88");
  EXPECT_EQ(ScreenText(0, 0, 12), "JONES.88    ");
  EXPECT_EQ(ScreenAttr(11, 0), ColorSlots[27]);
  EXPECT_EQ(ScreenText(0, 2, 19), "Enter client name. ");

  PushText("BAD NAME");
  PushKey(kEnterKey, Scan::Enter);
  PushKey(' ', Scan::Space);
  SetClientName();
  EXPECT_STREQ(ClientName, "JONES.88");
  EXPECT_EQ(ScreenText(0, 1, 38), "Invalid or missing filename.  BAD NAME");

  PushKey(kEscKey, Scan::Esc);
  SetClientName();
  EXPECT_STREQ(ClientName, "JONES.88");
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
    if (StoreCellValue(Text('T', "a value of some length").record) != 0) break;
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
