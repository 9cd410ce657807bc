// The fuzzers' seed corpora: every reader's refusals are reached by some seed and its
// main paths by others. The file name says what a seed should do: "ok-..." is accepted,
// "refuse-..." refused with the reader's message. PARVEL_UPDATE_FIXTURES=1 writes the
// seeds made from the program's own files anew (saved returns, the defaults file,
// pieces of c1040dat, PARVEL.HLP) before they are checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "entry/dates.h"
#include "entry/expression.h"
#include "entry/store.h"
#include "files/clientfile.h"
#include "files/paths.h"
#include "files/session.h"
#include "help/help.h"
#include "menu/clientcommands.h"
#include "menu/settings.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "report/jsonio.h"
#include "report/program.h"
#include "report/summary.h"
#include "startup/loading.h"
#include "console/messages.h"
#include "console/state.h"
#include "support/damage.h"
#include "support/dos_temp.h"
#include "support/filled_return.h"
#include "worksheet/view.h"

namespace {

namespace fs = std::filesystem;

// Seeds are read from and written to the source tree, so what Generate writes becomes part of the
// corpus instead of vanishing with the test's temporary folder.
const std::string kCorpus = PARVEL_SOURCE_DIR "/tests/fuzz/corpus/";

// The directory iterator gives entries in no set order; sorting makes every run check the seeds in
// the same order. A target without a corpus directory throws here.
std::vector<fs::path> Seeds(const std::string& target) {
  std::vector<fs::path> seeds;
  for (const auto& entry : fs::directory_iterator(kCorpus + target)) seeds.push_back(entry.path());
  std::sort(seeds.begin(), seeds.end());
  return seeds;
}

// A reverse search from position 0 can match only at the start, so this is a prefix test:
// "ok-empty.tax" counts as accepted, "refuse-ok-x" would not.
bool Accepted(const fs::path& seed) { return seed.filename().string().rfind("ok-", 0) == 0; }

// The target's directory is made first, so a new target needs no preparation by hand.
void Write(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(kCorpus + target);
  damage::WriteFile(kCorpus + target + "/" + name, bytes);
}

// ---------------------------------------------------------------------------
// Records of a client file

std::string Key(int form, int mult, int item, int sub) {
  // Six bytes: form, mult, then item and sub as 16-bit numbers with the low byte first. Item 301
  // is 0x012D and is stored as 2D 01. The values are not checked here, which lets the refused
  // seeds carry form 41 or item 1000.
  return {static_cast<char>(form), static_cast<char>(mult), static_cast<char>(item & 0xFF),
          static_cast<char>(item >> 8 & 0xFF), static_cast<char>(sub & 0xFF), static_cast<char>(sub >> 8 & 0xFF)};
}

// A record is the front of the value as it lies in memory: a length byte, a type byte, the text
// and its closing zero, hence length + 3. The text "12" with type n gives 02 6E 31 32 00, five
// bytes.
std::string Record(const CellValue& value) {
  return std::string(reinterpret_cast<const char*>(&value), static_cast<size_t>(value.length) + 3);
}

// Builds a whole cell entry, key and record, with mult and sub fixed at 1. Callers that need
// another key cut off the first six bytes and put their own in front.
std::string Number(int form, int item, double number, const char* text) {
  CellValue value;
  MakeNumberValue(&value, number, text);
  return Key(form, 1, item, 1) + Record(value);
}

// The same for a text cell. Byte 6 of the result is the record's length, which the damaged seeds
// overwrite.
std::string Text(int form, int item, const char* text) {
  CellValue value;
  MakeTextValue(&value, 't', text);
  return Key(form, 1, item, 1) + Record(value);
}

// A detail line's header; its columns follow.
std::string Line(int form, int item, int sub, int count) { return Key(form, 1, item, sub) + char(count) + char(5); }

// Columns carry no key of their own; their order after the line header tells which column they
// are. An empty column is a single zero byte, a length of 0 with nothing behind it.
std::string Column(const char* text) {
  CellValue value;
  MakeTextValue(&value, 't', text);
  return Record(value);
}

// The number's counterpart of Column, also without a key.
std::string NumberColumn(double number, const char* text) {
  CellValue value;
  MakeNumberValue(&value, number, text);
  return Record(value);
}

// The wages schedule of Form 1040: five columns stored under item 301.
std::string WagesLine(int sub) {
  // The header takes 8 bytes and its count of 5 must match the columns that follow: the name, an
  // empty one, two numbers and another empty one. That is 8 + 7 + 1 + 8 + 7 + 1 = 32 bytes.
  return Line(1, 301, sub, 5) + Column("Acme") + std::string(1, '\0') + NumberColumn(45000, "45000") +
         NumberColumn(5250, "5250") + std::string(1, '\0');
}

// Gives each test the built form descriptions and a fresh DOS folder to work in. The tests then
// feed every seed of one target to its reader and compare the outcome with the file name, clearing
// what a seed left before the next one is read.
class FuzzCorpus : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    // The descriptions are loaded while the build directory is current, because c1040dat lies
    // there. Only then does the test move to its own folder, so that files saved by the program
    // land in it.
    ASSERT_EQ(chdir(PARVEL_BUILD_DIR), 0);
    ASSERT_EQ(LoadDescriptions(), 0);
    BuildFormIndex();
    ASSERT_EQ(DosChangeDirectory(dir_.dos().c_str()), 0);
    DosCurrentPath(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory);
    // Static, so the seeds are generated at most once per process, by the first test to get here
    // and before that test reads any seed. The forms must be loaded by then, as the filled return
    // is built from them.
    static bool generated = false;
    if (!generated && std::getenv("PARVEL_UPDATE_FIXTURES") != nullptr) Generate();
    generated = true;
  }

  // Keys that answer the messages a seed may give.
  static void Answers() {
    // The reset drops keys left by the seed before, so each seed starts with the same eight Enter
    // keys.
    Headless().Reset();
    for (int i = 0; i < 8; ++i) PushKey(13, Scan::Enter);
  }

  // Reads a file of the build by its full path, since the current directory is already the test's
  // folder.
  static std::string BuiltFile(const char* name) { return damage::ReadFile(std::string(PARVEL_BUILD_DIR "/") + name); }

  // The generators share the program's single entry list. Those that fill it erase it again, so
  // that the next one starts from an empty return.
  void Generate() {
    GenerateClientFiles();
    GenerateDescriptions();
    GenerateDefaults();
    GenerateHelp();
    GenerateJson();
  }

  void GenerateJson() {
    ShowFirstForm();
    FillEveryForm();
    report::ComputeReturn();
    // The document is made while the computed return is still loaded; erasing the entries first
    // would leave nothing to write.
    Write("json", "ok-filled.json", report::ReturnToJson("FILLED.TAX", "FILLED.TAX", report::TakeSummary(), false));
    EraseAllEntries();
    const std::string name = R"({"form":"Form 1040","item":6,"type":"t","text":"John Q Smith"})";
    // A null stands for an empty column, and the second number leaves out its text, so both forms
    // of a number column are covered.
    const std::string wages =
        R"({"form":"Form 1040","item":301,"line":1,"type":"line","columns":[{"type":"T","text":"Acme"},null,)"
        R"({"type":"n","value":45000,"text":"45000"},{"type":"n","value":5250},null]})";
    auto with = [](const std::string& entries) { return "{\"entries\":[" + entries + "]}"; };
    // Each refused document breaks one rule: a trailing comma, 64 open brackets, no entries
    // member, a cell given twice, or 1e999, which is beyond the range of a double. The wages
    // schedule has five columns, so six nulls go past it. The record in ok-record.json is the hex
    // of a raw cell record: length 2, type n, "12" and the closing zero.
    const std::pair<const char*, std::string> cases[] = {
        {"ok-no-entries.json", with("")},
        {"ok-name-and-wages.json", with(name + "," + wages)},
        {"ok-record.json", with(R"({"form":1,"item":82,"record":"026e313200"})")},
        {"ok-carry-code.json",
         with(R"({"form":"Form 4562","item":3,"type":"a","text":"4,1,5,1","to":{"form":"Schedule C","copy":1,)"
              R"("item":5,"line":1,"screen_column":0,"screen_line":0,"top":0,"schedule":0,"opening_item":0,)"
              R"("schedule_top":0,"column":0,"column_count":0,"end_mode":0,"schedule_screen_column":0}})")},
        {"refuse-syntax.json", with(name + ",")},
        {"refuse-nested.json", std::string(64, '[')},
        {"refuse-no-entries.json", "{}"},
        {"refuse-unknown-form.json", with(R"({"form":"Form 9999","item":1,"type":"t","text":"x"})")},
        {"refuse-item-1000.json", with(R"({"form":1,"item":1000,"type":"t","text":"x"})")},
        {"refuse-same-cell-twice.json", with(name + "," + name)},
        {"refuse-number-overflow.json", with(R"({"form":1,"item":82,"type":"n","value":1e999})")},
        {"refuse-text-too-long.json", with(R"({"form":1,"item":6,"type":"t","text":")" + std::string(111, 'x') + "\"}")},
        {"refuse-columns-past-schedule.json",
         with(R"({"form":1,"item":301,"line":1,"type":"line","columns":[null,null,null,null,null,null]})")},
    };
    for (const auto& [file, bytes] : cases) Write("json", file, bytes);
  }

  void GenerateClientFiles() {
    ShowFirstForm();
    FillEveryForm();
    ASSERT_EQ(WriteClientData("FILLED.TAX"), 0);
    Write("clientfile", "ok-filled.tax", damage::ReadFile(dir_.hostPath("FILLED.TAX")));
    EraseAllEntries();

    const std::string cells = Text(1, 6, "John Q Smith") + Number(1, 82, 1250, "1250");
    // The third line uses sub 100, which must still be accepted; refuse-sub-101.tax holds the same
    // line one step further. Its five zero bytes are five empty columns.
    const std::string wages = WagesLine(1) + WagesLine(2) + Line(1, 301, 100, 5) + std::string(5, '\0');
    Write("clientfile", "ok-empty.tax", "");
    Write("clientfile", "ok-cells-and-wages.tax", cells + wages);
    Write("clientfile", "ok-line-without-columns.tax", cells + Line(1, 301, 1, 0));
    // Byte 6 is the first after the key, the length of the cell's record. Only the length is
    // changed and the text stays, so the two no longer agree.
    std::string zeroLength = Text(1, 6, "x");
    zeroLength[6] = 0;
    std::string longValue = Text(1, 6, "x");
    longValue[6] = 111;
    std::string negativeColumn = Line(1, 301, 1, 1) + Column("Acme");
    // A line header is 8 bytes long, so byte 8 is the length of the first column. 0x80 is -128
    // when read as a signed byte.
    negativeColumn[8] = static_cast<char>(0x80);
    std::string longColumn = negativeColumn;
    longColumn[8] = 111;
    // The valid cells placed before most of the damaged entries make the reader take some entries
    // before it meets the bad one. Cutting 3 bytes from the cells removes "50" and the closing
    // zero of "1250". The first 30 bytes of the wages end inside the 5250 column, one byte before
    // its closing zero. Where substr(6) is used, it drops the valid key so that the record can
    // follow a wrong one.
    const std::pair<const char*, std::string> refused[] = {
        {"refuse-cell-length-0.tax", cells + zeroLength},
        {"refuse-cell-length-111.tax", longValue + cells},
        {"refuse-column-length-negative.tax", cells + negativeColumn},
        {"refuse-column-length-111.tax", cells + longColumn},
        {"refuse-cut-in-cell.tax", cells.substr(0, cells.size() - 3)},
        {"refuse-cut-in-columns.tax", cells + wages.substr(0, 30)},
        {"refuse-columns-past-schedule.tax", cells + Line(1, 301, 1, 6) + std::string(6, '\0')},
        {"refuse-columns-past-any-schedule.tax", Line(1, 999, 1, 34) + std::string(34, '\0')},
        {"refuse-form-41.tax", Number(41, 1, 1, "1")},
        {"refuse-mult-0.tax", cells + Key(1, 0, 82, 1) + Number(1, 82, 1, "1").substr(6)},
        {"refuse-item-1000.tax", Number(1, 1000, 1, "1")},
        {"refuse-sub-101.tax", Line(1, 301, 101, 5) + std::string(5, '\0')},
        {"refuse-cell-sub-2.tax", Key(1, 1, 82, 2) + Number(1, 82, 1, "1").substr(6)},
    };
    for (const auto& [name, bytes] : refused) Write("clientfile", name, bytes);
  }

  void GenerateDescriptions() {
    const std::string file = BuiltFile("c1040dat");
    ASSERT_FALSE(file.empty());
    // The records of each form kind, each a file of its own.
    std::map<int, std::string> forms;
    // Walks the records: seven fixed bytes, then a label up to its zero. The search starts at byte
    // 7 because the fixed bytes may be zero themselves. Records of one form are appended in file
    // order, and the map keeps the forms in ascending order.
    std::vector<size_t> starts;
    for (size_t at = 0; at + 7 < file.size();) {
      const size_t zero = file.find('\0', at + 7);
      ASSERT_NE(zero, std::string::npos);
      starts.push_back(at);
      forms[static_cast<uint8_t>(file[at])] += file.substr(at, zero + 1 - at);
      at = zero + 1;
    }
    for (const auto& [form, bytes] : forms) {
      char name[32];
      std::snprintf(name, sizeof name, "ok-form-%02d", form);
      Write("descriptions", name, bytes);
    }
    const std::string first = forms.begin()->second;
    // Copies of the lowest form's records with only the first record changed: byte 0 is the form,
    // bytes 1 and 2 the item with the low byte first (E8 03 is 1000), and byte 3 the width, where
    // 0xFF is -1 as a signed byte.
    std::string badForm = first, badItem = first, badWidth = first;
    badForm[0] = 41;
    badItem[1] = static_cast<char>(0xE8), badItem[2] = 3;  // 1000
    badWidth[3] = static_cast<char>(0xFF);
    // The cut record has 5 of its 7 fixed bytes, and the loader is expected to end there without
    // complaint. A label that never ends is refused. The descending case puts the highest form's
    // records before the lowest form's.
    const std::pair<const char*, std::string> cases[] = {
        {"ok-cut-in-record", first + file.substr(starts[0], 5)},
        {"refuse-empty", ""},
        {"refuse-label-without-end", first + file.substr(0, 7) + std::string(90, 'x')},
        {"refuse-form-41", badForm},
        {"refuse-item-1000", badItem},
        {"refuse-negative-width", badWidth},
        {"refuse-descending", std::prev(forms.end())->second + first},
    };
    for (const auto& [name, bytes] : cases) Write("descriptions", name, bytes);
  }

  void GenerateDefaults() {
    const char* preparer[] = {"Preparer Name", "Firm", "1 Main St", "Town, ST 12345", "123456789", "555-1212"};
    CurrentPosition = {1, 1, kDefaultsFirstItem, 1};
    for (int n = 0; n < kDefaultsTextCount; ++n)
      PutText(EntryList.head, static_cast<int16_t>(kDefaultsFirstItem + n), preparer[n]);
    std::strcpy(CurrentSession.lastClientPath, "C:\\CLIENTS\\SMITH.TAX");
    ASSERT_EQ(SaveDefaultsFile(), 0);
    const std::string saved = damage::ReadFile(dir_.hostPath(kDefaultsFileName));
    // Makes sure there is text behind the fixed part, because the cases below cut the saved file
    // at that offset.
    ASSERT_GT(saved.size(), static_cast<size_t>(kDefaultsTextOffset));
    EraseAllEntries();
    const std::string fixed = saved.substr(0, kDefaultsTextOffset);
    const std::string texts = saved.substr(kDefaultsTextOffset);
    // Behind the fixed part come eight texts, each closed by a zero: the client path, the
    // directory and six preparer lines. Eight zero bytes are therefore eight empty texts. Each
    // too-long case puts its long text at one place and keeps the other seven empty; for the
    // directory that is 1 zero, 65 letters and 7 zeros, the first of which closes the directory.
    const std::pair<const char*, std::string> cases[] = {
        {"ok-saved.cfg", saved},
        {"ok-no-texts.cfg", fixed + std::string(8, '\0')},
        {"refuse-short.cfg", saved.substr(0, kDefaultsTextOffset - 1)},
        {"refuse-text-without-end.cfg", saved.substr(0, saved.size() - 1)},
        {"refuse-client-path-too-long.cfg", fixed + std::string(81, 'A') + std::string(8, '\0')},
        {"refuse-directory-too-long.cfg", fixed + std::string(1, '\0') + std::string(65, 'A') + std::string(7, '\0')},
        {"refuse-preparer-too-long.cfg", fixed + std::string(2, '\0') + std::string(111, 'A') + std::string(6, '\0')},
    };
    for (const auto& [name, bytes] : cases) Write("defaults", name, bytes);
  }

  void GenerateHelp() {
    const std::string file = BuiltFile("PARVEL.HLP");
    ASSERT_FALSE(file.empty());
    // Topic, the number of keys, the keys (see help_fuzz.cpp), the file.
    const auto seed = [&](int topic, const std::string& keys, const std::string& bytes) {
      return std::string(1, static_cast<char>(topic)) + char(keys.size()) + keys + bytes;
    };
    // The fuzzer takes each key modulo 16: 0 to 11 are scan codes, 12 and 13 Enter, 14 and 15 a
    // letter. So 14 searches for A and 46, which is 2 * 16 + 14, for C.
    const std::string walk = {0, 2, 4, 1, 3, 5, 6, 7, 8, 9, 12, 10, 11, 14, 46};  // every key, links followed
    // The fuzzer takes the topic modulo 32 and the key count modulo 24, so topic 26 and the walk's
    // 15 keys reach the viewer unchanged. Topic 25 is the last one accepted, 26 the first refused.
    const std::pair<const char*, std::string> cases[] = {
        {"ok-index-walked", seed(0, walk, file)},
        {"ok-topic-7-walked", seed(7, walk, file)},
        {"ok-last-topic", seed(25, {4, 4, 6, 2, 2}, file)},
        {"ok-cut-short", seed(3, {0, 2}, file.substr(0, file.size() / 2))},
        {"ok-noise", seed(1, {0, 0, 4}, damage::Scrambled(file, 17, 400))},
        {"refuse-topic-past-index", seed(26, {}, file)},
    };
    for (const auto& [name, bytes] : cases) Write("help", name, bytes);
  }

  // New for each test; hostPath gives the host's name for a file the program saved there, which is
  // how the generators read it back.
  DosTempDir dir_;
};

