// BIOS printer service (interrupt 17h) of the first parallel port, and where its
// bytes go on the host.
//
// Every print command is one job: PrinterBeginJob opens the destination and
// PrinterEndJob completes it. PARVEL_PRINTER chooses the destination:
//   pdf:PATH or a PATH ending in .pdf   a PDF document per job; "%n" in the name
//                                       becomes the first number from 1 up whose
//                                       file does not exist yet; a PATH ending in
//                                       "/" is a directory for documents named
//                                       after the job
//   lp or lp:QUEUE                      the system spooler: the job's PDF document
//                                       is handed to `lp` (`lp -d QUEUE`), started
//                                       without a shell; a non-zero exit fails
//   any other path                      a file or printer device; the raw bytes
//                                       are appended to it
// Without a setting each job is a PDF document NAME.pdf in the current directory,
// NAME being the job's name. A document is written under a temporary name beside
// it and renamed into place only once complete, so a failed job leaves the
// previous document of that name as it was and no partial one.
//
// The port writes whole lines: bytes are kept until a line feed or form feed and
// written together; PrinterEndJob writes the rest.
#pragma once
#include <cstdint>
#include <string>

struct PageArt;

// Status byte bits as the BIOS returns them.
namespace PrinterStatus {
constexpr uint8_t TimeOut = 0x01;
constexpr uint8_t IoError = 0x08;
constexpr uint8_t Selected = 0x10;
constexpr uint8_t PaperOut = 0x20;
constexpr uint8_t Acknowledge = 0x40;
constexpr uint8_t NotBusy = 0x80;
constexpr uint8_t Ready = NotBusy | Selected;  // what an idle printer reports
}  // namespace PrinterStatus

// Function 0: sends one byte and returns the status after it. With time-out, I/O
// error or paper out set, the printer did not take the byte. Outside a job the
// first byte begins one.
uint8_t BiosPrinterSend(uint8_t byte);
// Function 2: the status without sending.
uint8_t BiosPrinterStatus();

enum class PrinterKind { kAppend, kPdf, kSpooler };

// A parsed PARVEL_PRINTER setting.
struct PrinterDestination {
  PrinterKind kind = PrinterKind::kPdf;
  std::string path;   // kAppend: the file; kPdf: the document or its pattern, "" or a
                      // directory ending in "/" for documents named after the job
  std::string queue;  // kSpooler: the queue, "" for the spooler's default
};
PrinterDestination ParsePrinterSetting(const char* setting);
// The destination in effect (the test override, PARVEL_PRINTER or the default).
PrinterDestination CurrentPrinterDestination();
// For the status screen, e.g. "PDF per print: NAME.pdf" or "lp -d laser".
std::string DescribePrinterDestination();

// Why a destination failed: the status bits the driver sees (time-out, I/O error or
// paper out), where (a path or the spooler command) and the system's reason.
struct PrinterFailure {
  uint8_t status = 0;
  std::string where;
  std::string reason;
  std::string Text() const { return where.empty() ? reason : where + ": " + reason; }
};

// Opens the destination for a job named `name` (letters, digits and "-" are kept,
// other characters become "_"). False when it cannot be opened: PrinterLastFailure
// tells why, and every byte of the job is refused with that status.
bool PrinterBeginJob(const std::string& name);
// Writes what is left, completes the document and puts it in place, or hands it to
// the spooler and waits for it. False when that failed (PrinterLastFailure). A job
// that printed nothing leaves no document. Without an open job it does nothing.
bool PrinterEndJob();
bool PrinterJobOpen();
// True once a byte of the open job failed to reach its destination.
bool PrinterJobFailed();
const PrinterFailure& PrinterLastFailure();
// Where the last completed job went: the document, the spooler's answer or the
// file appended to; "" when it printed nothing.
const std::string& PrinterLastResult();
// The page being started is printed on `art` where the destination draws pages
// (PDF and spooler); other destinations ignore it. `art` must outlive the job.
void PrinterPageArt(const PageArt* art);
// Writes the bytes kept so far (tests read the output while a job is open).
void PrinterFlush();

// Test hooks. The destination is `setting` (parsed as PARVEL_PRINTER) instead, or
// with null again PARVEL_PRINTER; an open job is ended first.
void SetPrinterOutput(const char* setting);
// The next send or status read answers `status` (queued answers are used in order);
// a send answered with time-out, I/O error or paper out does not take its byte.
void QueuePrinterStatus(uint8_t status);
// Every send and status read answers `status` once the queue is used up; 0 takes
// the fault away.
void SetPrinterFault(uint8_t status);
// Sends and status reads since the last reset, and write calls to the destination.
long PrinterSendCount();
long PrinterStatusCount();
long PrinterWriteCount();

// Ends an open job and takes every hook away.
void ResetPrinterState();
