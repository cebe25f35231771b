// A system's file that includes its own folder's header and the portable
// layer's (allowed) and another system's (the test must name it).
#include "platform/platform.h"
#include "platform/posix/output_host.h"
#include "platform/windows/api.h"
