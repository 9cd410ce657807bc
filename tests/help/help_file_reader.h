// Reads PARVEL.HLP for the tests, independently of the viewer.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "help/help_format.h"
#include "support/host_files.h"

namespace helptest {

// One record of a topic with the place where it starts in the topic: lines count from 1, columns
// from 0. previousLength is the value stored in the file, not one worked out here, so a test can
// hold it against the record before.
struct HelpRecord {
  int type;
  int length;
  int previousLength;
  int flag;  // end-of-line flag, or the number of blanks
  int topic;
  std::string text;
  int line;
  int column;
  int width;
};

inline std::string BuiltHelpFile() { return std::string(PARVEL_BUILD_DIR) + "/PARVEL.HLP"; }

// The records of one topic, walked from its offset for `records` records.
// `error` names the first fault found; the records before it are returned.
inline std::vector<HelpRecord> ReadTopic(const std::string& file, uint32_t offset, uint32_t length, int records,
                                         std::string* error = nullptr) {
  std::vector<HelpRecord> out;
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " at record " + std::to_string(out.size());
    return out;
  };
  if (offset + length > file.size()) return fail("topic beyond the end of the file");
  const auto* base = reinterpret_cast<const uint8_t*>(file.data()) + offset;
  uint32_t at = 0;
  int line = 1, column = 0;
  for (int i = 0; i < records; ++i) {
    if (at + 4 > length) return fail("record header beyond the topic");
    const uint8_t* rec = base + at;
    HelpRecord r{rec[0], rec[1], rec[2], rec[3], 0, "", line, column, 0};
    if (at + r.length > length) return fail("record beyond the topic");
    switch (r.type) {
      case kHelpText:
      case kHelpTitle:
      case kHelpLink: {
        // A link carries its target in two bytes, low byte first, between the header and the text:
        // 07 00 is topic 7, and the text starts at byte 6.
        int start = r.type == kHelpLink ? 6 : 4;
        if (r.length < start + 1) return fail("record too short");
        if (rec[r.length - 1] != 0) return fail("text without its terminator");
        r.text.assign(reinterpret_cast<const char*>(rec + start));
        // The check of the last byte keeps the read above inside the record. An earlier zero would
        // cut the text short, which this comparison finds: a link of 12 bytes must hold 12 - 6 - 1
        // = 5 characters.
        if (static_cast<int>(r.text.size()) != r.length - start - 1) return fail("zero inside a text");
        if (r.type == kHelpLink) r.topic = rec[4] | rec[5] << 8;
        r.width = static_cast<int>(r.text.size());
        break;
      }
      case kHelpBlanks:
      case kHelpEmptyLine:
        if (r.length != 4) return fail("short record not 4 bytes");
        r.width = r.type == kHelpBlanks ? r.flag : 0;
        break;
      default: return fail("unknown record type");
    }
    out.push_back(r);
    column += r.width;
    // A blanks record keeps its count in flag, so the flag marks a line end only for types up to
    // kHelpLink.
    if (r.type == kHelpEmptyLine || (r.type <= kHelpLink && r.flag != 0)) {
      ++line;
      column = 0;
    }
    // The cases above refuse a length below 4, so each round moves forward.
    at += r.length;
  }
  // Unlike the faults above, this one does not cut the result short: the records are all returned
  // and only the error text tells of the mismatch.
  if (at != length && error) *error = "records end at " + std::to_string(at) + ", topic length " + std::to_string(length);
  return out;
}

inline std::vector<HelpRecord> ReadTopic(const std::string& file, int topic) {
  const HelpIndexEntry& e = HelpTopicIndex[topic];
  return ReadTopic(file, e.offset, e.length, e.records);
}

inline std::vector<HelpRecord> LinksOf(const std::vector<HelpRecord>& records) {
  std::vector<HelpRecord> links;
  for (const auto& r : records)
    if (r.type == kHelpLink) links.push_back(r);
  return links;
}

// The text of one line of a topic as the window shows it (80 columns).
inline std::string LineText(const std::vector<HelpRecord>& records, int line) {
  // Cells that no record covers stay blank, so a line past the end of the topic gives 80 blanks.
  std::string out(80, ' ');
  for (const auto& r : records) {
    if (r.line != line) continue;
    for (int i = 0; i < r.width && r.column + i < 80; ++i)
      out[r.column + i] = r.type == kHelpBlanks ? ' ' : r.text[i];
  }
  return out;
}

}  // namespace helptest
