/*
 * Checks saving and loading of the settings file taxconfg.cfg, the program defaults and the tab
 * tables. The file is a fixed part of 540 bytes and eight zero-ended texts: last client path,
 * working directory and items 191 to 196 of Form 1040. Saving uses the work file taxconfg.$$$ in
 * the start directory, loading reads from the start directory too, and both return to the
 * directory they were called in. Settings are globals, so the tests change them, call the code and
 * compare globals, file bytes and the entry list.
 */
#include "menu/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/session.h"
#include "model/entrylist.h"
#include "model/formtypes.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "screen/colors.h"
#include "screen/video.h"
#include "console/state.h"
#include "support/dos_temp.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// the bytes.
Bytes ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening cuts an existing file to nothing, so a short image keeps no tail of a longer one written
// before it.
void WriteHostFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string CurrentPath() {
  char path[256];
  DosCurrentPath(path, sizeof path);
  return path;
}

// The node of Form 1040, copy 1, at an item, or null.
const EntryNode* Form1040Cell(int16_t item) {
  // The search takes its key from CurrentPosition, so the position is borrowed and put back.
  // FindForward can stop at another entry when the item is missing; IsCurrentKey sorts that out
  // and has to run before the position is restored.
  const Position saved = CurrentPosition;
  CurrentPosition = {1, 1, item, 1};
  const EntryNode* node = FindForward(EntryList.head);
  const bool found = IsCurrentKey(node);
  CurrentPosition = saved;
  return found ? node : nullptr;
}

// Borrows CurrentPosition in the same way, because the form and copy are not passed to PutText.
// CurrentNode is not saved here.
void PutForm1040Text(int16_t item, const char* text) {
  const Position saved = CurrentPosition;
  CurrentPosition = {1, 1, item, 1};
  PutText(EntryList.head, item, text);
  CurrentPosition = saved;
}

// A defaults file image: the fixed part with valid colours and the given texts.
Bytes Image(const std::vector<std::string>& texts) {
  // Bytes after the colours stay zero, including both buffer sizes, which loading turns into 8.
  // With no texts at all the image is just the fixed part, which loading refuses.
  Bytes image(kDefaultsTextOffset, 0);
  for (int slot = 0; slot < kColorSlotCount; ++slot) image[slot] = 0x1F;
  for (const std::string& text : texts) {
    image.insert(image.end(), text.begin(), text.end());
    image.push_back(0);
  }
  return image;
}

// One empty text for each of the eight places: two paths, then six preparer items.
const std::vector<std::string> kEmptyTexts(8, "");

// In item order: entry n belongs to item 191 + n of Form 1040.
const char* const kPreparer[kDefaultsTextCount] = {"A. PREPARER", "PREPARER & CO", "1 MAIN ST",
                                                   "ANYTOWN NY 10001", "12-3456789", "123-45-6789"};

// The start directory T holds the defaults file; T\work is another directory.
class DefaultsFile : public testing::Test {
 protected:
  // Makes T the current, start and working directory. A failed ASSERT here keeps the test body
  // from running, so no test saves into a directory that is not its own.
  void SetUp() override {
    ASSERT_TRUE(tmp_.ok() && tmp_.mkdir("work") && tmp_.mkdir("Data"));
    ASSERT_EQ(DosChangeDirectory(tmp_.dos().c_str()), 0);
    std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s", tmp_.dos().c_str());
    std::snprintf(WorkingDirectory, sizeof WorkingDirectory, "%s", tmp_.dos().c_str());
    // snprintf cuts a path that is too long without failing; comparing the length stops the test
    // before it works with a shortened directory.
    ASSERT_EQ(std::strlen(CurrentSession.startDirectory), tmp_.dos().size());
  }
  std::string FilePath() const { return tmp_.hostPath("taxconfg.cfg"); }
  void WriteFile(const Bytes& bytes) const { WriteHostFile(FilePath(), bytes); }
  // Loads with a key queued for a message, and gives back the message line.
  std::string Load(int& result) {
    // A message waits for a key, so one is queued in advance. When no message appears the key
    // stays in the queue, which the missing-file test uses as proof.
    PushText(" ");
    result = LoadDefaultsFile();
    return ScreenRow(1);
  }

