#include "entry/lineeditor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entry/editarea.h"
#include "entry/store.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"
#include "support/keys.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;

// The record as it is copied: L + 3 bytes.
Bytes RecordBytes(const CellValue& value) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
  return Bytes(p, p + value.length + 3);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Chars(const char* text) { return Bytes(text, text + std::strlen(text) + 1); }  // with its zero

std::string EditLine(int width = 77) { return ScreenText(kWorksheetEditColumn, kWorksheetEditRow, width); }
std::string EditIndicator() { return ScreenText(75, 0, 5); }

class LineEditor : public testing::Test {
 protected:
  void SetUp() override {
    ClearScreen(0x07);
    SetWorksheetEditLine();
    KeyHintList = HintsWorksheet;
    RefreshIndicators();  // InsertMode follows the (reset) keyboard state: overwrite
  }

  // Starts a new entry on a cell of `kind` typed as `typed`: its first character is the
  // key the main loop read, the rest goes into the key script; the test pushes the keys
  // that follow and calls EditNewEntry.
  void Begin(uint8_t kind, const std::string& typed) {
    EditArea.value.kind = kind;
    KeyByte = static_cast<uint8_t>(typed[0]);
    KeyChar = static_cast<int8_t>(typed[0]);
    PushText(typed.substr(1));
  }

  // F2 on a stored text record of `kind`.
  EditAreaData* EditStored(uint8_t kind, const char* text, int start) {
    CellValue stored;
    MakeTextValue(&stored, kind, text);
    LoadEditValue(kind, &stored);
    return EditExisting(start);
  }

  // Runs `run` until the key script is used up (the editor waits for another key).
  template <typename Run>
  void RunUntilKeysEnd(Run run) {
    EXPECT_THROW(run(), HeadlessKeysExhausted);
  }
};

// ---------------------------------------------------------------------------
// Ending keys and the records they leave

TEST_F(LineEditor, FiveThenDownStoresANumberAndKeepsTheDownKey) {
  Begin('N', "5");
  PushScan(Scan::Down);
  EditAreaData* area = EditNewEntry();
  ASSERT_EQ(area, &EditArea);
  EXPECT_EQ(RecordBytes(EditArea.value),
            Concat({{10, 'n', 0, 0, 0, 0, 0, 0, 0x14, 0x40, 0}, Chars("5")}));
  EXPECT_EQ(KeyScan, Scan::Down);
  EXPECT_EQ(KeyChar, 0);
}

TEST_F(LineEditor, EnterAndEscClearTheScanCode) {
  Begin('N', "12");
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_EQ(KeyScan, 0);
  EXPECT_EQ(KeyChar, kEnter);

  Begin('N', "34");
  PushEsc();
  EXPECT_EQ(EditNewEntry(), nullptr);
  EXPECT_EQ(KeyScan, 0);
  EXPECT_EQ(KeyChar, kEsc);
  EXPECT_EQ(EditArea.value.payload[9], 0);  // the text is emptied
}

TEST_F(LineEditor, EveryCursorKeyEndsANewEntryButTheBeepingOnesDoNot) {
  for (uint8_t scan : {Scan::Home, Scan::Up, Scan::PgUp, Scan::Left, Scan::Right, Scan::End, Scan::Down,
                       Scan::PgDn, Scan::CtrlEnd, Scan::CtrlHome}) {
    Begin('T', "ab");
    PushScan(scan);
    ASSERT_NE(EditNewEntry(), nullptr) << int(scan);
    EXPECT_EQ(KeyScan, scan);
    EXPECT_EQ(std::string(CellShownText(EditArea.value)), "ab");
  }
  // Ins, Ctrl-Left and F4 beep and have their scan code cleared; the entry goes on.
  const int bells = Headless().bells();
  Begin('T', "ab");
  PushScan(Scan::Ins);
  PushScan(Scan::CtrlLeft);
  PushScan(Scan::F4);
  PushText("c\t");
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_EQ(std::string(CellShownText(EditArea.value)), "abc");
  EXPECT_EQ(Headless().bells() - bells, 4);
}

