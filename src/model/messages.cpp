/*
 * Turns a message number into its fixed text. The numbers and texts sit in one constant table
 * private to this file, and a single lookup function is the way in. Callers pass a plain number,
 * such as the code held by a Notice, and get back a pointer into the table's string literals, or
 * null. Nothing here is written at run time, so no call order matters.
 */
#include "model/messages.h"

namespace {

// Pairs the number with its text in one row, so rows can be added or moved without shifting any
// other message's number.
struct MessageEntry {
  Message::Code code;
  // A string literal, so the pointer stays valid for the whole run and must not be freed. Where
  // more text is to follow, as with "Unable to open data file ", the trailing space is the
  // separator and has to stay.
  const char* text;
};

// Every nonzero code of the enum has one row here. A new code needs its own row too, or its lookup
// gives null.
constexpr MessageEntry kMessages[] = {
    {Message::FileDoesNotExist, "File does not exist."},
    {Message::FileNotOpenForInput, "File not open for input, or does not exist."},
    {Message::FileNotOpenForOutput, "File not open for output."},
    {Message::FileNotOpen, "File not open."},
    {Message::CantReadFile, "Cant read from this file."},
    {Message::CantWriteFile, "Cant write to this file."},
    {Message::NumericFormat, "Error in numeric format."},
    {Message::NotComputed, "Computations not updated or not required for "},
    {Message::ScheduleSENeeded, "Schedule SE needed: self-employment earnings of 400 or more"},
    {Message::Form8615Needed, "Form 8615 needed: child under 14 with investment income over 1,000"},
    {Message::LogicalDevice, "Operation not allowed on a logical device."},
    {Message::DirectMode, "Not allowed in direct mode."},
    {Message::AssignStandardFile, "Assign to standard files not allowed."},
    {Message::FileNotCompletelyWritten, "File not completely written"},
    {Message::FileSizeMismatch, "File size does not match amount read"},
    {Message::CantChangeDirectory, "Unable to change directory "},
    {Message::NotTaxFile, "Not a valid tax data file : "},
    {Message::InvalidFile, "Invalid or missing file "},
    {Message::CantOpenDataFile, "Unable to open data file "},
    {Message::CantReadDataFile, "Unable to read from data file "},
    {Message::HelpIndex, "Error in help index field"},
    {Message::CarryTargetNotNumeric, "Carry code target must be a numeric field"},
    {Message::BadMenuItem, "Bad menuitem field encountered."},
    {Message::PrintCurrentInDetailOnly, "Can only print current sub option within subitem screen"},
    {Message::EraseCurrentInDetailOnly, "Can only erase current schedule within subitem screen"},
    {Message::NoMemory, "Insufficient memory for this operation."},
    {Message::NoMemoryToRun, "Insufficient memory to run the program - press a key to return to DOS"},
    {Message::DataFileCorrupted, "Data file corrupted, invalid, or out of date"},
    {Message::NoDetailSchedule, "A supporting detail schedule is not available for this field"},
    {Message::NoScheduleParameters, "Can't find paramaters for this supporting schedule"},
    {Message::NoCarryCode, "A carry code is not supported for this field "},
    {Message::CarryCodeByCommand, "Carry code field is entered with the command compute carry"},
    {Message::PrinterTimeOut, "Printer time out error - please check printer"},
    {Message::PrinterOutputError, "Printer output error - please check printer"},
    {Message::PrinterPaperOut, "Printer paper out - please replenish before continuing"},
    {Message::PrinterUnexpected, "Unexpected printer errror"},
    {Message::NoOutOfSequenceData, "No out of sequence data found"},
    {Message::LengthError, "Error in length"},
    {Message::PageOneTabsOnly, "Only tabs for page 1 allowed for this form"},
    {Message::InvalidFileName, "Invalid or missing filename."},
    {Message::NoMultiple, "A multiple of this form is not allowed."},
    {Message::UseDetailSchedule, "Use detail schedule to enter data to this item (F6)."},
    {Message::ProtectedCell, "Protected cell"},
    {Message::TotalsLine, "Line 100 holds the totals of the schedule - the computation fills it"},
    {Message::RecordLengthMismatch, "Record length mismatch."},
    {Message::SeekBeyondEnd, "Seek beyond end of file."},
    {Message::UnexpectedEndOfFile, "Unexpected end of file."},
    {Message::DiskWriteError, "Disk write error."},
    {Message::DirectoryFull, "Directory is full."},
    {Message::FileSizeOverflow, "File size overflow."},
    {Message::FileDisappeared, "File disappeared."},
};

}  // namespace

const char* MessageText(int code) {
  // The numbers have gaps, for example from 6 to 16 and from 100 to 144, so the code cannot serve
  // as an array index and the rows are searched. If a code stood twice, the first row would win.
  for (const MessageEntry& entry : kMessages)
    if (entry.code == code) return entry.text;
  // Reached for 0 and for gap numbers such as 7. A Notice made with code 0 still counts as given,
  // so test for null before using the text.
  return nullptr;
}