  DosTempDir tmp_;
};

// The values differ from the program defaults, so a setting that is not saved or not loaded shows
// up. Colours run from 1 up to 100, which keeps them clear of zero and of the blink bit that
// loading would replace.
TEST_F(DefaultsFile, SaveThenLoadGivesBackEverySettingAndThePreparerTexts) {
  for (int slot = 0; slot < kColorSlotCount; ++slot) ColorSlots[slot] = static_cast<uint8_t>(1 + slot);
  // The cast keeps the low byte: entry 37 is 259 and is stored as 3.
  for (int i = 0; i < kTabTableBytes; ++i) TabTable[i] = static_cast<uint8_t>(i * 7);
  PrintMode = 3, PrintDestination = 0, PauseBetweenForms = 0, ComputeKeyScope = 0, AutoCompute = 1;
  HpActive = 1, PageLength = 60, TravelMode = 2, DescriptionReadBlocks = 12, ClientBufferBlocks = 40;
  PrintDelay = 99;
  std::snprintf(CurrentSession.lastClientPath, sizeof CurrentSession.lastClientPath, "%s",
                tmp_.dos("Data\\SMITH").c_str());
  for (int n = 0; n < kDefaultsTextCount; ++n) PutForm1040Text(static_cast<int16_t>(191 + n), kPreparer[n]);
  // A text of another kind is saved by its text and comes back as kind t.
  CellValue ein;
  MakeTextValue(&ein, 'E', kPreparer[4]);
  // Item 195 is 191 + 4, the place of kPreparer[4]. StoreCellValue gets no address, so position
  // and node are set first, and the E value takes the place of the text stored by the loop.
  CurrentPosition = {1, 1, 195, 1};
  CurrentNode = FindForward(EntryList.head);
  ASSERT_EQ(StoreCellValue(ein), 0);
  CurrentPosition = {1, 1, 1, 1};

  // Saved from another directory: the file goes to the start directory, the program
  // comes back, and the working directory is the one it was saved from.
  ASSERT_EQ(DosChangeDirectory("work"), 0);
  ASSERT_EQ(SaveDefaultsFile(), 0);
  EXPECT_EQ(CurrentPath(), tmp_.dos("work"));
  EXPECT_STREQ(WorkingDirectory, tmp_.dos("work").c_str());
  EXPECT_FALSE(tmp_.exists("work/taxconfg.cfg"));
  EXPECT_FALSE(tmp_.exists("taxconfg.$$$"));

  const Bytes file = ReadHostFile(FilePath());
  // The order of the texts in the file: last client path, working directory, items 191 to 196,
  // each with its closing zero.
  std::string texts = std::string(CurrentSession.lastClientPath) + '\0' + WorkingDirectory + '\0';
  for (const char* text : kPreparer) texts += std::string(text) + '\0';
  ASSERT_EQ(file.size(), 540 + texts.size());
  // Colours fill bytes 0 to 99 and the tab table starts at 100, so byte 101 is its entry 1, with
  // the value 7.
  EXPECT_EQ(file[0], 1);
  EXPECT_EQ(file[99], 100);
  EXPECT_EQ(file[100], 0);
  EXPECT_EQ(file[101], 7);
  // Six single bytes, then five words with the low byte first: page length 60 is stored as 60, 0.
  // The 24 bytes up to 540 are written as zero.
  EXPECT_EQ(Bytes(file.begin() + 500, file.begin() + 516),
            (Bytes{3, 0, 0, 0, 1, 1, 60, 0, 2, 0, 12, 0, 40, 0, 99, 0}));
  EXPECT_EQ(Bytes(file.begin() + 516, file.begin() + 540), Bytes(24, 0));
  EXPECT_EQ(std::string(file.begin() + 540, file.end()), texts);

  const std::string savedLastPath = CurrentSession.lastClientPath;
  // Wipes what was saved, so that the values checked below can come from the file alone.
  // RestoreDefaults leaves the two paths as they are, hence they are overwritten by hand.
  RestoreDefaults();
  ResetEntryListState();
  std::strcpy(CurrentSession.lastClientPath, "client");
  std::strcpy(WorkingDirectory, tmp_.dos().c_str());
  int result = -1;
  Load(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(CurrentPath(), tmp_.dos("work")) << "loading returns to the directory it was called in";

  for (int slot = 0; slot < kColorSlotCount; ++slot) EXPECT_EQ(ColorSlots[slot], 1 + slot);
  for (int i = 0; i < kTabTableBytes; ++i) ASSERT_EQ(TabTable[i], static_cast<uint8_t>(i * 7));
  EXPECT_EQ(PrintMode, 3);
  EXPECT_EQ(PrintDestination, 0);
  EXPECT_EQ(PauseBetweenForms, 0);
  EXPECT_EQ(ComputeKeyScope, 0);
  EXPECT_EQ(AutoCompute, 1);
  EXPECT_EQ(HpActive, 1);
  EXPECT_EQ(PageLength, 60);
  EXPECT_EQ(TravelMode, 2);
  EXPECT_EQ(DescriptionReadBlocks, 12);
  EXPECT_EQ(ClientBufferBlocks, 40);
  EXPECT_EQ(PrintDelay, 99);
  EXPECT_EQ(std::string(CurrentSession.lastClientPath), savedLastPath);
  EXPECT_STREQ(WorkingDirectory, tmp_.dos("work").c_str());
  for (int n = 0; n < kDefaultsTextCount; ++n) {
    const EntryNode* node = Form1040Cell(static_cast<int16_t>(191 + n));
    ASSERT_NE(node, nullptr) << "item " << 191 + n;
    EXPECT_EQ(node->value.kind, 't');
    EXPECT_EQ(node->value.length, std::strlen(kPreparer[n]));
    EXPECT_STREQ(CellShownText(node->value), kPreparer[n]);
  }
}

// Each stored size goes into both buffer words. A size from 1 to 40 is kept and another becomes 8,
// so 40 stays and 41 does not. Colours with the blink bit or the value 0 become 7, while 0x7F is
// kept.
TEST_F(DefaultsFile, LoadReplacesBadColoursAndBufferSizesAndSignExtendsBytes) {
  struct BlocksCase {
    int16_t stored;
    int16_t loaded;
  };
  // Above 40 as the file format says; none or fewer than none would move no bytes.
  const BlocksCase kBlocks[] = {{50, 8}, {41, 8}, {40, 40}, {1, 1}, {0, 8}, {-3, 8}};
  for (const BlocksCase& c : kBlocks) {
    SCOPED_TRACE(c.stored);
    Bytes image = Image(kEmptyTexts);
    image[3] = 0x8F;  // blinking
    image[4] = 0x00;
    image[5] = 0x7F;
    // The mode is a signed byte, so 0xFF must come back as -1 and not as 255.
    image[500] = 0xFF;
    // Low byte first: -3 is stored as 0xFD, 0xFF.
    image[510] = static_cast<uint8_t>(c.stored & 0xFF);
    image[511] = static_cast<uint8_t>((c.stored >> 8) & 0xFF);
    image[512] = static_cast<uint8_t>(c.stored & 0xFF);
    image[513] = static_cast<uint8_t>((c.stored >> 8) & 0xFF);
    image[514] = 101;
    WriteFile(image);
    int result = -1;
    Load(result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(DescriptionReadBlocks, c.loaded);
    EXPECT_EQ(ClientBufferBlocks, c.loaded);
    EXPECT_EQ(ColorSlots[3], 7);
    EXPECT_EQ(ColorSlots[4], 7);
    EXPECT_EQ(ColorSlots[5], 0x7F);
    EXPECT_EQ(ColorSlots[6], 0x1F);
    EXPECT_EQ(PrintMode, -1);
    EXPECT_EQ(PrintDelay, 101) << "taken as it is; the print output replaces it at use";
  }
}

// An empty text means that nothing was saved for its place. Text 3 is item 192, so that item is
// filled, 191 keeps its old text and 193 gets no entry at all.
TEST_F(DefaultsFile, EmptyTextsLeaveTheirSettingsAndItemsAlone) {
  PutForm1040Text(191, "KEPT");
  std::strcpy(CurrentSession.lastClientPath, "client");
  WriteFile(Image({"", "", "", "NEW 192", "", "", "", ""}));
  int result = -1;
  Load(result);
  ASSERT_EQ(result, 0);
  EXPECT_STREQ(CurrentSession.lastClientPath, "client");
  EXPECT_STREQ(WorkingDirectory, tmp_.dos().c_str());
  ASSERT_NE(Form1040Cell(191), nullptr);
  EXPECT_STREQ(CellShownText(Form1040Cell(191)->value), "KEPT");
  ASSERT_NE(Form1040Cell(192), nullptr);
  EXPECT_STREQ(CellShownText(Form1040Cell(192)->value), "NEW 192");
  EXPECT_EQ(Form1040Cell(193), nullptr);
}

// The images break off inside the fixed part, lack a text, lack the last closing zero or hold a
// text too long for its place: 81 characters for the client path, 65 for the directory, 111 for an
// item. State is not reset between them, so a change made by one would also show in the next.
TEST_F(DefaultsFile, ShortOrDamagedFileIsRefusedAndChangesNothing) {
  Bytes unterminated = Image({"", "", "", "", "", "", ""});
  unterminated.push_back('X');
  const std::vector<Bytes> kDamaged = {
      Bytes{},
      Bytes(100, 0x1F),
      Bytes(539, 0x1F),
      Image({}),
      Image({"", "", "", "", "", "", ""}),  // the sixth text is missing
      unterminated,
      Image({std::string(81, 'p'), "", "", "", "", "", "", ""}),
      Image({"", "C:\\" + std::string(62, 'd'), "", "", "", "", "", ""}),
      Image({"", "", std::string(111, 't'), "", "", "", "", ""}),
  };
  for (size_t i = 0; i < kDamaged.size(); ++i) {
    SCOPED_TRACE(i);
    Bytes image = kDamaged[i];
    // Mode 3 is a trap: a loader that took over settings before it had checked the whole image
    // would leave PrintMode at 3 instead of 1.
    if (image.size() > 500) image[500] = 3;
    WriteFile(image);
    int result = 0;
    const std::string row = Load(result);
    EXPECT_NE(result, 0);
    EXPECT_EQ(row.substr(0, 50), "File size does not match amount read  taxconfg.cfg");
    EXPECT_EQ(PrintMode, 1);
    EXPECT_EQ(ColorSlots[0], ColorDefaults[0].color);
    EXPECT_STREQ(CurrentSession.lastClientPath, "client");
    EXPECT_EQ(EntryList.head, nullptr);
    EXPECT_EQ(CurrentPath(), tmp_.dos());
  }
}

TEST_F(DefaultsFile, MissingFileIsNoError) {
  // Blanks the screen first, so that a message on row 1 could not be mistaken for old contents.
  ClearScreen(0x07);
  int result = -1;
  const std::string row = Load(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(row, std::string(80, ' '));
  EXPECT_EQ(Headless().PendingKeys(), 1) << "nothing waited for a key";
  EXPECT_EQ(PrintMode, 1);
}

// 300 bytes end inside the fixed part of 540. The half-written data may reach the work file but
// not taxconfg.cfg, and the work file must be gone afterwards.
TEST_F(DefaultsFile, FailedWriteLeavesTheOldFileAsItWas) {
  ASSERT_EQ(SaveDefaultsFile(), 0);
  const Bytes old = ReadHostFile(FilePath());
  ASSERT_GT(old.size(), 540u);

  PrintMode = 3;
  ASSERT_EQ(DosChangeDirectory("work"), 0);
  SetDosDiskSpaceLimit(300);  // the disk fills up in the middle of the file
  PushText(" ");
  EXPECT_NE(SaveDefaultsFile(), 0);
  EXPECT_EQ(ScreenRow(1).substr(0, 41), "File not completely written  taxconfg.cfg");
  EXPECT_EQ(ReadHostFile(FilePath()), old);
  EXPECT_FALSE(tmp_.exists("taxconfg.$$$"));
  EXPECT_EQ(CurrentPath(), tmp_.dos("work"));
  EXPECT_STREQ(WorkingDirectory, tmp_.dos().c_str()) << "a failed save changes no setting";

  // Lifts the limit. The same save now succeeds and byte 500 carries the mode 3 that the failed
  // one could not store.
  SetDosDiskSpaceLimit(-1);
  ASSERT_EQ(SaveDefaultsFile(), 0);
  const Bytes now = ReadHostFile(FilePath());
  ASSERT_GT(now.size(), 500u);
  EXPECT_EQ(now[500], 3);
}

// As with client files: the work file is made new, never through a link, and the file
// keeps its mode (a new one is the owner's alone, for the preparer's numbers in it).
TEST_F(DefaultsFile, SaveWritesNothingThroughALinkAndKeepsTheFilesMode) {
  // With umask 022 an ordinary new file would get mode 0644, so 0600 shows that the save sets the
  // mode itself. The second save must then keep the 0640 given by chmod.
  const mode_t oldUmask = umask(022);
  ASSERT_EQ(SaveDefaultsFile(), 0);
  struct stat st;
  ASSERT_EQ(stat(FilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_EQ(chmod(FilePath().c_str(), 0640), 0);
  ASSERT_EQ(SaveDefaultsFile(), 0);
  ASSERT_EQ(stat(FilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The umask belongs to the whole process and would carry over into later tests.
  umask(oldUmask);

  const Bytes old = ReadHostFile(FilePath());
  const std::string outside = tmp_.hostPath("Data/OUTSIDE");
  WriteHostFile(outside, {'k', 'e', 'e', 'p'});
  const std::string work = tmp_.hostPath("taxconfg.$$$");
  // A link now has the name of the work file. Writing through it would change OUTSIDE, so the save
  // has to fail; PrintMode was changed so that a save that did go through would alter the settings
  // file.
  ASSERT_EQ(symlink(outside.c_str(), work.c_str()), 0);
  PrintMode = 3;
  PushText(" ");
  EXPECT_NE(SaveDefaultsFile(), 0);
  EXPECT_EQ(ScreenRow(1).substr(0, 38), "Cant write to this file.  taxconfg.cfg");
  EXPECT_EQ(ReadHostFile(outside), (Bytes{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(ReadHostFile(FilePath()), old);
  // lstat looks at the link itself, where stat would follow it to OUTSIDE.
  ASSERT_EQ(lstat(work.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is left where it was";
  // The work name has to be free again, or the next save would fail for the old reason and not
  // because of the link tested there.
  std::remove(work.c_str());

  // taxconfg.cfg itself a link: refused, the link's file untouched.
  std::remove(FilePath().c_str());
  ASSERT_EQ(symlink(outside.c_str(), FilePath().c_str()), 0);
  PushText(" ");
  EXPECT_NE(SaveDefaultsFile(), 0);
  EXPECT_EQ(ReadHostFile(outside), (Bytes{'k', 'e', 'e', 'p'}));
  ASSERT_EQ(lstat(FilePath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(DefaultsFile, SaveReportsWhatKeepsItFromWriting) {
  // No memory for the image: nothing is written.
  const uint32_t budget = FarHeapBudget();
  // What is in use plus 100 bytes, so 100 bytes stay free, too few for an image of at least 540.
  // The full budget is put back before the next part, which has to fail for its own reason.
  SetFarHeapBudget(budget - FarFreeBytes() + 100);
  PushText(" ");
  EXPECT_NE(SaveDefaultsFile(), 0);
  SetFarHeapBudget(budget);
  EXPECT_EQ(ScreenRow(1).substr(0, 49), "Insufficient memory for this operation.  defaults");
  EXPECT_FALSE(tmp_.exists("taxconfg.cfg"));

  // The start directory cannot be reached: nothing is written anywhere else.
  std::strcpy(CurrentSession.startDirectory, tmp_.dos("Gone").c_str());
  PushText(" ");
  EXPECT_NE(SaveDefaultsFile(), 0);
  EXPECT_EQ(ScreenRow(1).substr(0, 38), "Cant write to this file.  taxconfg.cfg");
  EXPECT_FALSE(tmp_.exists("taxconfg.cfg"));
  EXPECT_FALSE(tmp_.exists("taxconfg.$$$"));
}

// Form 1040 sorts before kind 5, so the loaded items go in front of the cursor's entry. The list
// gets a new head, while position, CurrentNode and FormAnchor must still mean the entry of kind 5.
// The last text, number 7, is item 196.
TEST_F(DefaultsFile, LoadKeepsTheCursorOnItsOwnFormCopy) {
  CellValue value;
  MakeTextValue(&value, 't', "SCHEDULE C");
  CurrentPosition = {5, 1, 10, 1};
  CurrentNode = FindForward(EntryList.head);
  ASSERT_EQ(StoreCellValue(value), 0);
  EntryNode* node = CurrentNode;
  FormAnchor = node;

  WriteFile(Image({"", "", "T191", "T192", "", "", "", "T196"}));
  int result = -1;
  Load(result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(CurrentPosition.form, 5);
  EXPECT_EQ(CurrentPosition.item, 10);
  EXPECT_EQ(CurrentNode, node);
  EXPECT_EQ(FormAnchor, node);
  ASSERT_NE(Form1040Cell(196), nullptr);
  EXPECT_EQ(EntryList.head, Form1040Cell(191));
}

// The client name is the last part of the path when the directory before it can be entered and the
// name fits DOS; otherwise the old name stays. A bare name such as ADAMS counts as it is. The
// stored path itself is not changed in either case.
TEST_F(DefaultsFile, DirectorySettingsNameTheClientAndEndInTheWorkingDirectory) {
  struct Case {
    std::string lastPath;
    const char* clientName;
  };
  const Case kCases[] = {
      {tmp_.dos("Data\\SMITH.TAX"), "SMITH.TAX"},
      {tmp_.dos("Data"), "client"},             // a directory names no client
      {tmp_.dos("Gone\\JONES"), "client"},      // nor does a path that cannot be entered
      {"ADAMS", "ADAMS"},
      {tmp_.dos("Data\\A_NAME_TOO_LONG"), "client"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lastPath);
    std::strcpy(CurrentSession.clientName, "client");
    std::snprintf(CurrentSession.lastClientPath, sizeof CurrentSession.lastClientPath, "%s", c.lastPath.c_str());
    std::strcpy(WorkingDirectory, tmp_.dos("work").c_str());
    ApplyDirectorySettings();
    EXPECT_STREQ(CurrentSession.clientName, c.clientName);
    EXPECT_EQ(std::string(CurrentSession.lastClientPath), c.lastPath);
    EXPECT_EQ(CurrentPath(), tmp_.dos("work"));
    // Leaves T\work again, so the next row cannot pass the directory check just because the
    // previous one ended there.
    ASSERT_EQ(DosChangeDirectory(tmp_.dos().c_str()), 0);
  }
}

// Settings are first set away from their defaults and the tab table is filled with 0xEE, so the
// zeros after its used part prove that the rest is cleared too. The two paths are not part of the
// defaults and must survive.
TEST(RestoreDefaults, GivesTheProgramDefaultsForTheAdapter) {
  PrintMode = 3, PrintDestination = 0, PauseBetweenForms = 0, ComputeKeyScope = 0, AutoCompute = 1;
  HpActive = 1, PageLength = 1, TravelMode = 2, DescriptionReadBlocks = 2, ClientBufferBlocks = 3;
  PrintDelay = 0, MenuReopenGroup = 4;
  std::memset(TabTable, 0xEE, sizeof TabTable);
  std::strcpy(WorkingDirectory, "C:\\KEPT");
  std::strcpy(CurrentSession.lastClientPath, "KEPT");
  SetMonochromeAdapter(true);
  // Detection has to follow the change of adapter, and RestoreDefaults comes last because it picks
  // the mono or the colour column from the adapter. The environment variable supplies the printer
  // count; without it the second call gives 1.
  DetectVideo();
  ASSERT_EQ(setenv("PARVEL_PRINTERS", "3", 1), 0);
  RestoreDefaults();
  unsetenv("PARVEL_PRINTERS");

  for (int slot = 0; slot < kNamedColorSlots; ++slot) EXPECT_EQ(ColorSlots[slot], ColorDefaults[slot].mono);
  EXPECT_EQ(PrinterCount, 3);
  EXPECT_EQ(std::memcmp(TabTable, DefaultTabTable, kTabTableUsedBytes), 0);
  EXPECT_EQ(TabTable[kTabTableUsedBytes], 0);
  EXPECT_EQ(TabTable[kTabTableBytes - 1], 0);
  EXPECT_EQ(PrintMode, 1);
  EXPECT_EQ(PrintDestination, 1);
  EXPECT_EQ(PauseBetweenForms, 1);
  EXPECT_EQ(ComputeKeyScope, 1);
  EXPECT_EQ(AutoCompute, 0);
  EXPECT_EQ(HpActive, 0);
  EXPECT_EQ(PageLength, 66);
  EXPECT_EQ(TravelMode, 1);
  EXPECT_EQ(DescriptionReadBlocks, 8);
  EXPECT_EQ(ClientBufferBlocks, 8);
  EXPECT_EQ(PrintDelay, 13);
  EXPECT_EQ(MenuReopenGroup, 0);
  EXPECT_STREQ(WorkingDirectory, "C:\\KEPT");
  EXPECT_STREQ(CurrentSession.lastClientPath, "KEPT");

  SetMonochromeAdapter(false);
  DetectVideo();
  RestoreDefaults();
  EXPECT_EQ(ColorSlots[68], 0x4B);
  EXPECT_EQ(PrinterCount, 1);
}

// Kind 0 owns no bytes, so it shares its offset with kind 1. The length of a kind's part is the
// next offset minus its own, and the last kind ends at kTabTableUsedBytes; a two-page form needs 8
// bytes, the others 4. A form added without moving the later offsets fails here.
TEST(TabTables, EachFormOwnsFourBytesAPageInListOrder) {
  EXPECT_EQ(TabOffset[0], TabOffset[1]);
  for (int kind = 1; kind < kTabOffsetCount; ++kind) {
    const int end = kind + 1 < kTabOffsetCount ? TabOffset[kind + 1] : kTabTableUsedBytes;
    EXPECT_EQ(end - TabOffset[kind], FormTypeTable[kind].pages == 2 ? 8 : 4) << "kind " << kind;
  }
  // Form 1040's eight bytes and the Schedule form's supporting-schedule offset.
  EXPECT_EQ(Bytes(DefaultTabTable, DefaultTabTable + 8), (Bytes{1, 0, 3, 4, 2, 0, 1, 13}));
  EXPECT_EQ(Bytes(AlternateTabTable + 24, AlternateTabTable + 32), (Bytes{1, 0, 5, 40, 1, 0, 2, 0}));
  EXPECT_EQ(DefaultTabTable[TabOffset[40]], 4);
}

}  // namespace
