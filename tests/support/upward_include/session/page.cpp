// Includes from its own folder and from below: allowed.
#include "module/module.h"
#include "session/session.h"
