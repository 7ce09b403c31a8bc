#include "ServerTestSupport.h"

namespace servertest
{
int64_t SFakeClock::ms_now = 0;
} // namespace servertest
