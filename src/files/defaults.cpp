#include "files/defaults.h"

#include <cstdio>
#include <cstring>

#include "files/paths.h"
#include "files/session.h"
#include "model/entrylist.h"
#include "model/messages.h"
#include "model/settings.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "screen/colors.h"

const char kDefaultsFileName[] = "taxconfg.cfg";

namespace {

// The new file is written under this name beside the old one and then renamed.
constexpr char kDefaultsWorkName[] = "taxconfg.$$$";

constexpr int kOffsetColors = 0;
constexpr int kOffsetTabs = 100;
constexpr int kOffsetPrintMode = 500;
constexpr int kOffsetPrintDestination = 501;
constexpr int kOffsetPause = 502;
constexpr int kOffsetComputeScope = 503;
constexpr int kOffsetAutoCompute = 504;
constexpr int kOffsetHpActive = 505;
constexpr int kOffsetPageLength = 506;
constexpr int kOffsetTravelMode = 508;
constexpr int kOffsetDescriptionBlocks = 510;
constexpr int kOffsetClientBlocks = 512;
constexpr int kOffsetPrintDelay = 514;
constexpr int kFileTextCount = 2 + kDefaultsTextCount;

void Put16(uint8_t* at, int16_t value) {
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

int16_t Get16(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }
int16_t Get8(const uint8_t* at) { return static_cast<int8_t>(at[0]); }

int16_t BlocksSetting(int16_t value) {
  // A size of no blocks would give transfers that never move a byte.
  return value > kDefaultsMaxBlocks || value < 1 ? kDefaultBufferBlocks : value;
}

uint8_t ColorSetting(uint8_t value) { return (value & 0x80) != 0 || value == 0 ? 7 : value; }

// The text of Form 1040, copy 1, at an item ("" when the item has no value).
const char* PreparerText(int16_t item) {
  CurrentPosition = {1, 1, item, 1};
  EntryNode* node = FindForward(EntryList.head);
  if (!IsCurrentKey(node) || IsDetailLine(*node)) return "";
  return CellShownText(node->value);
}

// Puts the cursor back on a position after the list may have changed: the anchor of
// its form copy, then its node, found afresh.
void FindPositionAgain(const Position& saved) {
  CurrentPosition = {saved.form, saved.mult, 1, 1};
  FormAnchor = FindNear(nullptr);
  CurrentPosition = saved;
  CurrentNode = FindForward(FormAnchor);
}

int WriteImage(int handle, const uint8_t* image, uint32_t size) {
  uint32_t done = 0;
  while (done < size) {
    const uint32_t left = size - done;
    const uint16_t count = static_cast<uint16_t>(left > 0x8000u ? 0x8000u : left);
    uint16_t written = 0;
    if (DosWrite(handle, image + done, count, written) != 0 || written != count) return 1;
    done += written;
  }
  return 0;
}

// Writes the image as the defaults file in the current directory. Nothing replaces
// the old file until the new one is complete on the disk.
Notice WriteDefaultsFile(const uint8_t* image, uint32_t size) {
  int handle = -1;
  // The preparer's name and numbers are in it: a new file is its owner's alone.
  if (DosCreateReplacement(kDefaultsFileName, kDefaultsWorkName, 0600, handle) != 0)
    return Notice(Message::CantWriteFile, kDefaultsFileName);
  bool complete = WriteImage(handle, image, size) == 0 && DosCommit(handle) == 0;
  if (DosClose(handle) != 0) complete = false;
  if (!complete) {
    DosDelete(kDefaultsWorkName);
    return Notice(Message::FileNotCompletelyWritten, kDefaultsFileName);
  }
  if (DosRename(kDefaultsWorkName, kDefaultsFileName) != 0) {
    DosDelete(kDefaultsWorkName);
    return Notice(Message::CantWriteFile, kDefaultsFileName);
  }
  return {};
}

// Reads the whole file into a far-heap image: nothing with the image, or the failure.
Notice ReadDefaultsImage(int handle, uint8_t*& image, uint32_t& size) {
  image = nullptr;
  if (DosFileLength(handle, size) != 0) return Notice(Message::FileSizeMismatch, kDefaultsFileName);
  image = static_cast<uint8_t*>(FarAlloc(size > 0 ? size : 1));
  if (image == nullptr) return Notice(Message::NoMemory, "defaults");
  uint32_t total = 0;
  while (total < size) {
    const uint32_t left = size - total;
    uint16_t got = 0;
    const uint16_t count = static_cast<uint16_t>(left > 0x8000u ? 0x8000u : left);
    if (DosRead(handle, image + total, count, got) != 0 || got == 0) break;
    total += got;
  }
  if (total < size) {
    FarFree(image);
    image = nullptr;
    return Notice(Message::FileSizeMismatch, kDefaultsFileName);
  }
  return {};
}

// Finds the eight texts after the fixed part. False when a text is not terminated
// inside the image or is longer than its setting can hold.
bool FindFileTexts(const uint8_t* image, uint32_t size, const char* texts[kFileTextCount]) {
  if (size < static_cast<uint32_t>(kDefaultsTextOffset)) return false;
  uint32_t at = kDefaultsTextOffset;
  for (int n = 0; n < kFileTextCount; ++n) {
    const void* end = at < size ? std::memchr(image + at, 0, size - at) : nullptr;
    if (end == nullptr) return false;
    const uint32_t length = static_cast<uint32_t>(static_cast<const uint8_t*>(end) - (image + at));
    const uint32_t limit = n == 0   ? static_cast<uint32_t>(sizeof CurrentSession.lastClientPath - 1)
                           : n == 1 ? static_cast<uint32_t>(kDosPathChars)
                                    : static_cast<uint32_t>(kMaxValueLength);
    if (length > limit) return false;
    texts[n] = reinterpret_cast<const char*>(image + at);
    at += length + 1;
  }
  return true;
}

// Applies the image; what storing the preparer's texts refused goes to `stores`.
void ApplyDefaultsImage(const uint8_t* image, const char* const texts[kFileTextCount], std::vector<Notice>& stores) {
  for (int slot = 0; slot < kColorSlotCount; ++slot) ColorSlots[slot] = ColorSetting(image[kOffsetColors + slot]);
  std::memcpy(TabTable, image + kOffsetTabs, kTabTableBytes);
  PrintMode = Get8(image + kOffsetPrintMode);
  PrintDestination = Get8(image + kOffsetPrintDestination);
  PauseBetweenForms = Get8(image + kOffsetPause);
  ComputeKeyScope = Get8(image + kOffsetComputeScope);
  AutoCompute = Get8(image + kOffsetAutoCompute);
  HpActive = Get8(image + kOffsetHpActive);
  PageLength = Get16(image + kOffsetPageLength);
  TravelMode = Get16(image + kOffsetTravelMode);
  DescriptionReadBlocks = BlocksSetting(Get16(image + kOffsetDescriptionBlocks));
  ClientBufferBlocks = BlocksSetting(Get16(image + kOffsetClientBlocks));
  PrintDelay = Get16(image + kOffsetPrintDelay);
  if (texts[0][0] != '\0') std::strcpy(CurrentSession.lastClientPath, texts[0]);
  if (texts[1][0] != '\0') std::strcpy(WorkingDirectory, texts[1]);

  const Position saved = CurrentPosition;
  bool stored = false;
  for (int n = 0; n < kDefaultsTextCount; ++n) {
    const char* text = texts[2 + n];
    if (text[0] == '\0') continue;
    CurrentPosition = {1, 1, static_cast<int16_t>(kDefaultsFirstItem + n), 1};
    if (Notice refused = StoreNotice(PutText(EntryList.head, static_cast<int16_t>(kDefaultsFirstItem + n), text)))
      stores.push_back(refused);
    stored = true;
  }
  if (stored) FindPositionAgain(saved);
  CurrentPosition = saved;
}

}  // namespace

Notice WriteDefaults() {
  char here[kDirectoryTextBytes];
  RememberDirectory(here);

  const Position saved = CurrentPosition;
  EntryNode* savedNode = CurrentNode;
  char preparer[kDefaultsTextCount][kCellValueRoom];
  for (int n = 0; n < kDefaultsTextCount; ++n) {
    std::snprintf(preparer[n], sizeof preparer[n], "%s", PreparerText(static_cast<int16_t>(kDefaultsFirstItem + n)));
  }
  CurrentPosition = saved;
  CurrentNode = savedNode;

  const char* texts[kFileTextCount] = {CurrentSession.lastClientPath, here};
  for (int n = 0; n < kDefaultsTextCount; ++n) texts[2 + n] = preparer[n];
  uint32_t size = kDefaultsTextOffset;
  for (const char* text : texts) size += static_cast<uint32_t>(std::strlen(text)) + 1;

  uint8_t* image = static_cast<uint8_t*>(FarAlloc(size));
  if (image == nullptr) return Notice(Message::NoMemory, "defaults");
  std::memset(image, 0, size);
  std::memcpy(image + kOffsetColors, ColorSlots, kColorSlotCount);
  std::memcpy(image + kOffsetTabs, TabTable, kTabTableBytes);
  image[kOffsetPrintMode] = static_cast<uint8_t>(PrintMode);
  image[kOffsetPrintDestination] = static_cast<uint8_t>(PrintDestination);
  image[kOffsetPause] = static_cast<uint8_t>(PauseBetweenForms);
  image[kOffsetComputeScope] = static_cast<uint8_t>(ComputeKeyScope);
  image[kOffsetAutoCompute] = static_cast<uint8_t>(AutoCompute);
  image[kOffsetHpActive] = static_cast<uint8_t>(HpActive);
  Put16(image + kOffsetPageLength, PageLength);
  Put16(image + kOffsetTravelMode, TravelMode);
  Put16(image + kOffsetDescriptionBlocks, DescriptionReadBlocks);
  Put16(image + kOffsetClientBlocks, ClientBufferBlocks);
  Put16(image + kOffsetPrintDelay, PrintDelay);
  uint32_t at = kDefaultsTextOffset;
  for (const char* text : texts) {
    const size_t length = std::strlen(text) + 1;
    std::memcpy(image + at, text, length);
    at += static_cast<uint32_t>(length);
  }

  Notice result;
  if (RestoreDirectory(CurrentSession.startDirectory) != 0) {
    // Anywhere else the file would not be found again.
    result = Notice(Message::CantWriteFile, kDefaultsFileName);
  } else {
    result = WriteDefaultsFile(image, size);
  }
  FarFree(image);
  if (!result) std::memcpy(WorkingDirectory, here, sizeof here);
  RestoreDirectory(here);
  return result;
}

namespace {

// Reads the open defaults file and applies it; closes the handle.
DefaultsRead ReadOpenDefaults(int handle) {
  DefaultsRead read;
  uint8_t* image = nullptr;
  uint32_t size = 0;
  read.refused = ReadDefaultsImage(handle, image, size);
  DosClose(handle);
  if (!read.refused) {
    const char* texts[kFileTextCount];
    if (FindFileTexts(image, size, texts))
      ApplyDefaultsImage(image, texts, read.stores);
    else
      read.refused = Notice(Message::FileSizeMismatch, kDefaultsFileName);
    FarFree(image);
  }
  return read;
}

}  // namespace

DefaultsRead ReadDefaults() {
  char here[kDirectoryTextBytes];
  RememberDirectory(here);
  DefaultsRead read;
  int handle = -1;
  if (RestoreDirectory(CurrentSession.startDirectory) == 0 && DosOpenNoSearch(kDefaultsFileName, kDosRead, handle) == 0)
    read = ReadOpenDefaults(handle);
  RestoreDirectory(here);
  return read;
}

DefaultsRead ReadDefaultsBytes(const uint8_t* bytes, size_t size) {
  int handle = -1;
  if (DosOpenBytes(bytes, size, handle) != 0) return {Notice(Message::FileSizeMismatch, kDefaultsFileName), {}};
  return ReadOpenDefaults(handle);
}

void ApplyDirectorySettings() {
  if (CurrentSession.lastClientPath[0] != '\0') {
    char text[sizeof CurrentSession.lastClientPath + 8];
    std::snprintf(text, sizeof text, "%s", CurrentSession.lastClientPath);
    const char* name = LocatePath(text, sizeof text, true);
    // A file name (not a pattern) names the client; CurrentSession.lastClientPath stays as it was,
    // which is the text LocatePath leaves for a file name.
    if (name != nullptr && name[0] != '\0' && std::strpbrk(name, "*?") == nullptr &&
        std::strlen(name) < sizeof CurrentSession.clientName) {
      std::strcpy(CurrentSession.clientName, name);
    }
  }
  RestoreDirectory(WorkingDirectory);
}
