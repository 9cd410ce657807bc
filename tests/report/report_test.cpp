// parvel-report through its library: the summary against the summary window, the files
// done in order on one process or several, refusals, and the JSON documents.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "compute/compute_support.h"
#include "compute/framework.h"
#include "compute/summary.h"
#include "model/entrylist.h"
#include "platform/headless.h"
#include "report/cli.h"
#include "report/jsonio.h"
#include "report/program.h"
#include "report/report.h"
#include "report/summary.h"
#include "startup/reset.h"
#include "support/client_return.h"
#include "support/filled_return.h"
#include "support/forms.h"
#include "support/host_files.h"
#include "support/large_return.h"
#include "menu/compute_command.h"

namespace {

std::string WindowRow(const char* label, const std::string& field) {
  std::string text(label);
  text.resize(25, ' ');
  return text + field;
}

// The program's state on the headless screen with the built descriptions.
class ReportLibrary : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SetBackend(&Headless());
    Headless().Reset();
    ASSERT_TRUE(LoadBuiltDescriptions());
  }
  void TearDown() override { ResetProgramState(); }
};

TEST_F(ReportLibrary, SummaryIsWhatTheSummaryWindowShowsAfterComputing) {
  std::set<std::string> statuses;
  int withBalance = 0;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ResetEntryListState();
    BuildClientReturn(seed);
    report::ComputeReturn();
    const report::ReturnSummary summary = report::TakeSummary();
    statuses.insert(summary.filingStatus);
    if (!summary.balanceDue.text.empty()) ++withBalance;

    Headless().Reset();
    PushKey(13, 0x1C);
    Compute(2);
    std::string status = "Filing status";
    status.resize(25, ' ');
    status += summary.filingStatus;
    status.resize(35, ' ');
    EXPECT_EQ(ScreenText(1, 5, 35), status);
    for (int i = 0; i <= 8; ++i)
      EXPECT_EQ(ScreenText(1, 6 + i, 35),
                WindowRow(SummaryLineTable[i].label, report::AmountField(summary.lines[static_cast<size_t>(i)], 10)));
    EXPECT_EQ(ScreenText(1, 15, 35), WindowRow("Other taxes", report::AmountField(summary.otherTaxes, 10)));
    EXPECT_EQ(ScreenText(1, 16, 35), WindowRow("Total tax", report::AmountField(summary.lines[9], 10)));
    EXPECT_EQ(ScreenText(1, 17, 35), WindowRow("Total payments", report::AmountField(summary.lines[10], 10)));
    EXPECT_EQ(ScreenText(1, 18, 35), WindowRow("Balance due/<Refund>", report::AmountField(summary.balanceDue, 10)));
  }
  // The returns reach every filing status and mostly owe or get something back.
  EXPECT_EQ(statuses.size(), 4u);
  EXPECT_GT(withBalance, 100);
}

TEST_F(ReportLibrary, AmountsAreShownAsTheWindowDrawsThem) {
  struct Case {
    const char* text;
    bool numeric, formula;
    const char* shown;
  } cases[] = {
      {"1234567", true, false, "1,234,567"},
      {"-283", true, false, "<283>"},
      {"12", true, true, "12"},
      {"", true, false, ""},
      {"none", false, false, "none"},
  };
  for (const Case& c : cases) {
    report::SummaryAmount amount;
    amount.text = c.text;
    amount.numeric = c.numeric;
    amount.formula = c.formula;
    EXPECT_EQ(report::AmountShown(amount), c.shown) << c.text;
  }
}

