// BIOS printer service (interrupt 17h) of the first parallel port.
//
// The host printer is a file or device: PARVEL_PRINTER names it (bytes are appended
// there); without it, PRN.TXT in the directory that is current when the first byte
// is printed. The file is opened at the first byte and kept open for the run.
#pragma once
#include <cstdint>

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

constexpr const char* kDefaultPrinterFile = "PRN.TXT";

// Function 0: sends one byte and returns the status after it. With time-out, I/O
// error or paper out set, the printer did not take the byte.
uint8_t BiosPrinterSend(uint8_t byte);
// Function 2: the status without sending.
uint8_t BiosPrinterStatus();

// Test hooks. The output goes to `path` instead (null: back to PARVEL_PRINTER or
// PRN.TXT); the file is opened anew at the next byte.
void SetPrinterOutput(const char* path);
// The next send or status read answers `status` (queued answers are used in order);
// a send answered with time-out, I/O error or paper out does not take its byte.
void QueuePrinterStatus(uint8_t status);
// Every send and status read answers `status` once the queue is used up; 0 takes
// the fault away.
void SetPrinterFault(uint8_t status);
// Sends and status reads since the last reset.
long PrinterSendCount();
long PrinterStatusCount();

// Closes the output and takes every hook away.
void ResetPrinterState();
