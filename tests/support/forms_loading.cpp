// The test forms loaded as the program loads them: behind the loading screen.
#include "startup/loading.h"
#include "support/forms.h"

int LoadDescriptionsHere() { return LoadDescriptions(); }