TEST_F(ReportLibrary, ItemColumnsNameFormsCopiesAndItems) {
  std::vector<report::ItemColumn> columns;
  std::string error;
  ASSERT_TRUE(report::ParseItemColumns("1040:114,Schedule C/2:5,se:3", columns, error)) << error;
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].form, 1);
  EXPECT_EQ(columns[0].item, 114);
  EXPECT_EQ(columns[1].form, 4);
  EXPECT_EQ(columns[1].copy, 2);
  EXPECT_EQ(columns[2].form, 9);
  for (const char* bad : {"1040", "Form 9999:1", "1040:0", "1040:1000", "C/100:1", "1040:1x", ""}) {
    std::vector<report::ItemColumn> none;
    EXPECT_FALSE(report::ParseItemColumns(bad, none, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

// ---------------------------------------------------------------------------
// Files, through the command's own path: the quiet back end, descriptions found in the
// data directory.

class ReportFiles : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ResetProgramState();
    SetBackend(&Headless());
    ASSERT_TRUE(LoadBuiltDescriptions());
  }
  void TearDown() override {
    ResetProgramState();
    SetBackend(&Headless());
    unsetenv("PARVEL_DATA_DIR");
  }

  // Writes the return of each seed as a client file; then the report's own start.
  std::vector<std::string> WriteClients(unsigned first, unsigned count) {
    std::vector<std::string> files;
    for (unsigned seed = first; seed < first + count; ++seed) {
      ResetEntryListState();
      BuildClientReturn(seed);
      files.push_back(dir_ / ("C" + std::to_string(seed) + ".TAX"));
      WriteHostFile(files.back(), ClientFileBytes());
    }
    ResetEntryListState();
    return files;
  }

  void Start() {
    setenv("PARVEL_DATA_DIR", PARVEL_BUILD_DIR, 1);
    InDirectory in(dir_.path());
    std::string error;
    ASSERT_TRUE(report::StartProgram(error)) << error;
  }

  struct Run {
    std::string out, err;
    bool allDone;
  };
  static Run Report(const report::Options& options, const std::vector<std::string>& files, int jobs) {
    Run run;
    char *out = nullptr, *err = nullptr;
    size_t outSize = 0, errSize = 0;
    FILE* outFile = open_memstream(&out, &outSize);
    FILE* errFile = open_memstream(&err, &errSize);
    run.allDone = report::ReportFiles(options, files, jobs, outFile, errFile, false);
    std::fclose(outFile);
    std::fclose(errFile);
    run.out.assign(out, outSize);
    run.err.assign(err, errSize);
    std::free(out);
    std::free(err);
    return run;
  }

  TempDir dir_{"parvel-report"};
};

TEST_F(ReportFiles, WorkersGiveTheOutputOfOneProcessInTheOrderGiven) {
  std::vector<std::string> files = WriteClients(1, 40);
  // A file that is no client file, one that is not there, one empty return.
  WriteHostFile(dir_ / "NOTTAX.TAX", std::string("\x01\x01\x06\x00\x01\x00\x00t", 8));
  files.insert(files.begin() + 5, dir_ / "NOTTAX.TAX");
  files.insert(files.begin() + 17, dir_ / "MISSING.TAX");
  WriteHostFile(dir_ / "EMPTY.TAX", "");
  files.push_back(dir_ / "EMPTY.TAX");
  Start();
  for (report::Format format : {report::Format::kTable, report::Format::kCsv, report::Format::kJson}) {
    report::Options options;
    options.format = format;
    std::string error;
    ASSERT_TRUE(report::ParseItemColumns("1040:6,1040:114", options.items, error)) << error;
    const Run one = Report(options, files, 1);
    const Run many = Report(options, files, 7);
    EXPECT_FALSE(one.allDone);
    EXPECT_FALSE(many.allDone);
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, one.err);
    EXPECT_EQ(one.err, dir_ / "NOTTAX.TAX" + ": refused: Not a valid tax data file\n" + dir_ / "MISSING.TAX" +
                           ": refused: Invalid or missing file " + dir_ / "MISSING.TAX" + "\n");
    // One line for each file done, in the order given.
    size_t lines = 0, at = 0;
    for (size_t i = 0; i < files.size(); ++i) {
      if (i == 5 || i == 17) continue;
      const size_t found = one.out.find(report::ClientNameForPath(files[i]), at);
      ASSERT_NE(found, std::string::npos) << files[i];
      at = found;
      ++lines;
    }
    size_t newlines = 0;
    for (char c : one.out) newlines += c == '\n';
    EXPECT_EQ(newlines, lines);
  }
}