TEST_F(LineEditor, EscLeavesTheStoredValueUnchanged) {
  Begin('N', "42");
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  ASSERT_EQ(StoreValue(), 0);
  const Bytes stored = RecordBytes(CurrentNode->value);

  LoadEditValue('N', &CurrentNode->value);
  PushText("99");
  PushEsc();
  EXPECT_EQ(EditExisting(CurrentNode->value.length), nullptr);
  EXPECT_EQ(RecordBytes(CurrentNode->value), stored);
  EXPECT_EQ(EditIndicator(), "     ");
}

// ---------------------------------------------------------------------------
// Records by kind, byte for byte

TEST_F(LineEditor, NumbersAndFormulasAsStored) {
  struct Case {
    const char* typed;
    Bytes record;
  };
  const Case cases[] = {
      {"-5", Concat({{11, 'n', 0, 0, 0, 0, 0, 0, 0x14, 0xC0, 0}, Chars("-5")})},
      // minus, blank, 5: a formula with the value text -5; k = 4
      {"- 5", Concat({{16, 'f', 0, 0, 0, 0, 0, 0, 0x14, 0xC0, 4}, Chars("- 5"), Chars("-5"), {0}})},
      // the double keeps 10/3, the value text is cut before the point
      {"10/3", Concat({{16, 'f', 0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0x0A, 0x40, 5}, Chars("10/3"), Chars("3"), {0}})},
      // a zero value has an empty value text
      {"2-2", Concat({{14, 'f', 0, 0, 0, 0, 0, 0, 0, 0, 4}, Chars("2-2"), Chars(""), {0}})},
      // a trailing blank makes a formula too
      {"7 ", Concat({{14, 'f', 0, 0, 0, 0, 0, 0, 0x1C, 0x40, 3}, Chars("7 "), Chars("7"), {0}})},
  };
  for (const Case& c : cases) {
    Begin('N', c.typed);
    PushEnter();
    ASSERT_NE(EditNewEntry(), nullptr) << c.typed;
    EXPECT_EQ(RecordBytes(EditArea.value), c.record) << c.typed;
  }
}

TEST_F(LineEditor, DatesTextsAndCheckBoxesAsStored) {
  struct Case {
    uint8_t kind;
    const char* typed;
    Bytes record;
  };
  const Case cases[] = {
      // day number 32508 = 0x7EFC ahead of the text
      {'V', "12/31/88", Concat({{10, 'v', 0xFC, 0x7E}, Chars("12/31/88")})},
      {'T', "Smith", Concat({{5, 'T'}, Chars("Smith")})},
      {'S', "123456789", Concat({{9, 'S'}, Chars("123456789")})},
      {'Y', "X", Concat({{1, 'Y'}, Chars("X")})},
      {'B', "X", Concat({{1, 'B'}, Chars("X")})},
      // a check box given a number stores the number
      {'Y', "1", Concat({{10, 'n', 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0}, Chars("1")})},
      // a ratio is stored as a plain number
      {'R', "50", Concat({{11, 'n', 0, 0, 0, 0, 0, 0, 0x49, 0x40, 0}, Chars("50")})},
  };
  for (const Case& c : cases) {
    Begin(c.kind, c.typed);
    PushEnter();
    ASSERT_NE(EditNewEntry(), nullptr) << c.typed;
    EXPECT_EQ(RecordBytes(EditArea.value), c.record) << c.typed;
  }
}

TEST_F(LineEditor, AnEmptiedTextGivesAnEmptyRecord) {
  Begin('T', "a");
  PushBackspace();
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_EQ(RecordBytes(EditArea.value), (Bytes{0, 'T', 0}));
}

