// parvel-report: what is done with each client file, and the output of each.
#pragma once
#include <string>
#include <vector>

namespace report {

enum class Format { kTable, kCsv, kJson };

// A cell chosen with --items FORM[/COPY]:ITEM.
struct ItemColumn {
  std::string header;  // as given
  int form = 0;
  int copy = 1;
  int item = 0;
};

struct Options {
  Format format = Format::kTable;
  std::vector<ItemColumn> items;
  bool save = false;          // --save: the computed return back to its file
  int printMode = -1;         // --print MODE: 0 to 3; -1 no printing
  std::string printTo;        // --to with --print: a printer destination setting
  bool prettyJson = false;    // one indented document (a single file)
  size_t clientWidth = 12;    // the table's client column
};

// The form kind a name stands for: "Form 1040", "Schedule C" or without the first word
// ("1040", "C"), in any case; 0 when none does.
int FormKindNamed(const std::string& text);

// Parses "FORM[/COPY]:ITEM,..."; false with `error` set on the first bad one.
bool ParseItemColumns(const std::string& text, std::vector<ItemColumn>& columns, std::string& error);

// What one file gave: its part of the standard output, its lines for standard error,
// and whether it was done (false: refused or failed).
struct FileResult {
  std::string out;
  std::string err;
  bool ok = true;
};

// Reads, computes and reports one client file (a host path), and saves or prints it
// when asked. The program must be started (StartProgram).
FileResult ReportFile(const Options& options, const std::string& path);

// The lines written before the first file's (the table's or the CSV's header).
std::string OutputHeader(const Options& options);

// The file's name without its folders (the client name the program would give it).
std::string ClientNameForPath(const std::string& path);

}  // namespace report
