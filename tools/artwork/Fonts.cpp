/*
 * Builds the two typefaces once, from fixed font file paths, and hands out sized Fonts made from
 * them. fonts() holds the only instance, created on its first call. When a typeface fails to load,
 * head or body falls back to the default sans serif in bold, so callers always get a usable font.
 */
#include "Fonts.h"

using namespace juce;

namespace artwork
{
namespace
{
// Paths are tried in order; the first file that exists, loads and yields a typeface wins, and a
// null pointer comes back when none does.
Typeface::Ptr loadFirst (std::initializer_list<const char*> paths)
{
    for (auto* p : paths)
    {
        File f (p);
        MemoryBlock data;
        if (f.existsAsFile() && f.loadFileAsData (data))
            if (auto tf = Typeface::createSystemTypefaceFor (data.getData(), data.getSize()))
                return tf;
    }
    return {};
}
} // namespace

Fonts::Fonts()
{
    display = loadFirst ({ "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf",
                           "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf" });
    // The small print has a single candidate file, so it either loads or falls back to the default
    // font.
    small = loadFirst ({ "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf" });
}

Font Fonts::head (float h, float kerning) const
{
    // The fallback is built at height 10, but withHeight replaces that, so only its face and bold
    // style carry over.
    Font f = display != nullptr ? Font (display) : Font (Font::getDefaultSansSerifFontName(), 10.0f, Font::bold);
    return f.withHeight (h).withExtraKerningFactor (kerning);
}

Font Fonts::body (float h, float kerning) const
{
    Font f = small != nullptr ? Font (small) : Font (Font::getDefaultSansSerifFontName(), 10.0f, Font::bold);
    return f.withHeight (h).withExtraKerningFactor (kerning);
}

const Fonts& fonts()
{
    // A function-local static is constructed on the first call, and C++ makes that initialisation
    // thread-safe.
    static Fonts f;
    return f;
}
} // namespace artwork
