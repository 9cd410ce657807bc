// Showing the numbered messages (model/messages.h) on the second screen line.
#pragma once
#include <cstdint>

#include "model/notice.h"
#include "model/messages.h"

extern int16_t MessageCode;
extern const char* CurrentMessage;

// Shows MessageCode with an optional extra text, beeps and waits for a key.
void ReportMessage(const char* extra = nullptr);
// Reports a notice a lower layer returned, as ReportMessage does; nothing for none.
void ReportNotice(const Notice& notice);

void ResetMessageState();
