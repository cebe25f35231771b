// An upward include in angle brackets: the include order test must name
// it, and pass over the system's own folders.
#include <sys/stat.h>

#include <datafile/datafile.h>
#include <session/session.h>