TEST_F(FuzzCorpus, ClientFileSeedsAreAcceptedOrRefusedAsNamed) {
  for (const fs::path& seed : Seeds("clientfile")) {
    SCOPED_TRACE(seed.filename().string());
    const std::string bytes = damage::ReadFile(seed);
    Answers();
    // The result must be exactly 1 for a refused seed; another nonzero result fails the test as
    // well.
    const int16_t result = ReadClientBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "SEED.TAX");
    // 1 is the caller's "Not a valid tax data file : ".
    EXPECT_EQ(result, Accepted(seed) ? 0 : 1);
    EraseAllEntries();
  }
}

// A JSON seed is refused by the document reader or, for what no client file can hold, by
// Retrieve's checks of the image it gives.
TEST_F(FuzzCorpus, JsonSeedsAreAcceptedOrRefusedAsNamed) {
  for (const fs::path& seed : Seeds("json")) {
    SCOPED_TRACE(seed.filename().string());
    const std::string bytes = damage::ReadFile(seed);
    Answers();
    std::string image, error;
    // The image is loaded only if the document was taken. Both stages share one error text, which
    // must be empty exactly when the seed is accepted, so a refusal without a reason fails, and so
    // does a reason left behind by a success.
    const bool accepted = report::ClientImageFromJson(bytes, image, error) &&
                          report::LoadReturnBytes(reinterpret_cast<const uint8_t*>(image.data()), image.size(),
                                                  "SEED.TAX", error);
    EXPECT_EQ(accepted, Accepted(seed)) << error;
    EXPECT_EQ(error.empty(), accepted) << error;
    report::ClearReturn();
  }
}

