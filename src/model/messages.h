// The program's numbered messages and their texts. A message's number is what MessageCode
// and a Notice hold; the names convert to it.
#pragma once
#include <cstdint>

namespace Message {
enum Code : int16_t {
  None = 0,                    // no message; reported, 0 shows as an unexpected disk error
  DiskError = 0,               // "0 Unexpected disk error :  ": a read that failed
  FileDoesNotExist = 1,
  FileNotOpenForInput = 2,
  FileNotOpenForOutput = 3,
  FileNotOpen = 4,
  CantReadFile = 5,
  CantWriteFile = 6,
  NumericFormat = 16,
  NotComputed = 17,            // followed by the form's name
  ScheduleSENeeded = 18,
  Form8615Needed = 19,
  LogicalDevice = 32,
  DirectMode = 33,
  AssignStandardFile = 34,
  FileNotCompletelyWritten = 35,
  FileSizeMismatch = 36,
  CantChangeDirectory = 37,
  NotTaxFile = 38,
  InvalidFile = 39,            // "Invalid or missing file "
  CantOpenDataFile = 40,
  CantReadDataFile = 41,
  HelpIndex = 42,
  CarryTargetNotNumeric = 43,
  BadMenuItem = 48,
  PrintCurrentInDetailOnly = 49,
  EraseCurrentInDetailOnly = 50,
  NoMemory = 51,
  NoMemoryToRun = 52,
  DataFileCorrupted = 53,
  NoDetailSchedule = 54,
  NoScheduleParameters = 55,
  NoCarryCode = 56,
  CarryCodeByCommand = 57,
  PrinterTimeOut = 64,
  PrinterOutputError = 65,
  PrinterPaperOut = 66,
  PrinterUnexpected = 67,
  NoOutOfSequenceData = 68,
  LengthError = 69,
  PageOneTabsOnly = 70,
  InvalidFileName = 96,
  NoMultiple = 97,
  UseDetailSchedule = 98,
  ProtectedCell = 99,
  TotalsLine = 100,
  RecordLengthMismatch = 144,
  SeekBeyondEnd = 145,
  UnexpectedEndOfFile = 153,
  DiskWriteError = 240,
  DirectoryFull = 241,
  FileSizeOverflow = 242,
  FileDisappeared = 255,
};
}  // namespace Message

// The table text of a message number, or null for a number without one (0 among them).
const char* MessageText(int code);
