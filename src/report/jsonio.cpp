/*
 * Turns the return in memory into a JSON document, and such a document back into the bytes of a
 * client file. On the way out each cell record becomes named fields, and ValueRecord then rebuilds
 * the record from them; where the bytes differ, the record is added in hex so that nothing is
 * lost. On the way in the text is parsed, checked entry by entry, encoded, sorted by key and
 * joined; loading the result is left to the caller. The helpers report a bad value by throwing
 * Fault, which ClientImageFromJson turns into its error text. Both directions consult tables built
 * from the global form descriptions, so those must be read first.
 */
#include "report/jsonio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "compute/framework.h"
#include "compute/summary.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/cp437.h"
#include "report/program.h"
#include "report/report.h"
#include "report/summary.h"

namespace report {

// Fields stay in the order they are written: form, copy, item first.
using json = nlohmann::ordered_json;

namespace {

constexpr int kMostDepth = 16;  // a document of the layout above nests 5 deep
constexpr const char* kTextKinds = "tTDSECOZBY";
// One byte for the form, one for the copy and twelve 16-bit fields: 2 + 12 * 2 = 26. The carry
// code's text starts right after them.
constexpr int kCarryBytes = 26;
// The fields of a carry code's destination record after its form and copy bytes.
constexpr const char* kCarryFields[] = {"item",   "line",          "screen_column", "screen_line", "top",
                                        "schedule", "opening_item", "schedule_top", "column",      "column_count",
                                        "end_mode", "schedule_screen_column"};

// ---------------------------------------------------------------------------
// Labels and kinds of the described cells, per form kind and item.

struct DescribedItems {
  // The description block the tables were built from; a different DescriptionBlock means they are
  // stale.
  const uint8_t* block = nullptr;
  // Indexed by item number, trimmed of spaces and still in code page 437.
  std::vector<std::string> labels[kDescriptionFormKinds];
  // Indexed like the labels; 0 marks an item without a description.
  std::vector<uint8_t> kinds[kDescriptionFormKinds];
};

// Builds the tables on first use and again when DescriptionBlock has changed; as long as that
// pointer is null they are rebuilt on each call. The reference is to one static object, so a
// rebuild replaces what earlier callers hold.
const DescribedItems& Described() {
  static DescribedItems items;
  if (items.block == DescriptionBlock && items.block != nullptr) return items;
  items.block = DescriptionBlock;
  for (int form = 0; form < kDescriptionFormKinds; ++form) {
    // Slot 0 stays unused, so that items 1 to 999 index the table directly.
    items.labels[form].assign(1000, std::string());
    items.kinds[form].assign(1000, 0);
  }
  for (const DescriptionNode* node = DescriptionList; node != nullptr; node = node->next) {
    if (node->form >= kDescriptionFormKinds || node->item < 1 || node->item > 999) continue;
    std::string label = node->label;
    const size_t first = label.find_first_not_of(' ');
    const size_t last = label.find_last_not_of(' ');
    label = first == std::string::npos ? std::string() : label.substr(first, last - first + 1);
    // Should two nodes describe the same form and item, the later one in the list wins.
    items.labels[node->form][node->item] = label;
    items.kinds[node->form][node->item] = node->cellKind;
  }
  return items;
}

// Whether the preparer types the cell: every cell but the protected ones and those a
// detail schedule feeds; every detail line but the totals line.
bool IsTyped(int form, int item, int sub, bool detailLine) {
  // The description's cell kind plays no part for a detail line.
  if (detailLine) return sub != kScheduleTotalsLine;
  // Outside the tables there is nothing to look up, and the entry is kept as typed; the test also
  // guards the indexing below.
  if (form < 1 || form >= kDescriptionFormKinds || item < 1 || item > 999) return true;
  const uint8_t kind = Described().kinds[form][item];
  if (kind == 0) return true;  // not described: kept as it is
  // Kind 'p' and the kinds 'A' to 'Z' are the ones not typed; a small letter other than 'p' leaves
  // the cell typed.
  return kind != 'p' && !(kind >= 'A' && kind <= 'Z');
}

// ---------------------------------------------------------------------------
// Texts

void AppendUtf8(std::string& out, char32_t code) {
  // The shifts bind tighter than the | beside them. U+00E9 takes the two-byte branch: 0xC0 | 3 and
  // 0x80 | 0x29 give C3 A9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // Three bytes reach up to U+FFFF, which covers code page 437. U+2502 gives E2 94 82.
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Hex(const uint8_t* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// Takes digits of either case. An empty text succeeds with no bytes; after a failure `bytes` may
// hold the part already read.
bool FromHex(const std::string& text, std::string& bytes) {
  if (text.size() % 2 != 0) return false;
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high << 4 | low);
  }
  return true;
}

// A zero-terminated text of the record, read no further than `end`.
std::string TextAt(const uint8_t* p, const uint8_t* end) {
  std::string text;
  while (p < end && *p != 0) text += static_cast<char>(*p++);
  return Cp437ToUtf8(text);
}

// Low byte first; the cast restores the sign, so FF FF reads as -1.
int16_t Int16At(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

std::string FormName(int form) { return FormTypeOf(form).name; }

// ---------------------------------------------------------------------------
// Values to JSON

json ValueToJson(const CellValue& value) {
  json out = json::object();
  const uint8_t* payload = value.payload;
  // A record of length L takes L + 3 bytes: the length, the kind and L + 1 bytes of payload.
  const uint8_t* end = value.payload + value.length + 1;  // the terminator is the last byte
  const char kind = static_cast<char>(value.kind);
  if (kind == 'n') {
    out["type"] = "n";
    out["value"] = CellNumber(value);
    // The typed text starts at payload byte 9. A length of 9 puts `end` at byte 10, so there is at
    // least one byte to read; a shorter record has no text.
    out["text"] = value.length >= 9 ? TextAt(payload + 9, end) : "";
  } else if (kind == 'f') {
    out["type"] = "f";
    out["formula"] = CellFormulaText(value) ? Cp437ToUtf8(CellFormulaText(value)) : "";
    out["value"] = CellNumber(value);
    out["text"] = Cp437ToUtf8(CellShownText(value));
  } else if (kind == 'v') {
    out["type"] = "v";
    out["day"] = CellDayNumber(value);
    out["text"] = value.length >= 2 ? TextAt(payload + 2, end) : "";
  } else if (kind == 'a' && value.length >= kCarryBytes + 1) {
    out["type"] = "a";
    json to = json::object();
    // A form byte outside 1 to 40 has no name to look up and is written as a number, which
    // ValueRecord takes back.
    to["form"] = payload[0] >= 1 && payload[0] <= 40 ? json(FormName(payload[0])) : json(payload[0]);
    to["copy"] = payload[1];
    // Field i lies at payload byte 2 + 2 * i: "item" at 2, "column" (i = 8) at 18.
    for (int i = 0; i < 12; ++i) to[kCarryFields[i]] = Int16At(payload + 2 + 2 * i);
    out["to"] = to;
    out["text"] = TextAt(payload + kCarryBytes, end);
  } else if (kind != 0 && std::strchr(kTextKinds, kind) != nullptr) {
    out["type"] = std::string(1, kind);
    out["text"] = TextAt(payload, end);
  } else {
    // An unknown kind, or a carry code too short for its destination (type 97), gets a number for
    // its type. ValueRecord refuses that, which makes EntryToJson add the record's bytes, and
    // these alone bring the value back.
    out["type"] = static_cast<int>(value.kind);
  }
  return out;
}

// ---------------------------------------------------------------------------
// JSON to values

struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `where` is the JSON pointer of the faulty place and leads the message.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw Fault(where + ": " + what); }

// Null only when the name is absent. A field that is present as JSON null gives a pointer, so it
// meets the callers' type checks instead of their fallback.
const json* Field(const json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// Without a `fallback` the field is required. The fallback is returned without a range check.
long WholeNumber(const json& object, const char* name, long low, long high, const std::string& where,
                 const long* fallback = nullptr) {
  const json* value = Field(object, name);
  if (value == nullptr) {
    if (fallback != nullptr) return *fallback;
    Fail(where, std::string("\"") + name + "\" is missing");
  }
  // A number written with a fraction or exponent, such as 1.0, is not an integer to the JSON
  // library and is refused.
  if (!value->is_number_integer() || value->get<long long>() < low || value->get<long long>() > high)
    Fail(where + "/" + name, "a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                                 " is wanted");
  return static_cast<long>(value->get<long long>());
}

double Number(const json& object, const char* name, const std::string& where) {
  const json* value = Field(object, name);
  if (value == nullptr) Fail(where, std::string("\"") + name + "\" is missing");
  if (!value->is_number() || !std::isfinite(value->get<double>())) Fail(where + "/" + name, "a number is wanted");
  return value->get<double>();
}

// The text in code page 437; `fallback` when absent (null: it must be there).
std::string Text(const json& object, const char* name, const std::string& where, const char* fallback) {
  const json* value = Field(object, name);
  if (value == nullptr) {
    // The fallback is returned unconverted, so it has to be in code page 437 already.
    if (fallback != nullptr) return fallback;
    Fail(where, std::string("\"") + name + "\" is missing");
  }
  if (!value->is_string()) Fail(where + "/" + name, "a text is wanted");
  std::string bytes;
  if (!Utf8ToCp437(value->get<std::string>(), bytes))
    Fail(where + "/" + name, "a character that the program's character set does not have");
  return bytes;
}

// Accepts a name or a number from 1 to 40; FormKindNamed answers 0 for a name it does not know.
int FormOf(const json& value, const std::string& where) {
  if (value.is_string()) {
    const int kind = FormKindNamed(value.get<std::string>());
    if (kind == 0) Fail(where, "no form is called \"" + value.get<std::string>() + "\"");
    return kind;
  }
  if (value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 40)
    return static_cast<int>(value.get<long long>());
  Fail(where, "a form's name is wanted");
}

// Low byte first, the order Int16At reads: 300 becomes 2C 01 and -2 becomes FE FF.
void Put16(std::string& out, long value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

// The record (L + 3 bytes) of a value object.
std::string ValueRecord(const json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "a value object is wanted");
  // "record" wins over the other fields: where it is present, a change to "text" or "value" beside
  // it has no effect until "record" is removed.
  if (const json* record = Field(value, "record")) {
    std::string bytes;
    if (!record->is_string() || !FromHex(record->get<std::string>(), bytes)) Fail(where + "/record", "hex digits are wanted");
    // The first byte is the record's own length, read unsigned. It must agree with the size:
    // length 2 needs 5 bytes, thus 10 hex digits.
    const int length = bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]);
    if (length < 1 || length > kMaxValueLength || bytes.size() != static_cast<size_t>(length) + 3)
      Fail(where + "/record", "a record of length 1 to 110 and its 3 more bytes is wanted");
    return bytes;
  }
  const json* type = Field(value, "type");
  if (type == nullptr || !type->is_string()) Fail(where, "\"type\" is missing or not a text");
  const std::string kind = type->get<std::string>();
  CellValue record;
  if (kind == "n") {
    const double number = Number(value, "value", where);
    // Only "value" is required; without "text" the number is shown as FormatNumber writes it.
    const std::string text = Text(value, "text", where, FormatNumber(number));
    MakeNumberValue(&record, number, text.c_str());
  } else if (kind == "f") {
    const double number = Number(value, "value", where);
    const std::string formula = Text(value, "formula", where, nullptr);
    const std::string text = Text(value, "text", where, FormatNumber(number));
    MakeFormulaValue(&record, number, formula.c_str(), text.c_str());
  } else if (kind == "v") {
    const long day = WholeNumber(value, "day", -32768, 32767, where);
    const std::string text = Text(value, "text", where, "");
    MakeDateValue(&record, static_cast<int16_t>(day), text.c_str());
  } else if (kind == "a") {
    const json* to = Field(value, "to");
    if (to == nullptr || !to->is_object()) Fail(where, "\"to\" (the carry code's destination) is missing");
    const json* form = Field(*to, "form");
    if (form == nullptr) Fail(where + "/to", "\"form\" is missing");
    std::string destination;
    // Any number that fits the byte is taken, wider than FormOf's 1 to 40, so that the raw form
    // bytes ValueToJson writes can return. Names go through FormOf.
    destination += static_cast<char>(form->is_number_integer() && form->get<long long>() >= 0 &&
                                             form->get<long long>() <= 255
                                         ? static_cast<int>(form->get<long long>())
                                         : FormOf(*form, where + "/to/form"));
    destination += static_cast<char>(WholeNumber(*to, "copy", 0, 255, where + "/to"));
    // The fields are written in the order of kCarryFields, which is their order in the record;
    // reordering that list would change both directions.
    for (const char* name : kCarryFields) Put16(destination, WholeNumber(*to, name, -32768, 32767, where + "/to"));
    const std::string text = Text(value, "text", where, nullptr);
    // With the maximum of 110 this leaves 110 - 26 - 1 = 83 bytes of text, counted in code page
    // 437.
    if (text.size() > static_cast<size_t>(kMaxValueLength - kCarryBytes - 1))
      Fail(where + "/text", "longer than the cell takes");
    // The length counts the destination, the text and one of the two closing zeros. Text "AB"
    // gives length 29 and 1 + 1 + 26 + 2 + 2 = 32 bytes, which is L + 3.
    const std::string bytes = std::string(1, static_cast<char>(kCarryBytes + text.size() + 1)) + "a" + destination +
                              text + std::string(2, '\0');
    return bytes;
  } else if (kind.size() == 1 && std::strchr(kTextKinds, kind[0]) != nullptr) {
    const std::string text = Text(value, "text", where, nullptr);
    if (text.empty()) Fail(where + "/text", "an empty text is no value (leave the entry out)");
    MakeTextValue(&record, static_cast<uint8_t>(kind[0]), text.c_str());
  } else {
    Fail(where + "/type", "\"" + kind + "\" is no type of value");
  }
  if (record.length > kMaxValueLength) Fail(where, "longer than a cell takes");
  // Copies the front of the struct as it lies in memory, so CellValue must keep length, kind and
  // payload adjoining, in that order.
  return std::string(reinterpret_cast<const char*>(&record), static_cast<size_t>(record.length) + 3);
}

json EntryToJson(const EntryNode& node) {
  const DescribedItems& described = Described();
  json out = json::object();
  out["form"] = FormName(node.form);
  out["copy"] = node.mult;
  out["item"] = node.item;
  const bool line = IsDetailLine(node);
  if (line) out["line"] = node.sub;
  // The bounds are those of the description tables; an entry outside them has no "label".
  if (node.form >= 1 && node.form < kDescriptionFormKinds && node.item >= 1 && node.item <= 999)
    out["label"] = Cp437ToUtf8(described.labels[node.form][node.item]);
  out["typed"] = IsTyped(node.form, node.item, node.sub, line);
  auto withRecord = [](json value, const CellValue& record) {
    // A record the fields do not give back as it is keeps its bytes too.
    const std::string bytes(reinterpret_cast<const char*>(&record), static_cast<size_t>(record.length) + 3);
    bool same = false;
    try {
      // The place is left empty because a Fault here is caught and its message dropped; it only
      // means that the fields are not enough.
      same = ValueRecord(value, "") == bytes;
    } catch (const Fault&) {
    }
    if (!same) value["record"] = Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return value;
  };
  if (!line) {
    json value = withRecord(ValueToJson(node.value), node.value);
    // A cell's value fields stand directly in the entry, beside form and item, which is why
    // ClientImageFromJson can hand the whole entry to ValueRecord.
    for (auto& [key, field] : value.items()) out[key] = field;
    return out;
  }
  out["type"] = "line";
  json columns = json::array();
  for (int column = 0; column < DetailColumnCount(node); ++column) {
    const CellValue* value = DetailColumn(node, column);
    // An empty column still takes its place as null, since columns are known by position alone. A
    // length out of range is written as null too.
    if (value == nullptr || value->length < 1 || value->length > kMaxValueLength) columns.push_back(nullptr);
    else columns.push_back(withRecord(ValueToJson(*value), *value));
  }
  out["columns"] = columns;
  return out;
}

json AmountJson(const SummaryAmount& amount) {
  // A text is given only when the amount is not numeric and has one; otherwise the number is
  // written.
  if (!amount.numeric && !amount.text.empty()) return Cp437ToUtf8(amount.text);
  return amount.value;
}

// The window's rows under names of their own.
constexpr const char* kSummaryNames[kSummaryLineCount] = {
    "total_income", "adjustments", "adjusted_gross_income", "deductions", "exemptions", "taxable_income",
    "tax",          "additional_taxes", "credits",          "total_tax",  "total_payments"};

std::string LineAndColumn(const std::string& text, size_t at) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') ++line, column = 1;
    else ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

struct KeyedRecord {
  // Holds the same four numbers that open `bytes`, kept apart for sorting.
  EntryKey key;
  // The index in the document's "entries", needed after the sort to name the entry in an error.
  size_t entry;
  std::string bytes;
};

}  // namespace

std::string Cp437ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

bool Utf8ToCp437(const std::string& text, std::string& bytes) {
  bytes.clear();
  for (size_t i = 0; i < text.size();) {
    // The lead byte tells how many bytes follow and holds the top bits of the code. A stray
    // continuation byte matches none of the patterns and is refused.
    const auto lead = static_cast<uint8_t>(text[i]);
    char32_t code = 0;
    int more = 0;
    if (lead < 0x80) code = lead;
    else if ((lead & 0xE0) == 0xC0) code = lead & 0x1F, more = 1;
    else if ((lead & 0xF0) == 0xE0) code = lead & 0x0F, more = 2;
    else if ((lead & 0xF8) == 0xF0) code = lead & 0x07, more = 3;
    else return false;
    // Checked before the loop below reads ahead: a text ending inside a character is refused.
    if (i + 1 + static_cast<size_t>(more) > text.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      // Each further byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
      code = code << 6 | (next & 0x3F);
    }
    i += 1 + static_cast<size_t>(more);
    // U+0000 is refused since a zero byte ends a text in the records.
    const int byte = code == 0 ? -1 : UnicodeToCp437(code);
    if (byte <= 0) return false;
    bytes += static_cast<char>(byte);
  }
  return true;
}

std::string ReturnToJson(const std::string& file, const std::string& client, const ReturnSummary& summary,
                         bool pretty) {
  json document = json::object();
  document["file"] = file;
  document["client"] = client;
  json figures = json::object();
  figures["filing_status"] = summary.filingStatus;
  // Bounded by both the names and the lines present, so a shorter summary just leaves out the last
  // figures.
  for (int i = 0; i < kSummaryLineCount && i < static_cast<int>(summary.lines.size()); ++i)
    figures[kSummaryNames[i]] = AmountJson(summary.lines[static_cast<size_t>(i)]);
  figures["other_taxes"] = AmountJson(summary.otherTaxes);
  figures["balance_due"] = AmountJson(summary.balanceDue);
  document["summary"] = figures;
  json entries = json::array();
  // Takes the global list as it stands, in list order, computed entries included.
  for (const EntryNode* node = EntryList.head; node != nullptr; node = node->next) entries.push_back(EntryToJson(*node));
  document["entries"] = entries;
  // File names are the host's bytes: what is no UTF-8 is replaced rather than refused.
  return document.dump(pretty ? 2 : -1, ' ', false, json::error_handler_t::replace);
}

bool ClientImageFromJson(const std::string& text, std::string& image, std::string& error) {
  json document;
  try {
    // Runs during the parse, so a document nested too deep is given up as soon as the limit is
    // passed. The Fault it throws leaves json::parse and is caught below.
    const json::parser_callback_t depthCheck = [](int depth, json::parse_event_t, json&) {
      if (depth > kMostDepth) throw Fault("nested deeper than " + std::to_string(kMostDepth) + " levels");
      return true;
    };
    document = json::parse(text, depthCheck);
  } catch (const json::parse_error& fault) {
    std::string what = fault.what();
    // The library's messages open with an identifier in brackets; only what follows it is kept.
    const size_t bracket = what.find("] ");
    error = bracket == std::string::npos ? what : what.substr(bracket + 2);
    return false;
  } catch (const json::out_of_range& fault) {
    // A number too large for a double: the message quotes it, the place is where it stands.
    std::string what = fault.what();
    const size_t bracket = what.find("] ");
    error = bracket == std::string::npos ? what : what.substr(bracket + 2);
    // The number stands between the first and last quote of the message. With fewer than two
    // quotes, or nothing between them, no place is added.
    const size_t open = what.find('\''), close = what.rfind('\'');
    if (open != std::string::npos && close > open + 1) {
      // The place given is the first spot where the quoted digits occur in the text.
      const size_t at = text.find(what.substr(open + 1, close - open - 1));
      if (at != std::string::npos) error += " at " + LineAndColumn(text, at);
    }
    return false;
  } catch (const Fault& fault) {
    error = fault.what();
    return false;
  }

  std::vector<KeyedRecord> records;
  try {
    if (!document.is_object()) Fail("/", "the document is not an object");
    const json* entries = Field(document, "entries");
    if (entries == nullptr || !entries->is_array()) Fail("/entries", "missing, or not an array");
    for (size_t i = 0; i < entries->size(); ++i) {
      const json& entry = (*entries)[i];
      const std::string where = "/entries/" + std::to_string(i);
      if (!entry.is_object()) Fail(where, "an object is wanted");
      const json* formField = Field(entry, "form");
      if (formField == nullptr) Fail(where, "\"form\" is missing");
      const int form = FormOf(*formField, where + "/form");
      // A named variable because WholeNumber takes its fallback by pointer; an entry without
      // "copy" is copy 1.
      const long one = 1;
      const long copy = WholeNumber(entry, "copy", 1, 99, where, &one);
      if (copy != 1 && FormTypeOf(form).maxMultiples == 0) Fail(where + "/copy", FormName(form) + " has no copies");
      const long item = WholeNumber(entry, "item", 1, 999, where);
      const json* type = Field(entry, "type");
      // A "type" that is a number is let through here; such an entry succeeds through its
      // "record".
      const bool line = type != nullptr && type->is_string() && type->get<std::string>() == "line";
      const long sub = line ? WholeNumber(entry, "line", 1, kScheduleTotalsLine, where) : 1;
      // Decided by the form descriptions; the document's own "typed" is not read. Skipped entries
      // have their values neither checked nor compared for duplicates.
      if (!IsTyped(form, static_cast<int>(item), static_cast<int>(sub), line)) continue;

      // The key takes six bytes: form 3, copy 1, item 300, sub 1 gives 03 01 2C 01 01 00.
      std::string bytes;
      bytes += static_cast<char>(form);
      bytes += static_cast<char>(copy);
      Put16(bytes, item);
      Put16(bytes, sub);
      if (line) {
        const json* columns = Field(entry, "columns");
        if (columns == nullptr || !columns->is_array()) Fail(where, "\"columns\" is missing or not an array");
        // The count has to fit the single byte written next.
        if (columns->size() > 255) Fail(where + "/columns", "more columns than a line can have");
        // Count and line kind stand where a cell's record has its length and kind.
        bytes += static_cast<char>(columns->size());
        bytes += static_cast<char>(kDetailLineKind);
        for (size_t c = 0; c < columns->size(); ++c) {
          const json& column = (*columns)[c];
          // An empty column is a single zero byte. It cannot be mistaken for a value, whose length
          // is at least 1. With only the second of three columns filled, the line holds 00, that
          // record, 00.
          if (column.is_null()) bytes += '\0';
          else bytes += ValueRecord(column, where + "/columns/" + std::to_string(c));
        }
      } else {
        // The key is followed by the record itself.
        bytes += ValueRecord(entry, where);
      }
      records.push_back({{static_cast<int16_t>(form), static_cast<int16_t>(copy), static_cast<int16_t>(item),
                          static_cast<int16_t>(sub)},
                         i, std::move(bytes)});
    }
    // Stable, so that entries with equal keys stay in document order and the duplicate error
    // blames the later one.
    std::stable_sort(records.begin(), records.end(),
                     [](const KeyedRecord& a, const KeyedRecord& b) { return CompareKeys(a.key, b.key) < 0; });
    // After the sort equal keys are neighbours, so comparing each pair is enough. The same cell at
    // entries 0, 2 and 5 is reported as entry 2 repeating entry 0.
    for (size_t i = 1; i < records.size(); ++i)
      if (CompareKeys(records[i - 1].key, records[i].key) == 0)
        Fail("/entries/" + std::to_string(records[i].entry),
             "the same cell as /entries/" + std::to_string(records[i - 1].entry));
  } catch (const Fault& fault) {
    error = fault.what();
    return false;
  } catch (const json::exception& fault) {
    error = fault.what();
    return false;
  }
  // Touched only once everything has passed, so a failure leaves the caller's image as it was. The
  // records follow each other without header or separator; a document with no typed entries gives
  // an empty image and true.
  image.clear();
  for (const KeyedRecord& record : records) image += record.bytes;
  return true;
}

}  // namespace report
