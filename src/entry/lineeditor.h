// The single-line editor: every value typed into a cell, a detail column or a prompt.
//
// The caller fills EditArea's width, column and row and the kind byte of its record
// (the upper-case cell kind letter), then calls one of the three entries. While a text
// is edited it lies inside the record: after the double and the offset byte for the
// numeric kinds N, R and F, after the day number for V, directly after the kind byte
// for every other kind (EditTextOffset). An accepted entry leaves the finished record
// in EditArea.value (kind n, f, v or the text's upper-case kind; L = 0 for an empty
// text) for StoreValue or StoreColumnValue.
//
// The key that ended the entry stays in KeyChar / KeyScan / KeyByte. Enter and Esc
// clear KeyScan; a cursor key that ended the entry keeps it for the worksheet to act on.
#pragma once
#include <cstdint>

#include "entry/editarea.h"

constexpr int kEditHelpContext = 6;
// The worksheet's edit line: the second screen row from column 3.
constexpr int kWorksheetEditWidth = 77;
constexpr int kWorksheetEditColumn = 3;
constexpr int kWorksheetEditRow = 1;
// Numeric cells accept values from -kEntryValueLimit to kEntryValueLimit; ratios 0 to 100.
constexpr double kEntryValueLimit = 999999999.0;
constexpr double kRatioLimit = 100.0;

// Where the text lies in the payload while a record of this (upper-case) kind is edited.
int EditTextOffset(uint8_t kind);
// The text being edited (zero-terminated, EditArea.length characters).
char* EditText();

// A new value whose first character is the key just read (KeyByte). Returns &EditArea
// when the entry ended with a value, null when it was cancelled with Esc.
EditAreaData* EditNewEntry();
// Edits the text of the record in EditArea (a stored kind n, f, v or t is edited as N,
// F, V or T), the cursor at the least of `start`, the text length and width - 1.
// Shows "Edit " on the status line meanwhile. Returns as EditNewEntry.
EditAreaData* EditExisting(int start);
// Asks for a text (kind T) with a default answer. Returns &EditArea, or null when Esc
// was pressed or the answer is empty.
EditAreaData* PromptInput(const char* defaultText);

// For the worksheet: the edit line of the second screen row.
void SetWorksheetEditLine();
// For F2 on a cell of kind `kind`: a copy of the stored record when there is one,
// otherwise an empty record (L 0, empty text) of that kind.
void LoadEditValue(uint8_t kind, const CellValue* stored);

// A text typed into a numeric cell is a formula when, after one optional leading "-",
// it holds any of "+-/*%^=() ".
bool IsFormulaText(const char* text);
