#include "report/report.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "compute/framework.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "report/jsonio.h"
#include "report/program.h"
#include "report/summary.h"

namespace report {

namespace {

constexpr int kStatusWidth = 8;
constexpr int kAmountWidth = 14;

// The columns of the summary: header, CSV name and the amount.
struct SummaryColumn {
  const char* header;
  const char* csvName;
  const SummaryAmount& (*amount)(const ReturnSummary&);
};

const SummaryColumn kSummaryColumns[] = {
    {"AGI", "adjusted_gross_income", [](const ReturnSummary& s) -> const SummaryAmount& { return s.Line(114); }},
    {"Taxable inc", "taxable_income", [](const ReturnSummary& s) -> const SummaryAmount& { return s.Line(133); }},
    {"Tax", "tax", [](const ReturnSummary& s) -> const SummaryAmount& { return s.Line(140); }},
    {"Credits", "credits", [](const ReturnSummary& s) -> const SummaryAmount& { return s.Line(154); }},
    {"Other taxes", "other_taxes", [](const ReturnSummary& s) -> const SummaryAmount& { return s.otherTaxes; }},
    {"Total tax", "total_tax", [](const ReturnSummary& s) -> const SummaryAmount& { return s.Line(163); }},
    {"Payments", "total_payments", [](const ReturnSummary& s) -> const SummaryAmount& { return s.Line(172); }},
    {"Due/<Refund>", "balance_due", [](const ReturnSummary& s) -> const SummaryAmount& { return s.balanceDue; }},
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

size_t ItemWidth(const ItemColumn& column) {
  return column.header.size() + 2 > static_cast<size_t>(kAmountWidth) ? column.header.size() + 2 : kAmountWidth;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The amount's own text for CSV: the number as its cell holds it, 0 for none, or
// the word typed into the cell.
std::string CsvAmount(const SummaryAmount& amount) { return amount.text.empty() ? "0" : amount.text; }

// A chosen cell as an amount (a word in it, or a cell of any kind, keeps its text).
SummaryAmount ItemAmount(const ItemColumn& column) {
  SummaryAmount amount;
  CurrentPosition = {static_cast<int16_t>(column.form), static_cast<int16_t>(column.copy),
                     static_cast<int16_t>(column.item), 1};
  if (FormTypeOf(column.form).maxMultiples == 0) CurrentPosition.mult = 1;
  CurrentNode = FindFromAnchor();
  const EntryNode* node = IsCurrentKey(CurrentNode) ? CurrentNode : nullptr;
  if (node == nullptr || IsDetailLine(*node)) return amount;
  amount.text = CellShownText(node->value);
  amount.formula = node->value.kind == 'f';
  amount.numeric = node->value.kind == 'n' || node->value.kind == 'f';
  amount.value = CellNumber(node->value);
  return amount;
}

std::string TableRow(const Options& options, const std::string& client, const ReturnSummary& summary,
                     const std::vector<SummaryAmount>& items) {
  std::string row = Padded(client, options.clientWidth) + " " + Padded(summary.filingStatus, kStatusWidth);
  for (const SummaryColumn& column : kSummaryColumns) row += AmountField(column.amount(summary), kAmountWidth);
  for (size_t i = 0; i < items.size(); ++i) {
    const int width = static_cast<int>(ItemWidth(options.items[i]));
    row += AmountField(items[i], width);
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row + "\n";
}

std::string CsvRow(const std::string& path, const std::string& client, const ReturnSummary& summary,
                   const std::vector<SummaryAmount>& items) {
  std::string row = CsvField(path) + "," + CsvField(client) + "," + summary.filingStatus;
  for (const SummaryColumn& column : kSummaryColumns) row += "," + CsvField(CsvAmount(column.amount(summary)));
  for (const SummaryAmount& item : items) row += "," + CsvField(item.text);
  return row + "\r\n";
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

}  // namespace

int FormKindNamed(const std::string& text) {
  const std::string wanted = Lower(text);
  if (wanted.empty()) return 0;
  for (int kind = 1; kind < kFormKindCount; ++kind) {
    const std::string name = Lower(FormTypeOf(kind).name);
    if (name == wanted) return kind;
    const size_t blank = name.find(' ');
    if (blank != std::string::npos && name.substr(blank + 1) == wanted) return kind;
  }
  return 0;
}

bool ParseItemColumns(const std::string& text, std::vector<ItemColumn>& columns, std::string& error) {
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string chosen = text.substr(at, end - at);
    at = end + 1;
    ItemColumn column;
    column.header = chosen;
    const size_t colon = chosen.rfind(':');
    if (colon == std::string::npos) {
      error = "\"" + chosen + "\" is not FORM:ITEM";
      return false;
    }
    std::string form = chosen.substr(0, colon);
    const size_t slash = form.rfind('/');
    auto number = [](const std::string& digits, int low, int high, int& out) {
      if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
      out = std::atoi(digits.c_str());
      return out >= low && out <= high;
    };
    if (slash != std::string::npos) {
      if (!number(form.substr(slash + 1), 1, 99, column.copy)) {
        error = "\"" + chosen + "\": the copy is a number from 1 to 99";
        return false;
      }
      form = form.substr(0, slash);
    }
    column.form = FormKindNamed(form);
    if (column.form == 0) {
      error = "\"" + chosen + "\": no form is called \"" + form + "\"";
      return false;
    }
    if (!number(chosen.substr(colon + 1), 1, 999, column.item)) {
      error = "\"" + chosen + "\": the item is a number from 1 to 999";
      return false;
    }
    columns.push_back(column);
  }
  return true;
}

std::string ClientNameForPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string OutputHeader(const Options& options) {
  if (options.format == Format::kJson) return {};
  if (options.format == Format::kCsv) {
    std::string header = "file,client,filing_status";
    for (const SummaryColumn& column : kSummaryColumns) header += std::string(",") + column.csvName;
    for (const ItemColumn& item : options.items) header += "," + CsvField(item.header);
    return header + "\r\n";
  }
  std::string header = Padded("Client", options.clientWidth) + " " + Padded("Status", kStatusWidth);
  // An amount's last column holds its ">" or blank.
  for (const SummaryColumn& column : kSummaryColumns) header += RightAligned(column.header, kAmountWidth - 1) + " ";
  for (const ItemColumn& item : options.items) header += RightAligned(item.header, ItemWidth(item) - 1) + " ";
  while (!header.empty() && header.back() == ' ') header.pop_back();
  return header + "\n";
}

FileResult ReportFile(const Options& options, const std::string& path) {
  FileResult result;
  const std::string client = ClientNameForPath(path);
  const std::string absolute = AbsolutePath(path);
  std::string error;
  if (!LoadReturnFile(absolute, client, error)) {
    result.ok = false;
    result.err = path + ": refused: " + error + "\n";
    return result;
  }
  if (!ComputeReturn(error)) {
    result.ok = false;
    result.err = path + ": not computed: " + error + "\n";
    ClearReturn();
    return result;
  }
  const ReturnSummary summary = TakeSummary();
  std::vector<SummaryAmount> items;
  for (const ItemColumn& column : options.items) items.push_back(ItemAmount(column));

  switch (options.format) {
    case Format::kTable: result.out = TableRow(options, client, summary, items); break;
    case Format::kCsv: result.out = CsvRow(path, client, summary, items); break;
    case Format::kJson: result.out = ReturnToJson(path, client, summary, options.prettyJson) + "\n"; break;
  }

  if (options.save && !SaveReturn(absolute, error)) {
    result.ok = false;
    result.err += path + ": not saved: " + error + "\n";
  }
  if (options.printMode >= 0) {
    std::string where;
    if (!PrintReturn(options.printMode, options.printTo, where, error)) {
      result.ok = false;
      result.err += path + ": not printed: " + error + "\n";
    }
  }
  ClearReturn();
  return result;
}

}  // namespace report
