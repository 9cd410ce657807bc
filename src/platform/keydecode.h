// Turns the bytes a terminal sends into PC BIOS key words.
#pragma once
#include <cstdint>

struct KeyDecode {
  enum Status {
    kKey,         // `length` bytes make the key `key`
    kIgnored,     // `length` bytes make nothing the PC keyboard has (dropped)
    kIncomplete,  // the bytes may be the start of a longer sequence: wait for more
  };
  Status status;
  int length;
  uint16_t key;
};

// Decodes the first key of `bytes`. Understands the sequences of xterm, tmux,
// screen, rxvt and the Linux console (normal and application cursor modes,
// xterm modifier parameters), UTF-8 text (as code page 437), and control bytes.
// `final` says that no more bytes are coming soon: a sequence cut short then
// gives Esc for its ESC byte, and an incomplete UTF-8 character is read as
// ISO-8859-1. With count 0 the result is kIncomplete.
KeyDecode DecodeKey(const uint8_t* bytes, int count, bool final);
