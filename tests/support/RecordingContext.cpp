#include "RecordingContext.h"
