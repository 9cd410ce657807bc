/*
 * Runs the built program inside tmux, sends it keys and judges it by the captured screen, its exit
 * status and the files in its working directory. The tests share no state: a fresh temporary
 * directory is made for each run and holds the description file wherever a worksheet is expected.
 * The program runs beside the test, so most steps wait for a text or a row change before the next
 * keys go out. The directory is declared before the session, so the session is destroyed first and
 * the folder outlives it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/tmux.h"

namespace {

// Nothing is reported when the source cannot be opened: the target is then created empty.
void CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
}

// The status line's number after a label such as "Item".
std::string StatusNumber(const std::string& status, const std::string& label) {
  // The first occurrence counts, so a label must not turn up earlier in the line.
  size_t at = status.find(label);
  if (at == std::string::npos) return "";
  size_t start = status.find_first_not_of(' ', at + label.size());
  // For "Item 207  L 3" and "Item", start is at the 2 and end at the blank after the 7, which
  // gives "207". A number that ends the line leaves end at npos, and substr then takes the rest.
  size_t end = status.find(' ', start);
  return status.substr(start, end - start);
}

}  // namespace

TEST(Program, ShowsForm1040AndMovesTheCursorInARealTerminal) {
  TempDirectory dir;
  CopyFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat", dir.path() + "/c1040dat");
  TmuxSession tmux(PARVEL_BINARY, dir.path());
  ASSERT_TRUE(tmux.WaitFor("Form 1040")) << "no worksheet";
  std::string status = tmux.Capture().at(0);
  // rfind from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(status.rfind("client       Form 1040", 0), 0u) << status;
  std::string item = StatusNumber(status, "Item");
  // std::stoi below throws on an empty string, so a missing number has to stop the test here.
  ASSERT_FALSE(item.empty());
  std::string line = StatusNumber(status, "L");
  tmux.Send({"Down"});
  // Compares with the row read before the key was sent, so a redraw that is already done still
  // counts as a change.
  std::string moved = tmux.WaitForRowChange(0, status);
  EXPECT_GT(std::stoi(StatusNumber(moved, "Item")), std::stoi(item)) << moved;
  EXPECT_GT(std::stoi(StatusNumber(moved, "L")), std::stoi(line)) << moved;
  tmux.Send({"C-End"});
  ASSERT_TRUE(tmux.WaitFor("Item 207"));
}

// A program that ends at once can leave tmux without its exit status: a shell shows it.
static std::string ShowingStatus(const std::string& command) {
  // The single quotes keep $? for the inner shell, which expands it after the command has ended.
  // The command itself must therefore contain no single quote.
  return "sh -c '" + command + "; echo exit status $?'";
}

TEST(Program, WithoutItsDescriptionFileReportsItAndEndsWithStatusZero) {
  TempDirectory dir;
  // No description file is copied here; its absence is the case under test.
  TmuxSession tmux(ShowingStatus(PARVEL_BINARY), dir.path());
  ASSERT_TRUE(tmux.WaitFor("Invalid or missing file   c1040dat"));
  tmux.Send({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("exit status 0"));
}

TEST(Program, TypedValuesAndExpressionsShowInTheirCells) {
  TempDirectory dir;
  CopyFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat", dir.path() + "/c1040dat");
  TmuxSession tmux(PARVEL_BINARY, dir.path());
  ASSERT_TRUE(tmux.WaitFor("Form 1040"));
  // Down to the first amount cell that takes a typed value.
  for (int i = 0; i < 40; ++i) {
    std::vector<std::string> screen = tmux.Capture();
    // The size is checked before the third row is read. If 40 steps find no such cell, the wait
    // after the loop fails the test.
    if (screen.size() > 2 && screen[2].find("Enter Value") != std::string::npos) break;
    tmux.Send({"Down"});
    tmux.WaitForRowChange(0, screen.at(0), 1000);
  }
  ASSERT_TRUE(tmux.WaitFor("Enter Value"));
  // With -l tmux types the text literally; without it, a word such as Enter is taken as the name
  // of a key.
  tmux.Send({"-l", "1234"});
  tmux.Send({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("1,234"));
  tmux.Send({"F10"});
  tmux.Send({"-l", "100*12+5"});
  tmux.Send({"Enter"});
  // 100 * 12 + 5 = 1205, shown with its thousands comma.
  EXPECT_TRUE(tmux.WaitFor("1,205"));
  EXPECT_TRUE(tmux.WaitFor("100*12+5")) << "line 2 shows the formula";
}

TEST(Program, HelpOpensOnF1FollowsALinkAndGivesTheWorksheetBack) {
  TempDirectory dir;
  CopyFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat", dir.path() + "/c1040dat");
  CopyFile(std::string(PARVEL_BUILD_DIR) + "/PARVEL.HLP", dir.path() + "/PARVEL.HLP");
  TmuxSession tmux(PARVEL_BINARY, dir.path());
  ASSERT_TRUE(tmux.WaitFor("Form 1040"));
  std::vector<std::string> worksheet = tmux.Capture();
  tmux.Send({"F1"});
  ASSERT_TRUE(tmux.WaitFor("The worksheet"));
  std::vector<std::string> topic = tmux.Capture();
  tmux.Send({"Enter"});  // the link under the cursor
  std::vector<std::string> followed = topic;
  // The whole screen decides whether the link was followed. The wait on row 3 only paces the loop,
  // so a topic that leaves that row unchanged is still noticed.
  for (int i = 0; i < 100 && followed == topic; ++i) {
    tmux.WaitForRowChange(3, topic.at(3), 50);
    followed = tmux.Capture();
  }
  EXPECT_NE(followed, topic) << "Enter followed no link";
  tmux.Send({"Escape"});
  tmux.WaitFor("client       Form 1040");
  std::vector<std::string> back = tmux.Capture();
  // The title can be back before the rest is drawn, so the screen is captured again until it
  // matches or the tries run out.
  for (int i = 0; i < 100 && back != worksheet; ++i) {
    tmux.WaitForRowChange(10, back.at(10), 50);
    back = tmux.Capture();
  }
  EXPECT_EQ(back, worksheet);
}

TEST(Program, ASavedReturnComesBackAfterTheReturnIsErased) {
  TempDirectory dir;
  CopyFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat", dir.path() + "/c1040dat");
  TmuxSession tmux(PARVEL_BINARY, dir.path());
  ASSERT_TRUE(tmux.WaitFor("Form 1040"));
  tmux.Send({"-l", "Jul88"});  // the first cell of the form
  tmux.Send({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("beginning Jul88"));

  tmux.Send({"-l", "/FS"});
  ASSERT_TRUE(tmux.WaitFor("Enter name of file to save."));
  tmux.Send({"-l", "smith.tax"});
  tmux.Send({"Enter"});
  bool saved = false;
  for (int i = 0; i < 100 && !saved; ++i) {
    // Proves only that the file can be opened; its contents are tested by the retrieval below.
    saved = std::ifstream(dir.path() + "/smith.tax").good();
    if (!saved) tmux.WaitFor("smith.tax   ", 50);
  }
  ASSERT_TRUE(saved);

  tmux.Send({"-l", "/WERY"});
  // Without this proof of the erasure, the old Jul88 still on the screen could pass for the
  // retrieved one.
  ASSERT_TRUE(tmux.WaitFor("beginning       ,")) << "not erased";

  tmux.Send({"-l", "/FR"});
  ASSERT_TRUE(tmux.WaitFor("Enter name of file to retrieve."));
  tmux.Send({"Enter"});  // the name it was saved under
  EXPECT_TRUE(tmux.WaitFor("beginning Jul88")) << "not retrieved";
  EXPECT_TRUE(tmux.WaitFor("smith.tax    Form 1040"));
}

TEST(Program, UnsavedWorkSurvivesSigtermInTheRescueFile) {
  // On the worksheet, and while the shell of the File menu has the terminal.
  for (const bool inShell : {false, true}) {
    SCOPED_TRACE(inShell ? "in the shell" : "on the worksheet");
    TempDirectory dir;
    CopyFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat", dir.path() + "/c1040dat");
    {
      // The inner block ends this session before a second one starts in the same directory.
      TmuxSession tmux(PARVEL_BINARY, dir.path(), {"SHELL=/bin/sh"});
      ASSERT_TRUE(tmux.WaitFor("Form 1040"));
      tmux.Send({"-l", "Jul88"});
      tmux.Send({"Enter"});
      ASSERT_TRUE(tmux.WaitFor("beginning Jul88"));
      if (inShell) {
        tmux.Send({"-l", "/FO"});
        ASSERT_TRUE(tmux.WaitFor("Type EXIT to return to Parvel"));
      }
      const int pid = tmux.PanePid();
      // kill with 0 or a negative number would signal whole groups of processes, the test's own
      // among them.
      ASSERT_GT(pid, 0);
      ASSERT_EQ(kill(pid, SIGTERM), 0);
      const int status = tmux.WaitExit();
      // SIGTERM is 15, so the usual status is 143. The rescue file checked next is the stronger
      // proof.
      EXPECT_TRUE(status == 128 + SIGTERM || status == -1) << status;
    }
    ASSERT_TRUE(std::ifstream(dir.path() + "/RESCUE.TAX").good());

    TmuxSession tmux(PARVEL_BINARY, dir.path());
    ASSERT_TRUE(tmux.WaitFor("Form 1040"));
    tmux.Send({"-l", "/FR"});
    ASSERT_TRUE(tmux.WaitFor("Enter name of file to retrieve."));
    tmux.Send({"-l", "RESCUE.TAX"});
    tmux.Send({"Enter"});
    EXPECT_TRUE(tmux.WaitFor("beginning Jul88")) << "not rescued";
  }
}

TEST(Program, ATerminalWithoutCursorAddressingIsRefusedWithStatusOne) {
  TempDirectory dir;
  CopyFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat", dir.path() + "/c1040dat");
  TmuxSession tmux(ShowingStatus(PARVEL_BINARY), dir.path(), {"TERM=dumb"});
  ASSERT_TRUE(tmux.WaitFor("exit status 1"));
  std::string shown;
  // Each row gets a newline, so the search below also requires the message to end its row.
  for (const std::string& line : tmux.Capture(25)) shown += line + "\n";
  EXPECT_NE(shown.find("parvel: the terminal type \"dumb\" cannot place the cursor.\n"), std::string::npos) << shown;
}

// tmux does not honour the window-size request (CSI 8 ; rows ; columns t): the request
// goes out, the notice stays, and the worksheet comes once the window is enlarged.
TEST(Program, AnEightyByTwentyFourTerminalIsAskedForTwentyFiveRows) {
  TempDirectory dir;
  CopyFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat", dir.path() + "/c1040dat");
  // The program starts once its output is being kept.
  TmuxSession tmux(std::string("sh -c 'read go; exec ") + PARVEL_BINARY + "'", dir.path(), {}, 24);
  const std::string output = dir.path() + "/output";
  tmux.PipeOutputTo(output);
  // Ends the shell's read; exec then puts the program in the shell's place, with its first output
  // already being copied.
  tmux.Send({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Please enlarge the terminal to 80x25 (now 80x24)"));
  // The piped copy of the output may reach its file after the screen shows it.
  bool asked = false;
  // Up to 500 tries 10 ms apart, about five seconds. The file is opened anew each time and
  // searched from its start, so a sequence that arrives in pieces is still found.
  for (int i = 0; i < 500 && !asked; ++i) {
    std::ifstream in(output, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    asked = bytes.find("\x1b[8;25;80t") != std::string::npos;
    if (!asked) usleep(10000);
  }
  EXPECT_TRUE(asked) << "the window-size request was not sent";
  // Columns come first here, while the escape sequence names the rows first.
  tmux.Resize(80, 25);
  EXPECT_TRUE(tmux.WaitFor("client       Form 1040"));
}

TEST(Program, TheShellOfTheFileMenuGivesTheWorksheetBack) {
  TempDirectory dir;
  CopyFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat", dir.path() + "/c1040dat");
  // A fixed prompt gives the test a known text to wait for before it types into the shell.
  TmuxSession tmux(PARVEL_BINARY, dir.path(), {"SHELL=/bin/sh", "PS1=shell$ "});
  ASSERT_TRUE(tmux.WaitFor("Form 1040"));
  std::vector<std::string> worksheet = tmux.Capture();
  tmux.Send({"-l", "/FO"});
  ASSERT_TRUE(tmux.WaitFor("Type EXIT to return to Parvel"));
  ASSERT_TRUE(tmux.WaitFor("shell$"));
  tmux.Send({"-l", "exit"});
  tmux.Send({"Enter"});
  // The menu must be back before the Escapes are sent, or the shell could still receive them.
  ASSERT_TRUE(tmux.WaitFor("Retrieve  Save  List")) << "the File group stays open";
  tmux.Send({"Escape"});
  tmux.Send({"Escape"});
  std::vector<std::string> back = tmux.Capture();
  for (int i = 0; i < 100 && back != worksheet; ++i) {
    tmux.WaitForRowChange(1, back.at(1), 50);
    back = tmux.Capture();
  }
  EXPECT_EQ(back, worksheet);
}

// Print > Form in a real terminal: without a printer setting the form becomes a PDF
// document in the working directory, and the Print menu says where it went.
TEST(Program, PrintingAFormMakesAPdfNamedAfterClientAndForm) {
  TempDirectory dir;
  CopyFile(std::string(PARVEL_BUILD_DIR) + "/c1040dat", dir.path() + "/c1040dat");
  TmuxSession tmux(PARVEL_BINARY, dir.path(), {"PARVEL_PRINTER="});
  ASSERT_TRUE(tmux.WaitFor("Form 1040"));
  tmux.Send({"/"});
  ASSERT_TRUE(tmux.WaitFor("Print"));
  tmux.Send({"-l", "PF"});
  for (int page = 1; page <= 2; ++page) {  // the pause between pages is on by default
    // Each page asks twice: for the paper's position, then whether to print it again. The n
    // declines, and the loop expects page 2 after page 1.
    ASSERT_TRUE(tmux.WaitFor("page " + std::to_string(page) + " mult 1 Positioned ?")) << page;
    tmux.Send({"Space"});
    ASSERT_TRUE(tmux.WaitFor("re-print this form")) << page;
    tmux.Send({"n"});
  }
  ASSERT_TRUE(tmux.WaitFor("Printed to " + dir.path() + "/client-1040.pdf"));
  std::ifstream pdf(dir.path() + "/client-1040.pdf", std::ios::binary);
  // Starts as five zero bytes, so a missing or shorter file fails the comparison with the PDF
  // signature.
  std::string head(5, '\0');
  pdf.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
}