TEST_F(LineEditor, StoredRecordsAreEditedAsTheirUpperCaseKinds) {
  // A formula is edited as its formula text; a date as its text.
  CellValue stored;
  MakeFormulaValue(&stored, 1200, "100*12", "1200");
  LoadEditValue('N', &stored);
  PushText("+1");
  PushEnter();
  ASSERT_NE(EditExisting(stored.length), nullptr);
  EXPECT_EQ(EditArea.value.kind, 'f');
  EXPECT_STREQ(CellFormulaText(EditArea.value), "100*12+1");
  EXPECT_DOUBLE_EQ(CellNumber(EditArea.value), 1201);

  MakeDateValue(&stored, 32144, "1/1/88");
  LoadEditValue('V', &stored);
  PushBackspace();
  PushText("7");
  PushEnter();
  ASSERT_NE(EditExisting(stored.length), nullptr);
  EXPECT_EQ(RecordBytes(EditArea.value), Concat({{8, 'v', 0x22, 0x7C}, Chars("1/1/87")}));  // 31778
}

TEST_F(LineEditor, EditingAnEmptyCellStartsFromAnEmptyText) {
  EditArea.value.payload[9] = 'x';  // left over from an earlier entry
  LoadEditValue('N', nullptr);
  PushText("8");
  PushEnter();
  ASSERT_NE(EditExisting(0), nullptr);
  EXPECT_EQ(RecordBytes(EditArea.value), Concat({{10, 'n', 0, 0, 0, 0, 0, 0, 0x20, 0x40, 0}, Chars("8")}));
}

// ---------------------------------------------------------------------------
// Validation

TEST_F(LineEditor, RatioAndRangeBounds) {
  struct Case {
    uint8_t kind;
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {
      {'R', "101", false},        {'R', "-1", false},         {'R', "100", true},
      {'R', "0", true},           {'R', "50+50", true},       {'N', "999999999", true},
      {'N', "-999999999", true},  {'N', "1000000000", false}, {'N', "-1000000000", false},
      {'F', "999999999+1", false}, {'N', "12a", false},       {'T', "12a", true},
  };
  for (const Case& c : cases) {
    const int bells = Headless().bells();
    // A refused value keeps the entry open in edit mode; Esc then cancels it.
    Begin(c.kind, c.typed);
    PushEnter();
    PushEsc();
    EditAreaData* area = EditNewEntry();
    EXPECT_EQ(area != nullptr, c.accepted) << c.typed;
    EXPECT_EQ(Headless().bells() - bells, c.accepted ? 0 : 1) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(Headless().PendingKeys(), 1) << c.typed;  // the Esc was not needed
      Headless().Reset();
    }
  }
}

TEST_F(LineEditor, ARefusedDateWaitsInEditModeWithTheCursorAfterTheDay) {
  Begin('V', "2/30/88");
  PushEnter();
  RunUntilKeysEnd([&] { EditNewEntry(); });
  EXPECT_EQ(EditArea.cursor, 4);
  EXPECT_EQ(HardwareCursorColumn(), kWorksheetEditColumn + 4);
  EXPECT_EQ(HardwareCursorRow(), kWorksheetEditRow);
  EXPECT_EQ(EditIndicator(), "Edit ");
  EXPECT_EQ(ScreenAttr(75, 0), ColorSlots[29]);
}

TEST_F(LineEditor, AFaultyNumberPutsTheCursorOnTheFaultAndCanBeCorrected) {
  // "2+a": the fault is at index 2; deleting it and typing 3 gives a valid formula.
  Begin('N', "2+a");
  PushEnter();
  PushScan(Scan::Del);
  PushText("3");
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_STREQ(CellFormulaText(EditArea.value), "2+3");
  EXPECT_STREQ(CellShownText(EditArea.value), "5");
}

TEST_F(LineEditor, ARefusedValueEndedByACursorKeyIsFinalInEditMode) {
  // In edit mode Left only moves; the edit ends with Down, which stays for the worksheet.
  Begin('R', "150");
  PushScan(Scan::Down);
  PushScan(Scan::Left);
  PushScan(Scan::Left);
  PushBackspace();
  PushScan(Scan::Down);
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "50");
  EXPECT_EQ(KeyScan, Scan::Down);
  EXPECT_EQ(EditIndicator(), "     ");
  EXPECT_EQ(ScreenAttr(75, 0), ColorSlots[27]);
}