TEST_F(ReportFiles, TableAndCsvHoldTheSummaryAndTheChosenCells) {
  ResetEntryListState();
  BuildClientReturn(3);
  report::ComputeReturn();
  const report::ReturnSummary summary = report::TakeSummary();
  const std::vector<std::string> files = WriteClients(3, 1);
  Start();
  report::Options options;
  std::string error;
  ASSERT_TRUE(report::ParseItemColumns("1040:202", options.items, error)) << error;
  const std::string table = Report(options, files, 1).out;
  for (const char* expected : {"C3.TAX", "Client"}) EXPECT_NE(table.find(expected), std::string::npos) << expected;
  EXPECT_NE(table.find(report::AmountShown(summary.Line(114))), std::string::npos);
  EXPECT_NE(table.find(report::AmountShown(summary.balanceDue)), std::string::npos);
  EXPECT_EQ(table.find(summary.filingStatus), 13u);

  options.format = report::Format::kCsv;
  const std::string csv = Report(options, files, 1).out;
  std::string expected = files[0] + ",C3.TAX," + summary.filingStatus + "," +
                         (summary.Line(114).text.empty() ? "0" : summary.Line(114).text);
  EXPECT_EQ(csv.rfind(expected, 0), 0u) << csv;
  EXPECT_NE(csv.find(",Client\r\n"), std::string::npos) << csv;
  EXPECT_EQ(report::OutputHeader(options),
            "file,client,filing_status,adjusted_gross_income,taxable_income,tax,credits,other_taxes,total_tax,"
            "total_payments,balance_due,1040:202\r\n");
}

TEST_F(ReportFiles, SaveWritesTheComputedReturnBack) {
  const std::vector<std::string> files = WriteClients(8, 1);
  const std::string before = ReadHostFile(files[0]);
  Start();
  report::Options options;
  options.save = true;
  const Run run = Report(options, files, 1);
  EXPECT_TRUE(run.allDone) << run.err;
  const std::string after = ReadHostFile(files[0]);
  EXPECT_GT(after.size(), before.size());  // the computed cells are in it now
  std::string error;
  ASSERT_TRUE(report::LoadReturnFile(files[0], "C8.TAX", error)) << error;
  const std::string loaded = ClientFileBytes();
  report::ComputeReturn();
  EXPECT_EQ(ClientFileBytes(), loaded);  // computing it again changes nothing
}

TEST_F(ReportFiles, PrintingMakesADocumentForEachReturnOrSaysWhyNot) {
  const std::vector<std::string> files = WriteClients(5, 2);
  Start();
  report::Options options;
  options.printMode = 3;
  options.printTo = "pdf:" + dir_.path() + "/";
  const Run run = Report(options, files, 2);
  EXPECT_TRUE(run.allDone) << run.err;
  for (const char* name : {"C5-Return.pdf", "C6-Return.pdf"})
    EXPECT_EQ(ReadHostFile(dir_ / name).substr(0, 5), "%PDF-") << name;
  // A folder is no file to append to: the printer's message, and the file is not done.
  options.printTo = dir_.path() + "/";
  const Run failed = Report(options, {files[0]}, 1);
  EXPECT_FALSE(failed.allDone);
  EXPECT_EQ(failed.err, files[0] + ": not printed: Printer output error - please check printer " + dir_.path() +
                            "/: Is a directory\n");
  EXPECT_NE(failed.out.find("C5.TAX"), std::string::npos);  // its summary is still there
}

TEST_F(ReportFiles, ProgressCountsTheFilesDoneAndIsClearedAtTheEnd) {
  const std::vector<std::string> files = WriteClients(1, 3);
  Start();
  char* err = nullptr;
  size_t size = 0;
  FILE* errFile = open_memstream(&err, &size);
  FILE* out = std::fopen("/dev/null", "w");
  EXPECT_TRUE(report::ReportFiles(report::Options(), files, 1, out, errFile, true));
  std::fclose(out);
  std::fclose(errFile);
  const std::string text(err, size);
  std::free(err);
  EXPECT_EQ(text, "\rparvel-report: 1 of 3 files\rparvel-report: 2 of 3 files\rparvel-report: 3 of 3 files\r\033[K");
}