TEST_F(FuzzCorpus, DescriptionSeedsAreAcceptedOrRefusedAsNamed) {
  for (const fs::path& seed : Seeds("descriptions")) {
    SCOPED_TRACE(seed.filename().string());
    const std::string bytes = damage::ReadFile(seed);
    Answers();
    // Cleared so that a message left by the seed before cannot pass for this one's. An accepted
    // seed still ends with the loading message, not with an empty one.
    CurrentMessage = "";
    const int result = LoadDescriptionBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(result == 0, Accepted(seed));
    EXPECT_STREQ(CurrentMessage, Accepted(seed) ? "please wait - loading data file" : "Invalid or missing file ");
  }
}

TEST_F(FuzzCorpus, DefaultsSeedsAreAcceptedOrRefusedAsNamed) {
  for (const fs::path& seed : Seeds("defaults")) {
    SCOPED_TRACE(seed.filename().string());
    const std::string bytes = damage::ReadFile(seed);
    Answers();
    CurrentMessage = "";
    const int result = LoadDefaultsBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(result == 0, Accepted(seed));
    EXPECT_STREQ(CurrentMessage, Accepted(seed) ? "" : "File size does not match amount read");
    // A seed can change both the preparer's entries and the settings, so both are put back before
    // the next seed.
    EraseAllEntries();
    ResetSettingsState();
  }
}