// ---------------------------------------------------------------------------
// Compute in place

TEST_F(LineEditor, F9ComputesInPlaceAndStaysInEditMode) {
  Begin('N', "2+3");
  PushScan(Scan::F9);
  RunUntilKeysEnd([&] { EditNewEntry(); });
  EXPECT_EQ(EditLine(4), "5   ");
  EXPECT_EQ(EditArea.cursor, 1);
  EXPECT_EQ(EditIndicator(), "Edit ");

  Headless().Reset();
  Begin('N', "2+3");
  PushScan(Scan::F9);
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_EQ(RecordBytes(EditArea.value), Concat({{10, 'n', 0, 0, 0, 0, 0, 0, 0x14, 0x40, 0}, Chars("5")}));
}

TEST_F(LineEditor, F9KeepsFifteenDigitsAndReportsFaults) {
  Begin('N', "10/3");
  PushScan(Scan::F9);
  RunUntilKeysEnd([&] { EditNewEntry(); });
  EXPECT_EQ(EditLine(17), "3.33333333333333 ");
  EXPECT_EQ(EditArea.cursor, 16);

  Headless().Reset();
  Begin('N', "5/0");
  PushScan(Scan::F9);
  RunUntilKeysEnd([&] { EditNewEntry(); });
  EXPECT_EQ(EditLine(4), "5/0 ");
  EXPECT_EQ(EditArea.cursor, 3);
  EXPECT_EQ(Headless().bells(), 1);
}

TEST_F(LineEditor, F9ResultThatDoesNotFitTheFieldLeavesTheText) {
  EditArea.width = 5;
  Begin('N', "10/3");
  PushScan(Scan::F9);
  RunUntilKeysEnd([&] { EditNewEntry(); });
  EXPECT_EQ(EditLine(6), "10/3  ");
  EXPECT_EQ(Headless().bells(), 1);
}

// ---------------------------------------------------------------------------
// Editing keys

TEST_F(LineEditor, ExistingTextOfFullWidthPutsTheCursorOnItsLastCharacter) {
  const std::string text(77, 'a');
  RunUntilKeysEnd([&] { EditStored('T', text.c_str(), 77); });
  EXPECT_EQ(EditArea.cursor, 76);
  EXPECT_EQ(HardwareCursorColumn(), 79);
  EXPECT_EQ(EditLine(), text);
  EXPECT_EQ(EditIndicator(), "Edit ");

  // Typing there replaces the last character and beeps.
  Headless().Reset();
  PushText("Z");
  PushEnter();
  ASSERT_NE(EditStored('T', text.c_str(), 77), nullptr);
  EXPECT_EQ(std::string(CellShownText(EditArea.value)), std::string(76, 'a') + "Z");
  EXPECT_EQ(Headless().bells(), 1);
}

TEST_F(LineEditor, OverwriteAndInsert) {
  PushText("X");
  PushEnter();
  ASSERT_NE(EditStored('T', "abc", 0), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "Xbc");

  PushScan(Scan::Ins);  // turns insert on; nothing else in edit mode
  PushText("X");
  PushEnter();
  ASSERT_NE(EditStored('T', "abc", 1), nullptr);
  EXPECT_EQ(InsertMode, 1);
  EXPECT_STREQ(CellShownText(EditArea.value), "aXbc");
  EXPECT_EQ(EditLine(5), "aXbc ");
  EXPECT_EQ(Headless().bells(), 0);
}

TEST_F(LineEditor, AFullTextLosesItsLastCharacterWhenOneIsInserted) {
  EditArea.width = 5;
  PushScan(Scan::Ins);
  PushText("X");
  PushEnter();
  ASSERT_NE(EditStored('T', "abcde", 1), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "aXbcd");
  EXPECT_EQ(EditLine(6), "aXbcd ");
}

TEST_F(LineEditor, TypingAtTheLastPositionOfTheFieldReplacesAndBeeps) {
  EditArea.width = 3;
  Begin('T', "abcd");
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "abd");
  EXPECT_EQ(Headless().bells(), 2);
}