// The command itself: its arguments, exit status and standard error.
TEST_F(ReportFiles, TheCommandsArgumentsAndExitStatus) {
  const std::vector<std::string> files = WriteClients(1, 2);
  WriteHostFile(dir_ / "BAD.TAX", "\x01");
  WriteHostFile(dir_ / "BAD.JSON", "{\"entries\":[{\"form\":1}]}");
  struct Case {
    std::string arguments;
    int status;
    const char* err;  // a part of standard error
    const char* out;  // a part of standard output
  } cases[] = {
      {"--help", 0, "", "Usage: parvel-report"},
      {"", 2, "no client files given", ""},
      {"--bogus C1.TAX", 2, "unknown option --bogus", ""},
      {"-j 0 C1.TAX", 2, "-j needs a number", ""},
      {"--items 1040 C1.TAX", 2, "--items: \"1040\" is not FORM:ITEM", ""},
      {"--print sideways C1.TAX", 2, "--print needs a mode", ""},
      {"--to x.pdf C1.TAX", 2, "--to goes with --print", ""},
      {"--from-json BAD.JSON", 2, "--from-json needs --to", ""},
      {"C1.TAX BAD.TAX C2.TAX", 1, "BAD.TAX: refused: Not a valid tax data file", "C2.TAX"},
      {"-j3 --csv C1.TAX C2.TAX", 0, "", "C2.TAX,C2.TAX,"},
      {"--from-json BAD.JSON --to NEW.TAX", 1, "BAD.JSON: /entries/0: \"item\" is missing", ""},
      {"--from-json BAD.JSON --to C1.TAX --save", 2, "--from-json takes no other files", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string command = "cd '" + dir_.path() + "' && PARVEL_DATA_DIR='" PARVEL_BUILD_DIR "' " +
                                PARVEL_REPORT_BINARY + " " + c.arguments + " 2>stderr.txt; echo \"status $?\"";
    const std::string out = ShellOutput(command);
    EXPECT_NE(out.find("status " + std::to_string(c.status) + "\n"), std::string::npos) << out;
    EXPECT_NE(ReadHostFile(dir_ / "stderr.txt").find(c.err), std::string::npos) << ReadHostFile(dir_ / "stderr.txt");
    EXPECT_NE(out.find(c.out), std::string::npos) << out;
  }
  // A refused defaults file is said and the program's defaults are used.
  WriteHostFile(dir_ / "taxconfg.cfg", "xx");
  const std::string warned = ShellOutput("cd '" + dir_.path() + "' && PARVEL_DATA_DIR='" PARVEL_BUILD_DIR "' " +
                                         PARVEL_REPORT_BINARY + " C1.TAX 2>&1; echo \"status $?\"");
  EXPECT_NE(warned.find("taxconfg.cfg: File size does not match amount read"), std::string::npos) << warned;
  EXPECT_NE(warned.find("status 0"), std::string::npos) << warned;
  std::remove((dir_ / "taxconfg.cfg").c_str());
  // Without its descriptions the command does nothing.
  const std::string out = ShellOutput("cd '" + dir_.path() + "' && PARVEL_DATA_DIR= " + PARVEL_REPORT_BINARY +
                                      " C1.TAX 2>&1; echo \"status $?\"");
  EXPECT_NE(out.find("c1040dat"), std::string::npos) << out;
  EXPECT_NE(out.find("status 2"), std::string::npos) << out;
}

TEST_F(ReportFiles, AJsonDocumentBecomesAClientFileOnlyWhereOneMayBeWritten) {
  const std::vector<std::string> files = WriteClients(4, 1);
  const std::string run = "cd '" + dir_.path() + "' && PARVEL_DATA_DIR='" PARVEL_BUILD_DIR "' " + PARVEL_REPORT_BINARY;
  // Saved after F9 until computing changes nothing more.
  for (int pass = 0; pass < 3; ++pass) ShellOutput(run + " --save C4.TAX >/dev/null");
  ShellOutput(run + " --json C4.TAX > C4.JSON");
  ShellOutput(run + " --from-json C4.JSON --to COPY.TAX");
  EXPECT_EQ(ReadHostFile(dir_ / "COPY.TAX"), ReadHostFile(files[0]));
  WriteHostFile(dir_ / "NOTES.TXT", "not a client file");
  EXPECT_NE(ShellOutput(run + " --from-json C4.JSON --to NOTES.TXT 2>&1").find("NOTES.TXT: is not a client tax file"),
            std::string::npos);
  EXPECT_EQ(ReadHostFile(dir_ / "NOTES.TXT"), "not a client file");
}

// ---------------------------------------------------------------------------
// JSON

// The entries of a document that the preparer typed, as text.
std::vector<std::string> TypedEntries(const std::string& document) {
  std::vector<std::string> typed;
  size_t at = document.find("\"entries\"");
  while ((at = document.find("{\"form\"", at)) != std::string::npos) {
    const size_t end = document.find("{\"form\"", at + 1);
    const std::string entry = document.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (entry.find("\"typed\":true") != std::string::npos) typed.push_back(entry);
    at += 1;
  }
  return typed;
}

class ReportJson : public ReportLibrary {
 protected:
  // The return in memory, computed, as a document.
  static std::string Document() {
    report::ComputeReturn();
    return report::ReturnToJson("F.TAX", "F.TAX", report::TakeSummary(), false);
  }
  // The document made into a return (through the client file's checks) and computed.
  static std::string RoundTrip(const std::string& document) {
    std::string image, error;
    EXPECT_TRUE(report::ClientImageFromJson(document, image, error)) << error;
    EXPECT_TRUE(report::LoadReturnBytes(reinterpret_cast<const uint8_t*>(image.data()), image.size(), "F.TAX", error))
        << error;
    return Document();
  }
};

// A return as the preparer saves it after F9: computed until computing changes nothing
// (some typed cells, such as the name lines of the forms, are also written by the
// computation from cells it computes later).
void ComputeUntilSettled() {
  std::string before;
  for (int pass = 0; pass < 4 && ClientFileBytes() != before; ++pass) {
    before = ClientFileBytes();
    report::ComputeReturn();
  }
}

TEST_F(ReportJson, EveryFilledFormComesBackFromItsDocument) {
  FillEveryForm();
  ComputeUntilSettled();
  const std::string first = Document();
  const std::vector<std::string> typed = TypedEntries(first);
  ASSERT_GT(typed.size(), 1000u);
  std::set<std::string> forms;
  for (const std::string& entry : typed) forms.insert(entry.substr(0, entry.find(',')));
  EXPECT_GE(forms.size(), 30u);  // every form on the screen
  // Only the typed entries are taken; the computation makes the rest as they were.
  EXPECT_EQ(RoundTrip(first), first);
}

TEST_F(ReportJson, DetailLinesCarryCodesAndEveryKindComeBackByteForByte) {
  BuildLargeReturn(4000);
  compute_test::SetFormula(1, 166, 1500, "1000+500");
  compute_test::SetText(1, 2, "Jul88", 'D');
  ComputeUntilSettled();
  const std::string computed = ClientFileBytes();
  const std::string document = report::ReturnToJson("L.TAX", "L.TAX", report::TakeSummary(), true);
  for (const char* kind : {"\"type\": \"line\"", "\"type\": \"a\"", "\"type\": \"f\"", "\"type\": \"v\"",
                           "\"type\": \"n\"", "\"type\": \"D\"", "\"typed\": false"})
    EXPECT_NE(document.find(kind), std::string::npos) << kind;
  std::string image, error;
  ASSERT_TRUE(report::ClientImageFromJson(document, image, error)) << error;
  EXPECT_LT(image.size(), computed.size());  // without the computed cells
  ASSERT_TRUE(report::LoadReturnBytes(reinterpret_cast<const uint8_t*>(image.data()), image.size(), "L.TAX", error));
  report::ComputeReturn();
  EXPECT_EQ(ClientFileBytes(), computed);
}

TEST_F(ReportJson, ADamagedRecordKeepsItsBytes) {
  // A number record too short for its double: the fields cannot give it back.
  const std::string file = std::string("\x01\x01\x52\x00\x01\x00", 6) + std::string("\x02n12\0", 5);
  std::string error;
  ASSERT_TRUE(report::LoadReturnBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size(), "D.TAX", error));
  const std::string document = report::ReturnToJson("D.TAX", "D.TAX", report::TakeSummary(), false);
  EXPECT_NE(document.find("\"record\":\"026e313200\""), std::string::npos) << document;
  std::string image;
  ASSERT_TRUE(report::ClientImageFromJson(document, image, error)) << error;
  EXPECT_EQ(image, file);
}

