/*
 * Runs the Retrieve, Save and client name commands on queued keystrokes and checks what they leave
 * on screen, in the entry list, in the session's names and on disk. The keys have to be queued
 * before a command starts, because it reads them until it ends. A queue that runs dry throws
 * HeadlessKeysExhausted, which some tests use to stop a command while its message or question is
 * still showing. Files live in a temporary tree whose work directory is current, and a command
 * that visits another directory has to come back there.
 */
#include "menu/clientcommands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "compute/framework.h"
#include "entry/detail.h"
#include "entry/store.h"
#include "files/clientfile_support.h"
#include "files/session.h"
#include "menu/menu.h"
#include "menu/settings.h"
#include "menu/status.h"
#include "menu/menu_support.h"
#include "model/descriptions.h"
#include "model/entrylist.h"
#include "platform/dos.h"
#include "platform/farheap.h"
#include "platform/headless.h"
#include "support/forms.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "console/messages.h"
#include "console/state.h"
#include "support/dos_temp.h"
#include "support/filled_return.h"
#include "menu/compute_command.h"
#include "startup/reset.h"

using namespace clientfile_test;

namespace {

// Retrieve: the prompt, the answer and the messages.
class RetrieveTest : public ClientFileTest {
 protected:
  // Types an answer to the Retrieve prompt (replacing the default) and runs it,
  // with a key ready for a message.
  void Retrieve(const std::string& answer, bool messageKey) {
    // The queue has to match what the command reads. A space left over means that the expected
    // message never came, and an unexpected message finds no key and throws, so the check for zero
    // pending keys covers both the prompt and the message.
    PushText(answer);
    PushKey(kEnterKey, Scan::Enter);
    if (messageKey) PushKey(' ', Scan::Space);
    RetrieveClientFile();
    EXPECT_EQ(Headless().PendingKeys(), 0);
  }
};

TEST_F(RetrieveTest, ARefusedFileIsReportedAndLeavesAnEmptyReturn) {
  // A good cell stands ahead of the other one, so the empty list checked below also shows that
  // nothing read before the refusal is kept.
  WriteBytes("work/BAD.TAX", Join({kGoodCell, Cell(41, 1, 5, 1, "x")}));
  // The message, as it waits for its key.
  PushText("BAD.TAX");
  PushKey(kEnterKey, Scan::Enter);
  // No key is queued for the message, so the command is cut off by the exception while the text is
  // still in row 1 and can be read there.
  EXPECT_THROW(RetrieveClientFile(), HeadlessKeysExhausted);
  EXPECT_EQ(ScreenText(0, 1, 37), "Not a valid tax data file :   BAD.TAX");

  // The exception left the command half done. State and current directory are set up again before
  // the same answer is run to its end.
  ResetProgramState();
  ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
  // With an entry already in memory, the empty list afterwards proves that the old return was
  // dropped and not just that nothing was loaded.
  AddCell(1, 1, 99, 1, Text('T', "from before").record);
  Retrieve("BAD.TAX", true);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(CurrentNode, nullptr);
  // The refused file becomes neither the client name nor the Save default.
  EXPECT_STREQ(CurrentSession.clientName, "client");
  EXPECT_STREQ(CurrentSession.lastClientPath, "client");
  // A refused file still counts as a command that ran: the old return is gone, so the worksheet
  // has to be repainted, the menu closes and an open detail window must close too. Compare the
  // early ends further down, which leave MenuLeave at 0.
  EXPECT_EQ(RedrawRequest, 1);
  EXPECT_EQ(MenuLeave, 1);
  EXPECT_EQ(DetailCloseRequest, 1);
}

TEST_F(RetrieveTest, AMissingFileIsReportedAndLeavesAnEmptyReturn) {
  // The old entry must go here as well: a missing file gives an empty return under a new name, not
  // a failed command that keeps the old one.
  AddCell(1, 1, 99, 1, Text('T', "from before").record);
  Retrieve("NOSUCH.TAX", true);
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(ScreenText(0, 1, 36), "Invalid or missing file   NOSUCH.TAX");
  EXPECT_EQ(RedrawRequest, 1);
}

TEST_F(RetrieveTest, AClientFileIsNotLookedForInTheDataDirectory) {
  WriteBytes("data/ELSEWHR.TAX", kFixture);
  // The variable names the very directory that holds the file, so a lookup that fell back on it
  // would succeed and fail this test. It is unset right after the run because the environment is
  // shared with the other tests in the process.
  ASSERT_EQ(setenv("PARVEL_DATA_DIR", tmp_.hostPath("data").c_str(), 1), 0);
  Retrieve("ELSEWHR.TAX", true);
  unsetenv("PARVEL_DATA_DIR");
  EXPECT_EQ(EntryList.head, nullptr);
  EXPECT_EQ(ScreenText(0, 1, 24), "Invalid or missing file ");
}

TEST_F(RetrieveTest, LoadsFromTheNamedDirectoryAndComesBack) {
  WriteBytes("data/SMITH.TAX", kFixture);
  // The typed path is remembered whole as the next default, while the client name takes just the
  // part after the last backslash: SMITH.TAX.
  const std::string answer = tmp_.dos("data") + "\\SMITH.TAX";
  Retrieve(answer, false);
  EXPECT_EQ(Image(), kFixture);
  EXPECT_STREQ(CurrentSession.clientName, "SMITH.TAX");
  EXPECT_STREQ(CurrentSession.lastClientPath, answer.c_str());
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
  EXPECT_EQ(RedrawRequest, 1);
  EXPECT_EQ(MenuLeave, 1);
  EXPECT_EQ(ScreenText(0, 2, 31), "Enter name of file to retrieve.");
  // Columns 0 and 79 are the two ends of the row, so the prompt's colour has to run across the
  // full width and not stop after the text.
  EXPECT_EQ(ScreenAttr(0, 2), ColorSlots[41]);
  EXPECT_EQ(ScreenAttr(79, 2), ColorSlots[41]);
}

TEST_F(RetrieveTest, ABareNameIsRememberedWithTheCurrentDirectory) {
  WriteBytes("work/JONES", kFixture);
  // The file on disk is JONES, so the lookup ignores case, yet the name is remembered as it was
  // typed. The default gains the current directory, which keeps it valid if that directory changes
  // later.
  Retrieve("jones", false);
  EXPECT_EQ(Image(), kFixture);
  EXPECT_STREQ(CurrentSession.clientName, "jones");
  EXPECT_EQ(std::string(CurrentSession.lastClientPath), tmp_.dos("work") + "\\jones");
}

TEST_F(RetrieveTest, ADirectoryOpensTheWindowAndThePickIsLoaded) {
  WriteBytes("data/A.TAX", kFixture);
  // The answer is a directory and not a file, so the first Enter opens the window and the second
  // one picks. The remembered path is then put together from the directory and the picked name.
  PushText(tmp_.dos("data"));
  PushKey(kEnterKey, Scan::Enter);
  PushScan(Scan::Down);
  PushScan(Scan::Down);  // ".", "..", A.TAX
  PushKey(kEnterKey, Scan::Enter);
  RetrieveClientFile();
  EXPECT_EQ(Image(), kFixture);
  EXPECT_STREQ(CurrentSession.clientName, "A.TAX");
  EXPECT_EQ(std::string(CurrentSession.lastClientPath), tmp_.dos("data") + "\\A.TAX");
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
}

// Three ways to end before any loading starts. The entry stored first must survive all of them,
// unlike with a missing or refused file, where the old return is already gone when the message
// appears.
TEST_F(RetrieveTest, EscAnInvalidNameAndAnUnresolvedPathEndWithoutLoading) {
  AddCell(1, 1, 99, 1, Text('T', "kept").record);
  // Esc: nothing changes, the menu stays.
  PushKey(kEscKey, Scan::Esc);
  RetrieveClientFile();
  EXPECT_STREQ(CurrentSession.lastClientPath, "client");
  EXPECT_EQ(MenuLeave, 0);
  ASSERT_NE(EntryList.head, nullptr);

  // An invalid name is reported with the answer; the answer is the new default.
  Retrieve("TOOLONGNAME", true);
  // TOOLONGNAME has 11 characters and no dot, more than the 8 a DOS base name may have, so it is
  // rejected as a name before any file is looked for. The text is 30 characters up to the name,
  // hence 41.
  EXPECT_EQ(ScreenText(0, 1, 41), "Invalid or missing filename.  TOOLONGNAME");
  EXPECT_STREQ(CurrentSession.lastClientPath, "TOOLONGNAME");
  EXPECT_STREQ(CurrentSession.clientName, "client");
  EXPECT_EQ(MenuLeave, 0);
  ASSERT_NE(EntryList.head, nullptr);

  // A wildcard in the directory part: reported with the answer, which does not
  // become the default; back in the directory.
  Retrieve(tmp_.dos("d*") + "\\X.TAX", true);
  // Just the 26 fixed characters are compared, since the path that follows depends on where the
  // temporary directory lies.
  EXPECT_EQ(ScreenText(0, 1, 26), "Invalid or missing file   ");
  EXPECT_STREQ(CurrentSession.lastClientPath, "TOOLONGNAME");
  EXPECT_EQ(MenuLeave, 0);
  ASSERT_NE(EntryList.head, nullptr);
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
}

// From the menu: Retrieve and Save close it once they have run, and leave it open
// when they end early.
TEST_F(RetrieveTest, TheMenuClosesAfterARetrieveAndStaysAfterEsc) {
  WriteBytes("work/MENU.TAX", kFixture);
  PushText("fr");
  PushKey(kEscKey, Scan::Esc);  // leaves the prompt: the File group is still current
  PushText("r");
  PushText("MENU.TAX");
  PushKey(kEnterKey, Scan::Enter);
  // MenuLoop returns by itself because the finished Retrieve set MenuLeave. Had the Esc before it
  // closed the menu too, the remaining keys would still be queued and the next check would fail.
  MenuLoop();
  EXPECT_EQ(Headless().PendingKeys(), 0);
  EXPECT_EQ(Image(), kFixture);
  EXPECT_EQ(RedrawRequest, 1);

  PushText("fs");
  PushText("SAVED.TAX");
  PushKey(kEnterKey, Scan::Enter);
  MenuLoop();
  EXPECT_EQ(Headless().PendingKeys(), 0);
  EXPECT_EQ(FileBytes("work/SAVED.TAX"), kFixture);
}

// ---------------------------------------------------------------------------
// Save

TEST_F(ClientFileTest, SaveWritesUnderTheAnswerAndComesBack) {
  // The fixture return is built in memory, so that the saved bytes can be compared with kFixture,
  // the same image the Retrieve tests load.
  BuildFixtureReturn();
  const std::string answer = tmp_.dos("data") + "\\NEW.TAX";
  PushText(answer);
  PushKey(kEnterKey, Scan::Enter);
  SaveClientFile();
  EXPECT_EQ(FileBytes("data/NEW.TAX"), kFixture);
  // Save builds the file under the .$$$ name first, so a finished save must leave no such file
  // beside the real one.
  EXPECT_FALSE(tmp_.exists("data/NEW.$$$"));
  EXPECT_STREQ(CurrentSession.clientName, "NEW.TAX");
  // Nothing repaints the top line after a save: the new name is shown at once.
  EXPECT_EQ(ScreenText(0, 0, 12), "NEW.TAX     ");
  EXPECT_EQ(ScreenAttr(11, 0), ColorSlots[27]);
  EXPECT_STREQ(CurrentSession.lastClientPath, answer.c_str());
  EXPECT_EQ(Cwd(), tmp_.dos("work"));
  EXPECT_EQ(MenuLeave, 1);
  // Saving changes no entry, so the menu closes without asking for a repaint of the worksheet,
  // unlike after Retrieve.
  EXPECT_EQ(RedrawRequest, 0);
  EXPECT_EQ(ScreenText(0, 2, 28), "Enter name of file to save. ");
  // The fixed text "Saving client data to " is 22 characters and NEW.TAX is 7, which gives the 29
  // columns compared.
  EXPECT_EQ(ScreenText(0, 1, 22 + 7), "Saving client data to NEW.TAX");
  EXPECT_EQ(ScreenAttr(0, 1), ColorSlots[37]);
  EXPECT_EQ(FileEntryCount(), 4u);
}

// Save tests that need a file which is no client file: description_ holds the bytes of c1040dat
// for that. Retrieve here queues a key for a message on each call, so it suits names that are
// refused or missing; after a successful load the space would be left over.
class SaveTest : public ClientFileTest {
 protected:
  void SetUp() override {
    ClientFileTest::SetUp();
    description_ = HostFileBytes(std::string(PARVEL_BUILD_DIR) + "/c1040dat");
    // An empty file counts as a client file and is overwritten without a question, so an
    // unreadable source here would make the tests below check nothing.
    ASSERT_FALSE(description_.empty());
  }
  // Types an answer to the Save prompt (none: Enter takes the default) and runs it
  // with the keys that follow.
  void Save(const std::string& answer, std::initializer_list<uint16_t> then = {}) {
    PushText(answer);
    PushKey(kEnterKey, Scan::Enter);
    // These keys come after the Enter that ends the prompt, so they answer whatever follows it:
    // the directory window, the overwrite question or a message.
    for (uint16_t key : then) Headless().PushKey(key);
    SaveClientFile();
    EXPECT_EQ(Headless().PendingKeys(), 0);
  }
  void Retrieve(const std::string& answer) {
    PushText(answer);
    PushKey(kEnterKey, Scan::Enter);
    PushKey(' ', Scan::Space);
    RetrieveClientFile();
    EXPECT_EQ(Headless().PendingKeys(), 0);
  }
  static constexpr uint16_t kEnter = KeyWord(kEnterKey, Scan::Enter);
  static constexpr uint16_t kAck = KeyWord(' ', Scan::Space);
  Bytes description_;
};

TEST_F(SaveTest, ARefusedRetrieveDoesNotSendTheNextSaveToThatFile) {
  WriteBytes("work/c1040dat", description_);
  BuildFixtureReturn();
  Save("SMITH.TAX");
  ASSERT_EQ(FileBytes("work/SMITH.TAX"), kFixture);
  // Copied now, because the session buffer is what the refused Retrieve might change.
  const std::string smith = CurrentSession.lastClientPath;

  Retrieve("c1040dat");
  EXPECT_STREQ(CurrentMessage, "Not a valid tax data file : ");
  EXPECT_STREQ(CurrentSession.clientName, "SMITH.TAX");
  EXPECT_EQ(CurrentSession.lastClientPath, smith);

  // New work, saved with the default answer: it goes to SMITH.TAX.
  AddCell(1, 1, 3, 1, Text('T', "JONES").record);
  // Enter alone takes the default, which is the remembered path. If the refused name had become
  // that default, this save would land on c1040dat.
  PushKey(kEnterKey, Scan::Enter);
  SaveClientFile();
  EXPECT_EQ(FileBytes("work/c1040dat"), description_);
  // The refused Retrieve emptied the return, so Image() is now just the one cell added above, and
  // SMITH.TAX must hold that and no longer the fixture.
  EXPECT_EQ(FileBytes("work/SMITH.TAX"), Image());

  // A name that does not exist is a new client: it keeps the name.
  Retrieve("NEWCLNT.TAX");
  EXPECT_STREQ(CurrentSession.clientName, "NEWCLNT.TAX");
}

TEST_F(SaveTest, WritingOverAFileThatIsNoClientFileIsAskedFirst) {
  WriteBytes("work/c1040dat", description_);
  BuildFixtureReturn();
  // The question, in the menu's colours, with No current.
  PushText("c1040dat");
  PushKey(kEnterKey, Scan::Enter);
  // The queue ends at the question, so the exception leaves it on screen and the file has to be
  // untouched at that point.
  EXPECT_THROW(SaveClientFile(), HeadlessKeysExhausted);
  // No starts at column 0 and Yes at column 4. The first letter and the rest of a choice have
  // separate colours: 40 and 38 for the current one, 39 and 37 for the other, which is why columns
  // 0, 1, 4 and 5 are sampled.
  EXPECT_EQ(ScreenText(0, 1, 9), "No  Yes  ");
  EXPECT_EQ(ScreenAttr(0, 1), ColorSlots[40]);
  EXPECT_EQ(ScreenAttr(1, 1), ColorSlots[38]);
  EXPECT_EQ(ScreenAttr(4, 1), ColorSlots[39]);
  EXPECT_EQ(ScreenAttr(5, 1), ColorSlots[37]);
  EXPECT_EQ(ScreenRow(2), menutest::Padded("Do not save - c1040dat is not a client tax file"));
  EXPECT_EQ(ScreenAttr(0, 2), ColorSlots[41]);
  EXPECT_EQ(FileBytes("work/c1040dat"), description_);

  // No is current at the start, so Enter alone keeps the file. End moves to Yes and Home back to
  // No, hence no write in that row, while Right then Enter or a plain Y writes.
  const struct {
    const char* what;
    std::initializer_list<uint16_t> keys;
    bool written;
  } kCases[] = {
      {"Enter takes No", {kEnter}, false},
      {"Esc", {KeyWord(kEscKey, Scan::Esc)}, false},
      {"n", {KeyWord('n', 0x31)}, false},
      {"End, Home, Enter", {KeyWord(0, Scan::End), KeyWord(0, Scan::Home), kEnter}, false},
      {"Right, Enter", {KeyWord(0, Scan::Right), kEnter}, true},
      {"Y", {KeyWord('Y', 0x15)}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A case that writes changes both the file and the session, so state, directory, return and
    // file are all put back before the next one.
    ResetProgramState();
    ASSERT_EQ(DosChangeDirectory(tmp_.dos("work").c_str()), 0);
    BuildFixtureReturn();
    WriteBytes("work/c1040dat", description_);
    Save("c1040dat", c.keys);
    EXPECT_EQ(FileBytes("work/c1040dat"), c.written ? kFixture : description_);
    EXPECT_STREQ(CurrentSession.clientName, c.written ? "c1040dat" : "client");
    EXPECT_EQ(std::string(CurrentSession.lastClientPath), c.written ? tmp_.dos("work") + "\\c1040dat" : "client");
  }
}

TEST_F(SaveTest, EveryWayToNameAFileThatIsNoClientFileAsks) {
  WriteBytes("work/PARVEL.HLP", HostFileBytes(std::string(PARVEL_BUILD_DIR) + "/PARVEL.HLP"));
  // SaveDefaultsFile writes taxconfg.cfg into the start directory, so pointing that at work puts a
  // real defaults file where the loop below can try to save over it.
  std::snprintf(CurrentSession.startDirectory, sizeof CurrentSession.startDirectory, "%s", tmp_.dos("work").c_str());
  ASSERT_EQ(SaveDefaultsFile(), 0);
  WriteBytes("work/c1040dat", description_);
  WriteBytes("work/EMPTY.TAX", {});
  WriteBytes("work/OLD.TAX", kFixture);
  BuildFixtureReturn();
  // The extra entry makes the return differ from the fixture in OLD.TAX, so the later overwrite of
  // that file can be told from no write at all.
  AddCell(1, 1, 30, 1, Text('T', "new").record);
  // Typed (in any case) ...
  for (const auto& [typed, file] : {std::pair{"PARVEL.HLP", "PARVEL.HLP"}, {"taxconfg.cfg", "taxconfg.cfg"},
                                    {"C1040DAT", "c1040dat"}}) {
    SCOPED_TRACE(typed);
    const Bytes before = FileBytes(std::string("work/") + file);
    // Guards against comparing nothing with nothing, if the file were missing or its name
    // misspelt.
    ASSERT_FALSE(before.empty());
    Save(typed, {kEnter});
    EXPECT_EQ(FileBytes(std::string("work/") + file), before);
  }
  // ... or picked in the directory window: the first entry of "c*".
  Save(tmp_.dos("work") + "\\c*", {kEnter, kEnter});
  EXPECT_EQ(FileBytes("work/c1040dat"), description_);
  EXPECT_STREQ(CurrentSession.clientName, "client");
  // Client files, also an empty one, are written over without a question.
  for (const char* name : {"OLD.TAX", "EMPTY.TAX"}) {
    // No further key is queued, so a question would throw here instead of passing unnoticed.
    Save(name);
    EXPECT_EQ(FileBytes(std::string("work/") + name), Image()) << name;
  }
}

TEST_F(SaveTest, APathThatLeadsNowhereIsReportedAndKeepsTheDefault) {
  ASSERT_TRUE(tmp_.mkdir("work/SUBDIR"));
  BuildFixtureReturn();
  Save("KEPT.TAX");
  const std::string kept = CurrentSession.lastClientPath;
  // Missing directory, pattern without a match, pattern in the directory part, a directory's own
  // name in both cases, and a name that is too long. The last one fails the name check and so has
  // the other message.
  const struct {
    const char* answer;
    const char* shown;
  } kCases[] = {
      {"nosuch\\x.tax", "Invalid or missing file   nosuch\\x.tax"},
      {"*.zzz", "Invalid or missing file   *.zzz"},
      {"su*\\x.tax", "Invalid or missing file   su*\\x.tax"},
      {"SUBDIR", "Invalid or missing file   SUBDIR"},
      {"subdir", "Invalid or missing file   subdir"},
      {"TOOLONGNAME", "Invalid or missing filename.  TOOLONGNAME"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    const int bells = Headless().bells();
    // The good save of KEPT.TAX set this to 1, so it is cleared to show that a failed save leaves
    // the menu open.
    MenuLeave = 0;
    Save(c.answer, {kAck});
    EXPECT_EQ(Headless().bells(), bells + 1);
    EXPECT_EQ(ScreenText(0, 1, static_cast<int>(std::strlen(c.shown))), c.shown);
    // Unlike Retrieve, which offers a badly formed name again, Save keeps the last good path as
    // its default even after TOOLONGNAME.
    EXPECT_EQ(CurrentSession.lastClientPath, kept);
    EXPECT_STREQ(CurrentSession.clientName, "KEPT.TAX");
    EXPECT_EQ(Cwd(), tmp_.dos("work"));
    EXPECT_EQ(MenuLeave, 0);
  }
  // A file that cannot be made: the message, and the default stays.
  ASSERT_EQ(mkfifo(tmp_.hostPath("work/NEW.$$$").c_str(), 0600), 0);
  // The FIFO occupies the name the new file is built under, so the save fails there, and neither
  // the client name nor the default may move to NEW.TAX.
  Save("NEW.TAX", {kAck});
  EXPECT_EQ(ScreenText(0, 1, 33), "Invalid or missing file   NEW.TAX");
  EXPECT_EQ(CurrentSession.lastClientPath, kept);
  EXPECT_STREQ(CurrentSession.clientName, "KEPT.TAX");
  std::remove(tmp_.hostPath("work/NEW.$$$").c_str());
  // Making a directory inside SUBDIR works only if the attempts to save under that name neither
  // replaced nor removed it.
  EXPECT_TRUE(tmp_.mkdir("work/SUBDIR/INSIDE")) << "still a directory";
  EXPECT_FALSE(tmp_.exists("work/SUBDIR.$$$"));

  // Leaving the directory window is no failure: no message.
  const int bells = Headless().bells();
  Save("*.TAX", {KeyWord(kEscKey, Scan::Esc)});
  EXPECT_EQ(Headless().bells(), bells);
}

TEST_F(ClientFileTest, TheClientNameIsSetShownAndRemembered) {
  PushText("JONES.88");
  PushKey(kEnterKey, Scan::Enter);
  // No file called JONES.88 exists, and none is needed: the name alone is checked, then joined to
  // the current directory to become the next default.
  SetClientName();
  EXPECT_STREQ(CurrentSession.clientName, "JONES.88");
  EXPECT_EQ(std::string(CurrentSession.lastClientPath), tmp_.dos("work") + "\\JONES.88");
  // Twelve columns are compared, so the 8 characters of the name are followed by 4 blanks that
  // wipe out a longer name shown before.
  EXPECT_EQ(ScreenText(0, 0, 12), "JONES.88    ");
  EXPECT_EQ(ScreenAttr(11, 0), ColorSlots[27]);
  EXPECT_EQ(ScreenText(0, 2, 19), "Enter client name. ");

  // The blank makes this an invalid name. The message needs its own key, and the earlier name must
  // stay.
  PushText("BAD NAME");
  PushKey(kEnterKey, Scan::Enter);
  PushKey(' ', Scan::Space);
  SetClientName();
  EXPECT_STREQ(CurrentSession.clientName, "JONES.88");
  EXPECT_EQ(ScreenText(0, 1, 38), "Invalid or missing filename.  BAD NAME");

  PushKey(kEscKey, Scan::Esc);
  SetClientName();
  EXPECT_STREQ(CurrentSession.clientName, "JONES.88");
}

}  // namespace
