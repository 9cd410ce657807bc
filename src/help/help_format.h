// The help file PARVEL.HLP: topics of records, and the index that locates them.
//
// A topic is a run of records, each starting where the previous one ends:
//   byte 0  type (HelpRecordType)
//   byte 1  length of this record
//   byte 2  length of the previous record (0 on the first record of a topic)
//   byte 3  text, title, link: end-of-line flag; blanks: the number of blanks
//   text and title: the text from byte 4, zero-terminated (length = text + 5)
//   link: the topic number at bytes 4-5 (little-endian), the text from byte 6,
//         zero-terminated (length = text + 7)
//   blanks and empty line: 4 bytes
// A record ends a screen line when it is a text, title or link with its flag
// set, or an empty line.
#pragma once
#include <cstdint>

constexpr int kHelpTopicCount = 26;
constexpr int kHelpMaxRecordLength = 255;
constexpr int kHelpScreenWidth = 80;

enum HelpRecordType : uint8_t {
  kHelpText = 0,
  kHelpTitle = 1,
  kHelpLink = 2,
  kHelpBlanks = 3,
  kHelpEmptyLine = 4,
};

constexpr int kHelpTextOverhead = 5;   // header and terminator of a text or title
constexpr int kHelpLinkOverhead = 7;   // header, topic number and terminator of a link
constexpr int kHelpShortRecord = 4;    // blanks and empty line

struct HelpIndexEntry {
  uint32_t offset;
  uint16_t length;
  uint16_t records;
  uint16_t lines;
};

// Generated from the help sources together with PARVEL.HLP.
extern const HelpIndexEntry HelpTopicIndex[kHelpTopicCount];