TEST_F(LineEditor, EditModeCursorKeysAndTheirBeeps) {
  struct Case {
    const char* name;
    std::vector<uint8_t> scans;  // extended keys before the character X
    int start;
    const char* result;
    int bells;
  };
  const Case cases[] = {
      {"left", {Scan::Left}, 2, "aXc", 0},
      {"left at 0", {Scan::Left}, 0, "Xbc", 1},
      {"right", {Scan::Right}, 0, "aXc", 0},
      {"right at the end", {Scan::Right}, 3, "abcX", 1},
      {"home", {Scan::Home}, 2, "Xbc", 0},
      {"home at 0", {Scan::Home}, 0, "Xbc", 1},
      {"end", {Scan::End}, 0, "abcX", 0},
      {"end at the end", {Scan::End}, 3, "abcX", 1},
      {"del", {Scan::Del}, 1, "aX", 0},
      {"del at the end", {Scan::Del}, 3, "abcX", 1},
      {"ctrl-home", {Scan::CtrlHome}, 1, "aXc", 1},
      {"ctrl-end", {Scan::CtrlEnd}, 1, "aXc", 1},
      {"f2", {Scan::F2}, 1, "aXc", 1},
      {"ins", {Scan::Ins, Scan::Ins}, 1, "aXc", 0},
  };
  for (const Case& c : cases) {
    Headless().Reset();
    for (uint8_t scan : c.scans) PushScan(scan);
    PushText("X");
    PushEnter();
    ASSERT_NE(EditStored('T', "abc", c.start), nullptr) << c.name;
    EXPECT_STREQ(CellShownText(EditArea.value), c.result) << c.name;
    EXPECT_EQ(Headless().bells(), c.bells) << c.name;
  }
}

TEST_F(LineEditor, EndStopsAtTheLastPositionOfTheField) {
  EditArea.width = 3;
  PushScan(Scan::End);
  PushScan(Scan::End);
  RunUntilKeysEnd([&] { EditStored('T', "abc", 0); });
  EXPECT_EQ(EditArea.cursor, 2);
  EXPECT_EQ(Headless().bells(), 1);
}

TEST_F(LineEditor, BackspaceAndDelRedrawTheLine) {
  PushBackspace();  // removes b
  PushScan(Scan::Del);  // removes c
  RunUntilKeysEnd([&] { EditStored('T', "abcd", 2); });
  EXPECT_EQ(EditLine(5), "ad   ");
  EXPECT_EQ(EditArea.cursor, 1);
  EXPECT_EQ(EditArea.length, 2);

  Headless().Reset();
  Begin('T', "a");
  PushBackspace();
  PushBackspace();
  RunUntilKeysEnd([&] { EditNewEntry(); });
  EXPECT_EQ(EditArea.length, 0);
  EXPECT_EQ(EditLine(2), "  ");
  EXPECT_EQ(Headless().bells(), 1);  // the second one had nothing to delete
}

TEST_F(LineEditor, OnlyPrintableCharactersAreTyped) {
  Begin('T', "a");
  PushKey('~', 0x29);
  PushKey(130, 0);
  PushKey('}', 0x1B);
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "a}");
  EXPECT_EQ(Headless().bells(), 2);
}

TEST_F(LineEditor, F2SwitchesANewEntryToEditMode) {
  // After F2, Left moves the cursor instead of ending the entry.
  Begin('T', "ab");
  PushScan(Scan::F2);
  PushScan(Scan::Left);
  PushText("X");
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "aX");
  EXPECT_EQ(EditIndicator(), "     ");
}

// ---------------------------------------------------------------------------
// Screen

