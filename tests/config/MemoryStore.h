// The in-memory key-value store moved to tests/support; kept for the suites that include it here.
#pragma once

#include "support/MemoryStore.h"
