#include "entry/lineeditor.h"

#include <cmath>
#include <cstring>

#include "entry/dates.h"
#include "entry/expression.h"
#include "entry/numbertext.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/keyboard.h"
#include "console/state.h"

namespace {

constexpr uint8_t kSlotTopLine = 27;     // "Top line data and file references"
constexpr uint8_t kSlotBlinking = 29;    // "Blinking indicator"
constexpr uint8_t kSlotEntry = 31;       // "Line 2 data entry"
constexpr int kIndicatorColumn = 75;
constexpr int kScreenWidth = 80;
// The longest text (the widest field) with room for the character an insert pushes out.
constexpr int kEditTextRoom = kScreenWidth + 2;
constexpr int kFirstPrintable = 32, kLastPrintable = 125;
// Offsets of the text inside the payload while editing.
constexpr int kNumericTextOffset = 9;
constexpr int kDateTextOffset = 2;

enum class Outcome { Accepted, Cancelled };
enum class KeyResult { Going, Ends, Cancels };

bool IsPrintable(int ch) { return ch >= kFirstPrintable && ch <= kLastPrintable; }
bool IsExtended() { return KeyByte == 0; }
bool IsNumericKind(uint8_t kind) { return kind == 'N' || kind == 'R' || kind == 'F'; }

// The width in force: 1 at least, and never running past the end of the screen row.
int Width() {
  int most = kScreenWidth - EditArea.column;
  if (most < 1) most = 1;
  int width = EditArea.width;
  if (width < 1) width = 1;
  return width < most ? width : most;
}

int Length() { return EditArea.length; }
int Cursor() { return EditArea.cursor; }
uint8_t Attr() { return ColorSlots[kSlotEntry]; }

// The cursor at a fault position, kept inside the text and the field.
void CursorToFault(int position) {
  int at = position < Length() ? position : Length();
  if (at > Width() - 1) at = Width() - 1;
  if (at < 0) at = 0;
  EditArea.cursor = static_cast<int16_t>(at);
}

void SetText(const char* text, int length) {
  char* t = EditText();
  std::memmove(t, text, static_cast<size_t>(length));
  t[length] = '\0';
  EditArea.length = static_cast<int16_t>(length);
}

// ---------------------------------------------------------------------------
// Screen

void PlaceCursor() { GotoXY(EditArea.column + Cursor(), EditArea.row); }

void DrawRange(int from, int to) {
  const char* t = EditText();
  GotoXY(EditArea.column + from, EditArea.row);
  for (int i = from; i < to; ++i) PutChar(static_cast<uint8_t>(t[i]), Attr());
}

// One blank behind the text, where a character was removed.
void BlankAfterText() {
  if (EditArea.column + Length() < kScreenWidth) {
    GotoXY(EditArea.column + Length(), EditArea.row);
    PutChar(' ', Attr());
  }
}

void DrawWholeText() {
  DrawRange(0, Length());
  if (EditArea.column + Length() < kScreenWidth) ClearToEol(Attr());
}

void PutIndicator(const char* text, uint8_t attr) {
  int row, column;
  BiosGetCursor(row, column);
  GotoXY(kIndicatorColumn, 0);
  PutString(text, attr);
  BiosSetCursor(row, column);
}

void ShowEditIndicator() { PutIndicator("Edit ", ColorSlots[kSlotBlinking]); }
void ClearEditIndicator() { PutIndicator("     ", ColorSlots[kSlotTopLine]); }

// ---------------------------------------------------------------------------
// Editing operations

void PutCharacter(char ch) {
  char* t = EditText();
  const int width = Width();
  int cursor = Cursor();
  int length = Length();
  if (cursor >= width - 1) {
    t[cursor] = ch;
    length = cursor + 1;
    Beep();
  } else if (cursor >= length) {
    t[length++] = ch;
    ++cursor;
  } else if (InsertMode == 0) {
    t[cursor] = ch;
    DrawRange(cursor, cursor + 1);
    EditArea.cursor = static_cast<int16_t>(cursor + 1);
    return;
  } else {
    std::memmove(t + cursor + 1, t + cursor, static_cast<size_t>(length - cursor));
    t[cursor++] = ch;
    if (++length > width) length = width;
  }
  t[length] = '\0';
  EditArea.length = static_cast<int16_t>(length);
  EditArea.cursor = static_cast<int16_t>(cursor);
  DrawRange(cursor > 0 ? cursor - 1 : 0, length);
}

void DeleteLeft() {
  if (Cursor() == 0 || Length() == 0) {
    Beep();
    return;
  }
  char* t = EditText();
  const int cursor = Cursor() - 1;
  std::memmove(t + cursor, t + cursor + 1, static_cast<size_t>(Length() - cursor));
  EditArea.length = static_cast<int16_t>(Length() - 1);
  EditArea.cursor = static_cast<int16_t>(cursor);
  DrawRange(cursor, Length());
  BlankAfterText();
}

void DeleteAtCursor() {
  if (Cursor() >= Length()) {
    Beep();
    return;
  }
  char* t = EditText();
  const int cursor = Cursor();
  std::memmove(t + cursor, t + cursor + 1, static_cast<size_t>(Length() - cursor));
  EditArea.length = static_cast<int16_t>(Length() - 1);
  DrawRange(cursor, Length());
  BlankAfterText();
}

// F9: the text is replaced by its value. A value whose text would not fit the field
// beeps and leaves the text as it is.
void ComputeInPlace() {
  if (Length() == 0) return;
  double value = 0.0;
  const int fault = EvaluateExpression(EditText(), value);
  if (fault != 0) {
    CursorToFault(fault);
    Beep();
    return;
  }
  char text[kNumberTextRoom];
  const int length = FormatGeneral(text, sizeof text, value);
  if (length > Width()) {
    Beep();
    return;
  }
  SetText(text, length);
  EditArea.cursor = static_cast<int16_t>(length < Width() - 1 ? length : Width() - 1);
  DrawWholeText();
}

// ---------------------------------------------------------------------------
// Validation and conversion

// Checks the text against the record's kind; on a fault beeps, puts the cursor at the
// fault (where one is known) and returns false.
bool Validate() {
  const uint8_t kind = EditArea.value.kind;
  int fault = 0;
  if (kind == 'V') {
    fault = ParseDate(EditText(), EditArea.result);
  } else if (IsNumericKind(kind)) {
    fault = EvaluateExpression(EditText(), EditArea.result);
    if (fault == 0) {
      const double value = EditArea.result;
      const bool outside = value < -kEntryValueLimit || value > kEntryValueLimit ||
                           (kind == 'R' && (value < 0.0 || value > kRatioLimit));
      if (outside) {
        Beep();
        return false;
      }
    }
  } else {
    return true;
  }
  if (fault == 0) return true;
  CursorToFault(fault);
  Beep();
  return false;
}

// Turns the final text into the stored record.
void Convert() {
  CellValue& record = EditArea.value;
  char text[kEditTextRoom];
  const int length = Length();
  std::memcpy(text, EditText(), static_cast<size_t>(length));
  text[length] = '\0';
  uint8_t kind = record.kind;
  if (length == 0) {
    MakeTextValue(&record, kind, "");
    return;
  }
  if (kind == 'V') {
    MakeDateValue(&record, static_cast<int16_t>(std::lround(EditArea.result)), text);
    return;
  }
  if (kind == 'B' || kind == 'Y') {
    double value = 0.0;
    if (EvaluateExpression(text, value) != 0) {
      MakeTextValue(&record, kind, text);
      return;
    }
    EditArea.result = value;
    kind = 'N';
  }
  if (IsNumericKind(kind)) {
    if (IsFormulaText(text)) {
      char shown[kNumberTextRoom];
      FormatValueText(shown, sizeof shown, EditArea.result);
      MakeFormulaValue(&record, EditArea.result, text, shown);
    } else {
      MakeNumberValue(&record, EditArea.result, text);
    }
    return;
  }
  MakeTextValue(&record, kind, text);
}

void Cancel() {
  EditText()[0] = '\0';
  EditArea.length = 0;
  EditArea.cursor = 0;
}

// ---------------------------------------------------------------------------
// Keys

// One key of edit mode (the edit mode column of the key table and its end test).
KeyResult HandleEditKey() {
  if (KeyByte == Ascii::Esc) {
    KeyScan = 0;
    return KeyResult::Cancels;
  }
  if (KeyByte == Ascii::Enter) {
    KeyScan = 0;
    return KeyResult::Ends;
  }
  if (IsExtended()) {
    const int width = Width();
    switch (KeyScan) {
      case Scan::Up:
      case Scan::Down:
      case Scan::PgUp:
      case Scan::PgDn:
        return KeyResult::Ends;
      case Scan::Left:
        if (Cursor() > 0)
          --EditArea.cursor;
        else
          Beep();
        break;
      case Scan::Right:
        if (Cursor() < Length() && Cursor() < width - 1)
          ++EditArea.cursor;
        else
          Beep();
        break;
      case Scan::Home:
        if (Cursor() != 0)
          EditArea.cursor = 0;
        else
          Beep();
        break;
      case Scan::End:
        if (Cursor() == Length() || Cursor() == width - 1)
          Beep();
        else
          EditArea.cursor = static_cast<int16_t>(Length() < width - 1 ? Length() : width - 1);
        break;
      case Scan::Del:
        DeleteAtCursor();
        break;
      case Scan::F9:
        ComputeInPlace();
        break;
      case Scan::Ins:
        break;
      default:  // F2, Ctrl-Home, Ctrl-End and every other extended key
        Beep();
        break;
    }
  } else if (IsPrintable(KeyChar)) {
    PutCharacter(static_cast<char>(KeyByte));
  } else if (KeyByte == Ascii::Backspace) {
    DeleteLeft();
  } else {
    Beep();
  }
  KeyScan = 0;
  return KeyResult::Going;
}

// Edit mode until Enter or an ending cursor key with a valid text, or Esc.
Outcome RunEditMode() {
  ShowEditIndicator();
  Outcome outcome;
  for (;;) {
    PlaceCursor();
    ReadKey(kEditHelpContext);
    const KeyResult result = HandleEditKey();
    if (result == KeyResult::Cancels) {
      outcome = Outcome::Cancelled;
      break;
    }
    if (result == KeyResult::Ends && Validate()) {
      outcome = Outcome::Accepted;
      break;
    }
  }
  ClearEditIndicator();
  return outcome;
}

// A new entry from its first character on; switches into edit mode on F2, F9 and a
// failed validation, and that edit's outcome is the entry's.
Outcome RunNewEntry(uint8_t first) {
  EditArea.length = 0;
  EditArea.cursor = 0;
  EditText()[0] = '\0';
  if (IsPrintable(first)) {
    char text[2] = {static_cast<char>(first), '\0'};
    SetText(text, 1);
    EditArea.cursor = 1;
  } else {
    Beep();
  }
  DrawWholeText();
  for (;;) {
    PlaceCursor();
    ReadKey(kEditHelpContext);
    if (KeyByte == Ascii::Esc) {
      KeyScan = 0;
      return Outcome::Cancelled;
    }
    bool ends = false;
    if (KeyByte == Ascii::Enter) {
      KeyScan = 0;
      ends = true;
    } else if (IsExtended()) {
      switch (KeyScan) {
        case Scan::Home:
        case Scan::Up:
        case Scan::PgUp:
        case Scan::Left:
        case Scan::Right:
        case Scan::End:
        case Scan::Down:
        case Scan::PgDn:
        case Scan::CtrlEnd:
        case Scan::CtrlHome:
          ends = true;
          break;
        case Scan::F2:
          KeyScan = 0;
          return RunEditMode();
        case Scan::F9:
          KeyScan = 0;
          ComputeInPlace();
          return RunEditMode();
        case Scan::Del:
          DeleteAtCursor();
          break;
        default:  // Ins and every key not in the table
          Beep();
          break;
      }
      if (!ends) KeyScan = 0;
    } else {
      if (IsPrintable(KeyChar))
        PutCharacter(static_cast<char>(KeyByte));
      else if (KeyByte == Ascii::Backspace)
        DeleteLeft();
      else
        Beep();
      KeyScan = 0;
    }
    if (ends) return Validate() ? Outcome::Accepted : RunEditMode();
  }
}

// Upper-case kind for editing; a kind that is no letter is edited as a text.
void NormaliseKind() {
  uint8_t& kind = EditArea.value.kind;
  if (kind >= 'a' && kind <= 'z') kind = static_cast<uint8_t>(kind - 'a' + 'A');
  if (kind < 'A' || kind > 'Z') kind = 'T';
}

// The text already in the record, cut to the field; the payload may hold no zero at all.
void TakeRecordText() {
  char* t = EditText();
  const int room = static_cast<int>(sizeof EditArea.value.payload) - EditTextOffset(EditArea.value.kind) - 1;
  const int most = Width() < room ? Width() : room;
  int length = 0;
  while (length < most && t[length] != '\0') ++length;
  t[length] = '\0';
  EditArea.length = static_cast<int16_t>(length);
}

// Common ending of the three entries.
EditAreaData* Finish(Outcome outcome, const uint8_t* savedHints) {
  if (outcome == Outcome::Accepted)
    Convert();
  else
    Cancel();
  KeyHintList = savedHints;
  DrawKeyHints();
  return outcome == Outcome::Accepted ? &EditArea : nullptr;
}

const uint8_t* ShowEditorHints() {
  const uint8_t* saved = KeyHintList;
  KeyHintList = HintsLineEditor;
  DrawKeyHints();
  return saved;
}

// The first key of a prompt whose default is shown.
Outcome RunPromptFirstKey() {
  for (;;) {
    PlaceCursor();
    ReadKey(kEditHelpContext);
    if (KeyByte == Ascii::Esc) {
      KeyScan = 0;
      return Outcome::Cancelled;
    }
    if (KeyByte == Ascii::Enter) {
      KeyScan = 0;
      return Outcome::Accepted;
    }
    if (IsExtended()) {
      if (KeyScan == Scan::F2) {
        KeyScan = 0;
        return RunEditMode();
      }
      if (HandleEditKey() == KeyResult::Ends && Validate()) return Outcome::Accepted;
      return RunEditMode();
    }
    if (KeyByte == Ascii::Backspace) {
      DeleteLeft();
      KeyScan = 0;
      return RunEditMode();
    }
    if (IsPrintable(KeyChar)) return RunNewEntry(KeyByte);
    // A control character would start a text that cannot be typed; the default stays.
    Beep();
    KeyScan = 0;
  }
}

}  // namespace

