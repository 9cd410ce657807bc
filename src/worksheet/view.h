// The worksheet: one form copy drawn from its description records with the
// client's values, twenty form lines at a time.
#pragma once
#include <cstdint>

struct DescriptionNode;
struct EntryNode;
struct CellValue;

constexpr int kFirstFormRow = 4;
constexpr int kFormRows = 20;

extern DescriptionNode* FormStart;
extern DescriptionNode* CurrentDescription;
extern int16_t CursorLine;
extern int16_t CursorColumn;
extern int16_t TopLine;
extern int16_t CursorRow;
extern int16_t FirstItem;
extern int16_t LastItem;
extern int16_t FirstLine;
extern int16_t LastLine;
extern int16_t PointMode;

void EnterFormCopy();
void ShowFormTop();
void ShowFirstForm();
void RepaintWorksheet();
// Repaints what RedrawRequest asks for: 1 the first form, 2 the form from its top, 3 the
// worksheet in place.
void RepaintAsRequested();
void DrawStatusLine();
void DrawStatusValues();
void DrawPrompt();
void DrawFormRows();
void DrawLines(int firstRow, int item, int count, DescriptionNode* record, EntryNode* entry);
void ScrollInBelow(int newLines, int lineEnds, DescriptionNode* startRecord, EntryNode* startEntry);
void ScrollInAbove(int newLines);
void ShowCurrentCell(bool highlighted);

// The next or previous record of the current form; null at the form's ends.
DescriptionNode* NextRecord(const DescriptionNode* record);
DescriptionNode* PrevRecord(const DescriptionNode* record);
// Screen column of a record's cell: the widths before it on its line plus its own label.
int CellColumnOf(const DescriptionNode* record);
// The text a value shows in a cell and the text shown on line 2.
const char* CellDisplayText(const CellValue& value);
const char* CellLine2Text(const CellValue& value, uint8_t cellKind);

void ResetWorksheetState();
