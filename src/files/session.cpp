#include "files/session.h"

Session CurrentSession = {"client", "client", "", 0};

void ResetSession() { CurrentSession = {"client", "client", "", 0}; }