TEST_F(ReportJson, TextsAreTheScreensCharactersInUnicode) {
  std::string every;
  for (int byte = 1; byte < 256; ++byte) every += static_cast<char>(byte);
  std::string back;
  ASSERT_TRUE(report::Utf8ToCp437(report::Cp437ToUtf8(every), back));
  EXPECT_EQ(back, every);
  EXPECT_EQ(report::Cp437ToUtf8("\x9c" "5"), "\xc2\xa3" "5");  // the pound sign
  EXPECT_FALSE(report::Utf8ToCp437("\xe4\xb8\xad", back));       // no such character
  EXPECT_FALSE(report::Utf8ToCp437(std::string("a\0b", 3), back));
}

TEST_F(ReportJson, ABrokenOrHostileDocumentIsRefusedWithItsPlace) {
  const std::string entry = R"({"form":"Form 1040","copy":1,"item":82,"type":"n","value":5,"text":"5"})";
  auto with = [](const std::string& entries) { return "{\"entries\":[" + entries + "]}"; };
  struct Case {
    std::string document;
    const char* place;
  } cases[] = {
      {"", "line 1, column 1"},
      {"{\"entries\":[\n{\"form\":", "line 2, column 9"},
      {"{\"entries\":[1,]}", "line 1, column 15"},
      {"{\"entries\":\"\xff\"}", "line 1, column 13"},
      {std::string(100000, '['), "nested deeper than"},
      {"[]", "/: the document is not an object"},
      {"{}", "/entries: missing"},
      {with("3"), "/entries/0: an object"},
      {with(R"({"form":"Form 9999","item":1,"type":"n","value":1})"), "/entries/0/form: no form"},
      {with(R"({"form":1,"item":0,"type":"n","value":1})"), "/entries/0/item: a whole number from 1 to 999"},
      {with(R"({"form":1,"item":82.5,"type":"n","value":1})"), "/entries/0/item"},
      {with(R"({"form":1,"copy":2,"item":82,"type":"n","value":1})"), "/entries/0/copy: Form 1040 has no copies"},
      {with(R"({"form":1,"item":82,"type":"n"})"), "/entries/0: \"value\" is missing"},
      {with(R"({"form":1,"item":82,"type":"n","value":1e999})"), "number overflow parsing '1e999' at line 1, column 52"},
      {with(R"({"form":1,"item":82,"type":"n","value":"5"})"), "/entries/0/value: a number"},
      {with(R"({"form":1,"item":6,"type":"t","text":")" + std::string(111, 'x') + "\"}"), "/entries/0: longer"},
      {with(R"({"form":1,"item":6,"type":"t","text":"中"})"), "/entries/0/text: a character"},
      {with(R"({"form":1,"item":6,"type":"q","text":"x"})"), "/entries/0/type: \"q\" is no type"},
      {with(R"({"form":1,"item":6,"record":"zz"})"), "/entries/0/record: hex"},
      {with(R"({"form":1,"item":6,"record":"05740000"})"), "/entries/0/record: a record"},
      {with(R"({"form":1,"item":301,"line":1,"type":"line","columns":[{"type":"n"}]})"),
       "/entries/0/columns/0: \"value\" is missing"},
      {with(R"({"form":1,"item":301,"line":101,"type":"line","columns":[]})"), "/entries/0/line"},
      {with(entry + "," + entry), "/entries/1: the same cell as /entries/0"},
  };
  for (const Case& c : cases) {
    std::string image, error;
    EXPECT_FALSE(report::ClientImageFromJson(c.document, image, error)) << c.place;
    EXPECT_NE(error.find(c.place), std::string::npos) << c.place << " -> " << error;
  }
  std::string image, error;
  EXPECT_TRUE(report::ClientImageFromJson(with(entry), image, error)) << error;
}

TEST_F(ReportJson, ColumnsBeyondTheScheduleAreRefusedAsRetrieveRefusesThem) {
  const std::string document =
      R"({"entries":[{"form":1,"item":301,"line":1,"type":"line","columns":[null,null,null,null,null,null]}]})";
  std::string image, error;
  ASSERT_TRUE(report::ClientImageFromJson(document, image, error)) << error;
  EXPECT_FALSE(report::LoadReturnBytes(reinterpret_cast<const uint8_t*>(image.data()), image.size(), "J.TAX", error));
  EXPECT_EQ(error, "Not a valid tax data file");
}

}  // namespace
