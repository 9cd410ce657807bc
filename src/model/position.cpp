/*
 * Holds the shared current position, starting at the lowest valid key.
 */
#include "model/position.h"

Position CurrentPosition = {1, 1, 1, 1};