TEST_F(FuzzCorpus, HelpSeedsAreViewedOrRefusedAsNamed) {
  for (const fs::path& seed : Seeds("help")) {
    SCOPED_TRACE(seed.filename().string());
    const std::string bytes = damage::ReadFile(seed);
    ASSERT_GE(bytes.size(), 2u);
    // The key count is read as unsigned, so that a byte above 127 does not become a huge size. The
    // keys are only skipped here, not played: Esc and one Enter are enough to see whether the
    // topic opens.
    const size_t keys = static_cast<uint8_t>(bytes[1]);
    ASSERT_GE(bytes.size(), 2 + keys);
    Headless().Reset();
    PushKey(27, Scan::Esc);
    PushKey(13, Scan::Enter);
    CurrentMessage = "";
    HelpViewerOnBytes(static_cast<uint8_t>(bytes[0]), reinterpret_cast<const uint8_t*>(bytes.data()) + 2 + keys,
                      bytes.size() - 2 - keys);
    EXPECT_STREQ(CurrentMessage, Accepted(seed) ? "" : "Error in help index field");
  }
}

// The typed seeds hold one text each; the file name says whether it is accepted.
TEST_F(FuzzCorpus, ExpressionAndDateSeedsAreAcceptedOrFaultedAsNamed) {
  // Both parsers return 0 for an accepted text and a fault position otherwise, so one loop serves
  // them; the target's name picks the parser.
  for (const char* target : {"expression", "date"}) {
    for (const fs::path& seed : Seeds(target)) {
      SCOPED_TRACE(seed.string());
      const std::string text = damage::ReadFile(seed);
      double value = 0;
      const int fault = std::strcmp(target, "date") == 0 ? ParseDate(text.c_str(), value)
                                                          : EvaluateExpression(text.c_str(), value);
      EXPECT_EQ(fault == 0, Accepted(seed));
    }
  }
}

