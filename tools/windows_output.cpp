// The ktentti-data tool's output on Windows: the platform replaces the file
// through a temporary one beside it, so a failure leaves the old file whole.
#include <cstring>

#include "platform/platform.h"
#include "tool.h"

namespace kt {

bool write_replacing(const std::string& out, const std::string& bytes, std::string& why) {
    int failure = replace_file(out.c_str(), bytes.data(), bytes.size());
    if (failure != 0) why = std::strerror(failure);
    return failure == 0;
}

}  // namespace kt
