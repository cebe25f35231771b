// A run's state, and the examination's composition.
#include "session/session.h"

namespace kt {

// How many statements the examination takes from each group.
const int16_t EXAM_COMPOSITION[2][MAX_GROUPS] = {
    {5, 2, 2, 8, 5, 8, 2, 1, 6, 5, 3, 2, 1, 0, 0},
    {6, 1, 3, 4, 6, 6, 6, 4, 5, 5, 4, 0, 0, 0, 0},
};

constinit SessionState session;

}  // namespace kt
