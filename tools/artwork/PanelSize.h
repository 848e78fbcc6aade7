#pragma once

#include "skin/DesignScale.h"

// The design space of both background panels; the editor scales from this size.
namespace artwork
{
constexpr int panelW = (int) DesignScale::designWidth, panelH = (int) DesignScale::designHeight;
} // namespace artwork
