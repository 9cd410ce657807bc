// Directory search over host directories with DOS wildcards.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos.h"

namespace {

// The one search in progress: every match, found at the first call.
std::vector<DosFindData> g_matches;
size_t g_next = 0;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDotName(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Splits a name at its first "." ("." and ".." are names without an extension).
void SplitName(const char* text, std::string& name, std::string& extension) {
  if (IsDotName(text)) {
    name = text;
    extension.clear();
    return;
  }
  const char* dot = std::strchr(text, '.');
  if (dot == nullptr) {
    name = text;
    extension.clear();
  } else {
    name.assign(text, dot);
    extension = dot + 1;
  }
}

// One half against its pattern, position by position: "?" takes one character or the
// blank past the end, "*" the rest.
bool HalfMatches(const std::string& pattern, const std::string& text) {
  size_t at = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (at < text.size()) ++at;
      continue;
    }
    if (at >= text.size()) return false;
    if (std::toupper(static_cast<unsigned char>(p)) != std::toupper(static_cast<unsigned char>(text[at])))
      return false;
    ++at;
  }
  return at == text.size();
}

// Index of the first character of the last part of a path.
size_t LastPartStart(const char* path) {
  size_t start = 0;
  for (size_t i = 0; path[i] != '\0'; ++i)
    if (IsSeparator(path[i]) || path[i] == ':') start = i + 1;
  return start;
}

// The DOS path of a directory's parent: "" gives "..", "C:" gives "C:..", else "\.." added.
std::string ParentPath(const std::string& directory) {
  if (directory.empty()) return "..";
  const char last = directory.back();
  if (last == ':' || IsSeparator(last)) return directory + "..";
  return directory + "\\..";
}

bool FillFromHost(const std::string& hostPath, const char* name, DosFindData& out) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return false;  // a dangling link, or gone
  const bool directory = S_ISDIR(st.st_mode);
  if (!directory && !S_ISREG(st.st_mode)) return false;  // devices, pipes, sockets
  out = DosFindData{};
  out.attribute = directory ? kDosAttrDirectory : kDosAttrArchive;
  if (name[0] == '.' && !IsDotName(name)) out.attribute |= kDosAttrHidden;
  if (access(hostPath.c_str(), W_OK) != 0) out.attribute |= kDosAttrReadOnly;
  out.size = directory ? 0u : st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  DosStampOf(static_cast<int64_t>(st.st_mtime), out.time, out.date);
  std::snprintf(out.name, sizeof out.name, "%s", name);
  return true;
}

}  // namespace

bool DosNameMatches(const char* pattern, const char* name) {
  if (pattern == nullptr || name == nullptr) return false;
  std::string patternName, patternExtension, nameName, nameExtension;
  SplitName(pattern + LastPartStart(pattern), patternName, patternExtension);
  SplitName(name, nameName, nameExtension);
  return HalfMatches(patternName, nameName) && HalfMatches(patternExtension, nameExtension);
}

void DosStampOf(int64_t hostTime, uint16_t& time, uint16_t& date) {
  const std::time_t t = static_cast<std::time_t>(hostTime);
  std::tm tm{};
  localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  int month = tm.tm_mon + 1, day = tm.tm_mday;
  int hour = tm.tm_hour, minute = tm.tm_min, second = tm.tm_sec;
  if (year < 1980) {
    year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  } else if (year > 2107) {
    year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
  }
  if (second > 59) second = 59;  // a leap second
  time = static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
  date = static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}

int DosFindFirst(const char* pattern, uint8_t attributes, DosFindData& found) {
  g_matches.clear();
  g_next = 0;
  if (pattern == nullptr) return DosError::FileNotFound;
  const size_t split = LastPartStart(pattern);
  const std::string directory(pattern, split);
  const char* namePattern = pattern + split;

  const std::string host = DosHostPath(directory.c_str());
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DosError::PathNotFound;
  const bool isRoot = DosHostPath(ParentPath(directory).c_str()) == host;
  const bool wantDirectories = (attributes & kDosAttrDirectory) != 0;
  const bool wantHidden = (attributes & kDosAttrHidden) != 0;

  DIR* dir = opendir(host.c_str());
  if (dir == nullptr) return DosError::PathNotFound;
  const std::string prefix = host.back() == '/' ? host : host + "/";
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (IsDotName(name) && (isRoot || !wantDirectories)) continue;
    if (!DosNameMatches(namePattern, name)) continue;
    DosFindData data;
    if (!FillFromHost(prefix + name, name, data)) continue;
    if ((data.attribute & kDosAttrDirectory) != 0 && !wantDirectories) continue;
    if ((data.attribute & kDosAttrHidden) != 0 && !wantHidden) continue;
    g_matches.push_back(data);
  }
  closedir(dir);

  // "." and ".." first, as they stand first in a DOS directory; the rest in byte order.
  std::sort(g_matches.begin(), g_matches.end(), [](const DosFindData& a, const DosFindData& b) {
    const bool dotA = IsDotName(a.name), dotB = IsDotName(b.name);
    if (dotA != dotB) return dotA;
    return std::strcmp(a.name, b.name) < 0;
  });
  if (g_matches.empty()) return DosError::FileNotFound;
  return DosFindNext(found);
}

int DosFindNext(DosFindData& found) {
  if (g_next >= g_matches.size()) {
    g_matches.clear();
    g_next = 0;
    return DosError::NoMoreFiles;
  }
  found = g_matches[g_next++];
  return 0;
}
