// The integrity rules of every data file, shared by the reader and the
// ktentti-data tool: the checksum and the test of the trailer.
#include "datafile/datafile.h"

namespace kt {

uint16_t data_checksum(const uint8_t* data, long length) {
    uint16_t sum = CHECKSUM_START;
    for (long i = 0; i < length; ++i) sum = static_cast<uint16_t>(sum + data[i]);
    return sum;
}

ImageVerdict trailer_verdict(int high, int low, bool more, uint16_t sum) {
    if (high < 0 || low < 0) return IMAGE_TRAILER_INCOMPLETE;
    if (more) return IMAGE_BYTES_AFTER_TRAILER;
    if (high * 256 + low != sum) return IMAGE_WRONG_SUM;
    return IMAGE_GOOD;
}

}  // namespace kt
