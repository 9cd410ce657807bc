// helpc: compiles the help sources into PARVEL.HLP and the program's topic index.
//
//   helpc SOURCE_DIR OUTPUT_HLP OUTPUT_HEADER OUTPUT_SOURCE
//
// SOURCE_DIR holds one file per topic named NN-name.txt (NN from 00 to 25).
// Every line of a source is one screen line of the topic:
//   ; at the start of a line      a comment, not part of the topic
//   {#Title text}                 a title
//   {Link text|NN}                a link to topic NN; its first letter selects it
//   {{ and }}                     a literal brace
//   three or more blanks          a run of blanks
//   an empty line                 an empty screen line
// Trailing blanks and trailing empty lines are dropped. The index and the help
// file are written from the same records, so they always agree.
#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_format.h"

namespace {

struct Failure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw Failure{where + ": " + what};
}

struct Record {
  HelpRecordType type;
  std::string text;  // text, title and link text
  int topic = 0;     // link
  int blanks = 0;    // blanks
  bool endOfLine = false;

  int Length() const {
    switch (type) {
      case kHelpText:
      case kHelpTitle: return static_cast<int>(text.size()) + kHelpTextOverhead;
      case kHelpLink: return static_cast<int>(text.size()) + kHelpLinkOverhead;
      default: return kHelpShortRecord;
    }
  }
  int Width() const { return type == kHelpBlanks ? blanks : static_cast<int>(text.size()); }
};

struct Topic {
  std::string file;
  std::vector<Record> records;
  int lines = 0;
  uint32_t length = 0;
};

void AddRecord(std::vector<Record>& line, Record record, const std::string& where) {
  if (record.type == kHelpBlanks) {
    if (record.blanks > 255) Fail(where, "a run of " + std::to_string(record.blanks) + " blanks is longer than a record can hold (255)");
  } else if (record.Length() > kHelpMaxRecordLength) {
    Fail(where, "a record of " + std::to_string(record.Length()) + " bytes is longer than the format allows (" +
                    std::to_string(kHelpMaxRecordLength) + ")");
  }
  line.push_back(std::move(record));
}

// Plain text of a line between markups: split into texts and runs of blanks.
void AddPlain(std::vector<Record>& line, const std::string& plain, const std::string& where) {
  size_t pos = 0;
  std::string text;
  auto flush = [&]() {
    if (!text.empty()) AddRecord(line, Record{kHelpText, text}, where);
    text.clear();
  };
  while (pos < plain.size()) {
    if (plain[pos] == ' ') {
      size_t end = plain.find_first_not_of(' ', pos);
      if (end == std::string::npos) end = plain.size();
      if (end - pos >= 3) {
        flush();
        Record blanks{kHelpBlanks, ""};
        blanks.blanks = static_cast<int>(end - pos);
        AddRecord(line, blanks, where);
      } else {
        text.append(end - pos, ' ');
      }
      pos = end;
    } else {
      text.push_back(plain[pos++]);
    }
  }
  flush();
}

std::vector<Record> ParseLine(const std::string& raw, const std::string& where) {
  for (unsigned char ch : raw) {
    if (ch == '\t') Fail(where, "a tab (use blanks)");
    if (ch < 32 || ch > 126) Fail(where, "a character outside printable ASCII");
  }
  std::string source = raw;
  while (!source.empty() && source.back() == ' ') source.pop_back();

  std::vector<Record> line;
  std::string plain;
  size_t pos = 0;
  while (pos < source.size()) {
    char ch = source[pos];
    if (ch == '{' && pos + 1 < source.size() && source[pos + 1] == '{') {
      plain.push_back('{');
      pos += 2;
    } else if (ch == '}' && pos + 1 < source.size() && source[pos + 1] == '}') {
      plain.push_back('}');
      pos += 2;
    } else if (ch == '{') {
      size_t close = source.find('}', pos);
      if (close == std::string::npos) Fail(where, "a '{' without its '}'");
      std::string inner = source.substr(pos + 1, close - pos - 1);
      AddPlain(line, plain, where);
      plain.clear();
      if (!inner.empty() && inner[0] == '#') {
        std::string title = inner.substr(1);
        if (title.empty()) Fail(where, "an empty title");
        AddRecord(line, Record{kHelpTitle, title}, where);
      } else {
        size_t bar = inner.rfind('|');
        if (bar == std::string::npos) Fail(where, "a link without '|' and topic number: {" + inner + "}");
        std::string text = inner.substr(0, bar);
        std::string number = inner.substr(bar + 1);
        if (text.empty()) Fail(where, "a link without text");
        if (text[0] == ' ') Fail(where, "a link text that begins with a blank");
        if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos)
          Fail(where, "a link topic that is not a number: " + number);
        int topic = std::atoi(number.c_str());
        if (topic < 0 || topic >= kHelpTopicCount)
          Fail(where, "a link to topic " + number + ", outside 0 to " + std::to_string(kHelpTopicCount - 1));
        Record link{kHelpLink, text};
        link.topic = topic;
        AddRecord(line, link, where);
      }
      pos = close + 1;
    } else {
      plain.push_back(ch);
      ++pos;
    }
  }
  AddPlain(line, plain, where);

  int width = 0;
  for (const Record& r : line) width += r.Width();
  if (width > kHelpScreenWidth)
    Fail(where, "a line of " + std::to_string(width) + " columns, wider than " + std::to_string(kHelpScreenWidth));

  if (line.empty()) {
    line.push_back(Record{kHelpEmptyLine, ""});
  } else {
    line.back().endOfLine = true;  // the last record is never a blank run: trailing blanks are gone
  }
  return line;
}

