#include "platform/backend.h"

#include "platform/headless.h"

namespace {
Backend* g_backend = nullptr;
}

Backend& CurrentBackend() { return g_backend ? *g_backend : Headless(); }

void SetBackend(Backend* backend) { g_backend = backend; }
