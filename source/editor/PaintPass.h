#pragma once

#include "skin/DesignScale.h"
#include "skin/Layout.h"

// What one paint pass reads once and hands to every painter: the skin, its layout and the
// scale for the window's current size. A frame therefore never mixes the two skins, even if
// "studio" changes while it is being painted.
struct PaintPass
{
    bool studio = false;
    const Layout& layout;
    DesignScale scale;
};
