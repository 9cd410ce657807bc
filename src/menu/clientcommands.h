// The File commands on client tax files: Retrieve, Save and Name, and reading and
// writing a client file with what that shows.
#pragma once
#include <cstddef>
#include <cstdint>

// File > Retrieve, File > Save, File > Name.
void RetrieveClientFile();
void SaveClientFile();
void SetClientName();

// Erases the return (with its progress line) and reads it from the file behind the
// Wait indicator and "reading client data from". 0 loaded; 1 not a valid tax data file
// (not reported; the caller erases the return); 2 failed and reported, return erased.
int16_t ReadClientData(const char* fileName);
// The same on bytes in memory in place of the file (the name is for the messages).
int16_t ReadClientBytes(const uint8_t* bytes, size_t size, const char* fileName);
// Writes the return to the file behind the Wait indicator and "Saving client data to";
// an empty return writes nothing. 0, or 1 after a reported failure.
int WriteClientData(const char* fileName);