// Path seeds: a byte for the room, then the answer. "ok-" gives a name that passes the
// file-name rule, "refuse-name-" one that fails it (message 96 in the file commands),
// "refuse-path-" no name at all.
TEST_F(FuzzCorpus, PathSeedsResolveAsNamed) {
  ASSERT_TRUE(dir_.mkdir("WORK"));
  std::set<std::string> kinds;
  // Locating a path can change the current directory. It is noted once and restored after each
  // seed, so that relative paths in every seed start from the same place.
  char start[kDirectoryTextBytes];
  RememberDirectory(start);
  for (const fs::path& seed : Seeds("path")) {
    const std::string name = seed.filename().string();
    SCOPED_TRACE(name);
    const std::string bytes = damage::ReadFile(seed);
    ASSERT_GE(bytes.size(), 1u);
    char text[258] = {};
    std::snprintf(text, sizeof text, "%s", bytes.c_str() + 1);
    // The lowest bit of the first byte picks the room: '1' (0x31) gives 258 bytes, '0' (0x30) the
    // smaller size. The answer is everything after that byte, up to its first zero or 257
    // characters.
    const char* part = LocatePath(text, bytes[0] & 1 ? 258 : kDirectoryTextBytes + 8, true);
    const std::string kind = part == nullptr ? "refuse-path" : IsDosFileName(part) ? "ok" : "refuse-name";
    EXPECT_EQ(name.rfind(kind + "-", 0), 0u) << (part ? part : "(null)");
    kinds.insert(kind);
    ASSERT_EQ(RestoreDirectory(start), 0);
  }
  // Requires that each of the three outcomes was met, so the corpus cannot lose a whole kind of
  // seed unnoticed.
  EXPECT_EQ(kinds, (std::set<std::string>{"ok", "refuse-name", "refuse-path"}));
}

}  // namespace