Topic CompileTopic(const std::string& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(name, "cannot be read");
  std::vector<std::vector<Record>> lines;
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!raw.empty() && raw[0] == ';') continue;
    lines.push_back(ParseLine(raw, name + ":" + std::to_string(number)));
  }
  while (!lines.empty() && lines.back().size() == 1 && lines.back()[0].type == kHelpEmptyLine) lines.pop_back();
  if (lines.empty()) Fail(name, "a topic without any line");

  Topic topic;
  topic.file = name;
  for (auto& line : lines)
    for (auto& r : line) topic.records.push_back(std::move(r));
  topic.lines = static_cast<int>(lines.size());
  for (const Record& r : topic.records) topic.length += static_cast<uint32_t>(r.Length());
  if (topic.length > 0xFFFF) Fail(name, "the topic is " + std::to_string(topic.length) + " bytes, more than 65535");
  if (topic.records.size() > 0xFFFF || topic.lines > 0xFFFF) Fail(name, "too many records or lines");
  return topic;
}

std::string Encode(const Topic& topic) {
  std::string out;
  int previous = 0;
  for (const Record& r : topic.records) {
    int length = r.Length();
    out.push_back(static_cast<char>(r.type));
    out.push_back(static_cast<char>(length));
    out.push_back(static_cast<char>(previous));
    if (r.type == kHelpBlanks) {
      out.push_back(static_cast<char>(r.blanks));
    } else {
      out.push_back(static_cast<char>(r.endOfLine ? 1 : 0));
    }
    if (r.type == kHelpLink) {
      out.push_back(static_cast<char>(r.topic & 0xFF));
      out.push_back(static_cast<char>(r.topic >> 8));
    }
    if (r.type == kHelpText || r.type == kHelpTitle || r.type == kHelpLink) {
      out += r.text;
      out.push_back('\0');
    }
    previous = length;
  }
  return out;
}

std::vector<Topic> CompileDirectory(const std::string& dir) {
  std::vector<std::string> files(kHelpTopicCount);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) Fail(dir, "cannot open the help source directory");
  while (dirent* entry = readdir(d)) {
    std::string name = entry->d_name;
    if (name.size() < 8 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
    if (!std::isdigit(static_cast<unsigned char>(name[0])) || !std::isdigit(static_cast<unsigned char>(name[1])) ||
        name[2] != '-')
      continue;
    int topic = (name[0] - '0') * 10 + (name[1] - '0');
    if (topic >= kHelpTopicCount) {
      closedir(d);
      Fail(name, "a topic number outside 0 to " + std::to_string(kHelpTopicCount - 1));
    }
    if (!files[topic].empty()) {
      std::string other = files[topic];
      closedir(d);
      Fail(name, "a second source for topic " + std::to_string(topic) + " (also " + other + ")");
    }
    files[topic] = name;
  }
  closedir(d);
  std::vector<Topic> topics;
  for (int t = 0; t < kHelpTopicCount; ++t) {
    if (files[t].empty()) Fail(dir, "no source for topic " + std::to_string(t));
    topics.push_back(CompileTopic(dir + "/" + files[t], files[t]));
  }
  return topics;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) Fail(path, "cannot be written");
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) Fail(path, "cannot be written");
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) Fail(path, "cannot be written");
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: helpc SOURCE_DIR OUTPUT_HLP OUTPUT_HEADER OUTPUT_SOURCE\n");
    return 2;
  }
  try {
    std::vector<Topic> topics = CompileDirectory(argv[1]);
    std::string file;
    std::ostringstream table;
    uint32_t largest = 0, mostRecords = 0;
    for (int t = 0; t < kHelpTopicCount; ++t) {
      const Topic& topic = topics[t];
      table << "    {" << file.size() << ", " << topic.length << ", " << topic.records.size() << ", " << topic.lines
            << "},  // " << t << " " << topic.file << "\n";
      file += Encode(topic);
      if (topic.length > largest) largest = topic.length;
      if (topic.records.size() > mostRecords) mostRecords = static_cast<uint32_t>(topic.records.size());
    }
    std::ostringstream header;
    header << "// Generated by helpc from the help sources; do not edit.\n"
           << "#pragma once\n#include <cstdint>\n\n#include \"help/help_format.h\"\n\n"
           << "constexpr uint16_t kHelpTopicBufferSize = " << largest << ";  // the largest topic\n"
           << "constexpr uint16_t kHelpTopicMaxRecords = " << mostRecords << ";\n"
           << "constexpr uint32_t kHelpFileSize = " << file.size() << ";\n";
    std::ostringstream source;
    source << "// Generated by helpc from the help sources; do not edit.\n"
           << "#include \"" << BaseName(argv[3]) << "\"\n\n"
           << "const HelpIndexEntry HelpTopicIndex[kHelpTopicCount] = {\n"
           << table.str() << "};\n";
    WriteFile(argv[2], file);
    WriteFile(argv[3], header.str());
    WriteFile(argv[4], source.str());
  } catch (const Failure& failure) {
    std::fprintf(stderr, "helpc: %s\n", failure.message.c_str());
    return 1;
  }
  return 0;
}