int EditTextOffset(uint8_t kind) {
  if (IsNumericKind(kind)) return kNumericTextOffset;
  if (kind == 'V') return kDateTextOffset;
  return 0;
}

char* EditText() {
  return reinterpret_cast<char*>(EditArea.value.payload) + EditTextOffset(EditArea.value.kind);
}

bool IsFormulaText(const char* text) {
  if (*text == '-') ++text;
  return std::strpbrk(text, "+-/*%^=() ") != nullptr;
}

EditAreaData* EditNewEntry() {
  const uint8_t first = KeyByte;
  NormaliseKind();
  const uint8_t* saved = ShowEditorHints();
  return Finish(RunNewEntry(first), saved);
}

EditAreaData* EditExisting(int start) {
  NormaliseKind();
  TakeRecordText();
  int cursor = start < Length() ? start : Length();
  if (cursor > Width() - 1) cursor = Width() - 1;
  if (cursor < 0) cursor = 0;
  EditArea.cursor = static_cast<int16_t>(cursor);
  const uint8_t* saved = ShowEditorHints();
  DrawWholeText();
  return Finish(RunEditMode(), saved);
}

EditAreaData* PromptInput(const char* defaultText) {
  EditArea.value.kind = 'T';
  const uint8_t* saved = ShowEditorHints();
  char text[kEditTextRoom] = "";
  int length = 0;
  while (defaultText != nullptr && length < Width() && defaultText[length] != '\0') {
    text[length] = defaultText[length];
    ++length;
  }
  SetText(text, length);
  EditArea.cursor = 0;
  DrawWholeText();
  const Outcome outcome = length == 0 ? RunEditMode() : RunPromptFirstKey();
  EditAreaData* answer = Finish(outcome, saved);
  return answer != nullptr && Length() > 0 ? answer : nullptr;
}

void SetWorksheetEditLine() {
  EditArea.width = kWorksheetEditWidth;
  EditArea.column = kWorksheetEditColumn;
  EditArea.row = kWorksheetEditRow;
}

void LoadEditValue(uint8_t kind, const CellValue* stored) {
  if (stored != nullptr) {
    CopyCellValue(&EditArea.value, *stored);
    return;
  }
  ClearCellValue(&EditArea.value);
  EditArea.value.kind = kind;
  std::memset(EditArea.value.payload, 0, kNumericTextOffset + 1);
}
