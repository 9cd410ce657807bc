// The session of a run: the client, the path Retrieve and Save offer, where the run
// started. One object, set at start-up and by the File commands.
#pragma once
#include <cstdint>

struct Session {
  char clientName[13];       // the client file's name, shown at the left of the top line
  char lastClientPath[81];   // the path Retrieve and Save offer
  char startDirectory[65];   // drive and directory the program started in
  uint32_t memoryAtStart;    // far-heap bytes free when the first form was shown
};

extern Session CurrentSession;

// The session a run starts with: client "client", no start directory yet.
void ResetSession();
