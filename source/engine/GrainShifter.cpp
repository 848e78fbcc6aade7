/*
 * Defines processSample out of line, returning its input unchanged.
 */
#include "engine/GrainShifter.h"

namespace vl
{
float GrainShifter::processSample (float x) noexcept { return x; }
}
