// The return as a JSON document, and a client file's records made from one.
//
// A document: {"file", "client", "summary": {...}, "entries": [...]}. Each entry is one
// cell or detail line of the entry list, in list order:
//   "form" (the form's name), "copy", "item", "line" (detail lines only), "label" (the
//   line's text in the form descriptions), "typed" (false for what the computation
//   makes), "type" and the value:
//   "n" number: "value", "text" (as typed)      "f" formula: "formula", "value", "text"
//   "v" date: "day", "text"                      "a" carry code: "text", "to" (destination)
//   a text kind letter (t T D S E C O Z B Y): "text"
//   "line" detail line: "columns", each null (empty) or a value as above
// A record the fields cannot give back byte for byte also has "record": its bytes in hex.
// Texts are the screen's code page 437 characters written as Unicode.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace report {

struct ReturnSummary;

// The return in memory (computed by the caller) as a document; indented when `pretty`,
// else on one line.
std::string ReturnToJson(const std::string& file, const std::string& client, const ReturnSummary& summary,
                         bool pretty);

// The client-file image of the typed entries of a document (computed cells and the
// totals lines of detail schedules are left for the computation), in key order. False
// with `error` naming the place of the fault: a line and column for broken JSON, the
// entry and field (a JSON pointer) for a value that cannot be one.
bool ClientImageFromJson(const std::string& text, std::string& image, std::string& error);

// The code page 437 bytes as UTF-8, and back (false for a character the code page has
// no byte for, or for U+0000).
std::string Cp437ToUtf8(const std::string& bytes);
bool Utf8ToCp437(const std::string& text, std::string& bytes);

}  // namespace report
