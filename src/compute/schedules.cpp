/*
 * Gives the schedule computations their common steps over the ordered entry list: finding a form
 * copy, settling whose copy it is, and reading or writing detail lines. The functions share
 * CurrentPosition; most take the form and copy from it and change only item and sub, so a caller
 * must be positioned on the right copy first. Those that move sub put it back to 1, so that later
 * item lookups do not start on a detail line.
 */
#include "compute/schedules.h"

#include <cctype>

#include "compute/framework.h"
#include "model/detailline.h"
#include "model/detailtable.h"
#include "model/entrylist.h"
#include "model/position.h"

namespace {

constexpr size_t kNameLimit = 79;  // a name must be shorter

// Orders by form kind first and copy number second; zero means the entry belongs to the copy.
int CompareCopy(const EntryNode& node, int kind, int copy) {
  if (node.form != kind) return node.form < kind ? -1 : 1;
  if (node.mult != copy) return node.mult < copy ? -1 : 1;
  return 0;
}

// The shown text of a cell of the current form copy, "" when absent.
std::string ItemText(int item) {
  const EntryNode* node = FindCell(item);
  if (node == nullptr || IsDetailLine(*node)) return std::string();
  return CellShownText(node->value);
}

}  // namespace

// Walks forward past smaller entries, then back while the one before still qualifies, to reach the
// first entry at or after the copy. With copies 1 and 3 filled, asking for 2 stops on copy 3 and
// gives Missing; asking for 4 gives End.
CopySearch FindFormCopy(int kind, int copy) {
  PositionOnFormCopy(kind, copy);
  EntryNode* node = CurrentNode;
  // The search ends on the copy's first entry or next to its place.
  while (node != nullptr && CompareCopy(*node, kind, copy) < 0) node = node->next;
  while (node != nullptr && node->prev != nullptr && CompareCopy(*node->prev, kind, copy) >= 0) node = node->prev;
  if (node == nullptr || node->form != kind) return CopySearch::End;
  // Also set for Missing, where both name an entry of the later copy.
  FormAnchor = CurrentNode = node;
  return node->mult == copy ? CopySearch::Present : CopySearch::Missing;
}

void ReportCopyNumber(int copy) { RunningProgress().CopyNumber(copy); }

void ReadReturnIdentity(ReturnIdentity* identity) {
  CurrentPosition = {1, 1, 1, 1};
  identity->yourNumber = ItemText(7);
  identity->spouseNumber = ItemText(10);
  identity->yourFirst = ItemText(201);
  identity->yourLast = ItemText(202);
  identity->spouseFirst = ItemText(204);
  identity->spouseLast = ItemText(205);
}

char OwnerCode(int item) {
  const EntryNode* node = FindCell(item);
  if (node == nullptr) return 'T';
  const char* text = IsDetailLine(*node) ? "" : CellShownText(node->value);
  // An empty text gives code 0, unlike an absent cell, which gives T. The cast is needed because
  // toupper is undefined for negative char values.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

char OwnerCodeOfCopy(int item, int copy, char previous) {
  // The existence test comes first because OwnerCode answers T for an absent cell, which would
  // make an uncoded second copy the taxpayer's.
  const char code = CellExists(item) ? OwnerCode(item) : 0;
  if (code == 'T' || code == 'S') return code;
  if (copy <= 1) return 'T';
  return previous == 'T' ? 'S' : 'T';
}

void StoreTextItem(int item, const char* text) {
  CurrentPosition.item = static_cast<int16_t>(item);
  if (const Notice notice = StoreNotice(PutText(FindCurrentCell(), static_cast<int16_t>(item), text)))
    RunningProgress().Report(notice);
}

void WriteOwnerIdentity(const ReturnIdentity& identity, char code) {
  const bool spouse = code == 'S';
  const std::string& first = spouse ? identity.spouseFirst : identity.yourFirst;
  // A spouse without a last name of their own gets the taxpayer's.
  const std::string& last = spouse && !identity.spouseLast.empty() ? identity.spouseLast : identity.yourLast;
  std::string name = first;
  if (!last.empty()) {
    if (!name.empty()) name += ' ';
    name += last;
  }
  // A name of 78 characters is stored, one of 79 is not.
  if (!name.empty() && name.size() < kNameLimit) StoreTextItem(3, name.c_str());
  const std::string& number = spouse ? identity.spouseNumber : identity.yourNumber;
  if (!number.empty()) StoreTextItem(4, number.c_str());
}

EntryNode* FirstScheduleLine(const DetailSchedule& schedule) { return ScheduleLineAfter(schedule, 0); }

EntryNode* ScheduleLineAfter(const DetailSchedule& schedule, int sub) {
  CurrentPosition.item = static_cast<int16_t>(schedule.storageItem);
  CurrentPosition.sub = static_cast<int16_t>(sub + 1);
  EntryNode* node = FindCurrentCell();
  if (node != nullptr && CompareKeys(KeyOf(*node), CurrentKey()) < 0) node = node->next;
  CurrentPosition.sub = 1;
  // Subs only grow, also in a list a file left out of order: every loop ends.
  return IsScheduleLine(node, schedule) && node->sub > sub ? node : nullptr;
}

// The totals line shares the storage item, so the upper bound on sub keeps loops from treating it
// as an entry.
bool IsScheduleLine(const EntryNode* node, const DetailSchedule& schedule) {
  return node != nullptr && node->form == CurrentPosition.form && node->mult == CurrentPosition.mult &&
         node->item == schedule.storageItem && node->sub >= 1 && node->sub < kTotalsLine;
}

double LineNumber(const EntryNode* line, int column) {
  if (line == nullptr) return 0.0;
  const CellValue* value = DetailColumn(*line, column);
  return value != nullptr ? CellNumber(*value) : 0.0;
}

void StoreLineNumber(const DetailSchedule& schedule, int sub, int column, double value) {
  CurrentPosition.item = static_cast<int16_t>(schedule.storageItem);
  CurrentPosition.sub = static_cast<int16_t>(sub);
  // Zero is kept as an absent column, which LineNumber reads back as 0.
  if (value == 0.0) {
    EraseDetailColumnAt(column);
  } else {
    CellValue record;
    MakeNumberValue(&record, value, FormatNumber(value));
    if (const Notice notice = StoreDetailColumn(column, schedule.columnCount, record)) RunningProgress().Report(notice);
  }
  CurrentPosition.sub = 1;
}

int FirstNumericColumn(const DetailSchedule& schedule) {
  int column = 0;
  while (column < schedule.columnCount && schedule.columnKinds[column] != 'n') ++column;
  // Without a numeric column this equals columnCount, so check it before using it as an index.
  return column;
}
