// A file that includes a header from a folder above its own: the include
// order test must name it.
#include "datafile/datafile.h"
#include "session/session.h"