TEST_F(LineEditor, TheTextIsDrawnOnTheEditLineWithTheEditorHints) {
  for (int column = 0; column < 80; ++column) {
    GotoXY(column, 1);
    PutChar('#', 0x07);
  }
  Begin('T', "abc");
  RunUntilKeysEnd([&] { EditNewEntry(); });
  EXPECT_EQ(ScreenRow(1), "###abc" + std::string(74, ' '));
  for (int column = 3; column < 80; ++column) EXPECT_EQ(ScreenAttr(column, 1), ColorSlots[31]) << column;
  EXPECT_EQ(ScreenRow(24).substr(0, 20), "ESC  F1 Help ENTER  ");
  EXPECT_EQ(KeyHintList, HintsLineEditor);
  EXPECT_EQ(EditIndicator(), "     ");  // no indicator for a new entry

  Headless().Reset();
  KeyHintList = HintsWorksheet;  // the interrupted entry above could not put it back
  Begin('T', "a");
  PushEnter();
  ASSERT_NE(EditNewEntry(), nullptr);
  EXPECT_EQ(KeyHintList, HintsWorksheet);
  EXPECT_EQ(ScreenRow(24).substr(0, 7), "/ Menu ");
}

// ---------------------------------------------------------------------------
// Prompt with a default

class Prompt : public LineEditor {
 protected:
  void SetUp() override {
    LineEditor::SetUp();
    EditArea.width = 40;
  }
};

TEST_F(Prompt, EnterAcceptsTheDefault) {
  PushEnter();
  ASSERT_NE(PromptInput("client"), nullptr);
  EXPECT_EQ(RecordBytes(EditArea.value), Concat({{6, 'T'}, Chars("client")}));
  EXPECT_EQ(EditLine(7), "client ");
}

TEST_F(Prompt, ALetterFirstDiscardsTheDefault) {
  PushText("ab");
  PushEnter();
  ASSERT_NE(PromptInput("client"), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "ab");
  EXPECT_EQ(EditLine(7), "ab     ");
}

TEST_F(Prompt, ARightArrowFirstKeepsTheDefaultAndEdits) {
  PushScan(Scan::Right);
  PushText("X");
  PushEnter();
  ASSERT_NE(PromptInput("client"), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "cXient");
}

TEST_F(Prompt, F2EditsAtTheStartAndEndKeysActAtOnce) {
  PushScan(Scan::F2);
  PushText("X");
  PushEnter();
  ASSERT_NE(PromptInput("abc"), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "Xbc");
  EXPECT_EQ(Headless().bells(), 0);

  PushScan(Scan::End);
  PushText("d");
  PushEnter();
  ASSERT_NE(PromptInput("abc"), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "abcd");
}

TEST_F(Prompt, EscOrAnEmptyAnswerGivesNone) {
  PushEsc();
  EXPECT_EQ(PromptInput("client"), nullptr);

  PushEnter();
  EXPECT_EQ(PromptInput(""), nullptr);
  EXPECT_EQ(EditLine(4), "    ");

  PushScan(Scan::Del);
  PushScan(Scan::Del);
  PushEnter();
  EXPECT_EQ(PromptInput("ab"), nullptr);
}

TEST_F(Prompt, AnEmptyDefaultGoesStraightToEditMode) {
  PushText("x");
  RunUntilKeysEnd([&] { PromptInput(nullptr); });
  EXPECT_EQ(EditIndicator(), "Edit ");
  EXPECT_EQ(EditLine(2), "x ");
}

TEST_F(Prompt, AControlCharacterFirstBeepsAndKeepsTheDefault) {
  PushText("\t");
  PushEnter();
  ASSERT_NE(PromptInput("abc"), nullptr);
  EXPECT_STREQ(CellShownText(EditArea.value), "abc");
  EXPECT_EQ(Headless().bells(), 1);
}

// ---------------------------------------------------------------------------

TEST(FormulaText, ASignAloneIsNoFormula) {
  EXPECT_FALSE(IsFormulaText("-120"));
  EXPECT_FALSE(IsFormulaText(".5"));
  EXPECT_TRUE(IsFormulaText("-120 "));
  EXPECT_TRUE(IsFormulaText("--5"));
  EXPECT_TRUE(IsFormulaText("100*12"));
  EXPECT_TRUE(IsFormulaText("5="));
  EXPECT_TRUE(IsFormulaText("(5)"));
}

}  // namespace
