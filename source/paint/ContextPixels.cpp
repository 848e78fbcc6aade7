#include "paint/ContextPixels.h"

#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
using State = juce::RenderingHelpers::SoftwareRendererSavedState;
using RectangleClip = juce::RenderingHelpers::ClipRegions<State>::RectangleListRegion;

// The renderer's current state: its stack of states is protected in the renderer's base,
// and a class derived from the renderer may name it to form a pointer to it.
struct StateOf : juce::LowLevelGraphicsSoftwareRenderer
{
    static State& current (juce::LowLevelGraphicsSoftwareRenderer& renderer) noexcept
    {
        constexpr auto stack = &StateOf::stack;
        return *(renderer.*stack);
    }
};

// JUCE's per-pixel blend, one pixel at a time.
template <typename Dest, typename Src>
void blendPixels (juce::uint8* dest, const juce::uint8* src, int width) noexcept
{
    auto* d = reinterpret_cast<Dest*> (dest);
    const auto* s = reinterpret_cast<const Src*> (src);
    for (int i = 0; i < width; ++i)
        d[i].blend (s[i]);
}

// JUCE's blend of a premultiplied pixel onto one with alpha works on each of the four
// components alike: min (255, src + (dest * (256 - srcAlpha)) >> 8), where the product
// never needs more than 16 bits. So four pixels at a time in 16-bit lanes give its bytes.
void blendArgbRow (juce::uint8* dest, const juce::uint8* src, int width) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256);
    for (; i + 4 <= width; i += 4)
    {
        const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + 4 * i));

        // Four clear pixels change nothing (much of a glow's square and the vignette's
        // middle are clear).
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (s, zero)) == 0xffff)
            continue;

        const auto d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest + 4 * i));

        auto blendHalf = [&] (__m128i s16, __m128i d16)
        {
            // Each pixel's alpha (its fourth lane) into all four of its lanes.
            const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (s16, 0xff), 0xff);
            const auto keep = _mm_sub_epi16 (full, alpha);
            return _mm_add_epi16 (s16, _mm_srli_epi16 (_mm_mullo_epi16 (d16, keep), 8));
        };

        const auto low = blendHalf (_mm_unpacklo_epi8 (s, zero), _mm_unpacklo_epi8 (d, zero));
        const auto high = blendHalf (_mm_unpackhi_epi8 (s, zero), _mm_unpackhi_epi8 (d, zero));
        // The saturating pack is the clamp to 255.
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + 4 * i), _mm_packus_epi16 (low, high));
    }
#endif
    blendPixels<juce::PixelARGB, juce::PixelARGB> (dest + 4 * i, src + 4 * i, width - i);
}
} // namespace

void ContextPixels::blendRow (juce::uint8* dest, juce::Image::PixelFormat destFormat, const juce::uint8* src,
                              juce::Image::PixelFormat srcFormat, int width, bool opaque) noexcept
{
    using juce::Image;

    if (srcFormat == Image::RGB)
    {
        if (destFormat == Image::RGB)
            std::memcpy (dest, src, (size_t) width * sizeof (juce::PixelRGB));
        else
            blendPixels<juce::PixelARGB, juce::PixelRGB> (dest, src, width);
    }
    else if (destFormat == Image::RGB)
    {
        blendPixels<juce::PixelRGB, juce::PixelARGB> (dest, src, width);
    }
    else if (opaque)
    {
        // A pixel of full alpha blended onto any other is itself.
        std::memcpy (dest, src, (size_t) width * sizeof (juce::PixelARGB));
    }
    else
    {
        blendArgbRow (dest, src, width);
    }
}

bool ContextPixels::blendImage (juce::Graphics& g, const juce::Image& image, juce::Point<int> origin, juce::Rectangle<int> area, bool opaque)
{
    using juce::Image;

    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
    if (renderer == nullptr || ! image.isValid())
        return false;

    const auto srcFormat = image.getFormat();
    if (srcFormat != Image::RGB && srcFormat != Image::ARGB)
        return false;

    auto& state = StateOf::current (*renderer);
    if (state.clip == nullptr)
        return true; // nothing is drawn under an empty clip

    const auto* clip = dynamic_cast<const RectangleClip*> (state.clip.get());
    const auto destFormat = state.image.getFormat();
    if (clip == nullptr || ! state.transform.isOnlyTranslated || state.fillType.colour.getAlpha() != 0xff
        || (destFormat != Image::RGB && destFormat != Image::ARGB))
        return false;

    // Everything in the target image's pixels.
    const auto offset = state.transform.offset;
    const auto reach = (area.getIntersection (image.getBounds() + origin) + offset).getIntersection (state.image.getBounds());
    if (reach.isEmpty())
        return true;

    const Image::BitmapData srcData (image, Image::BitmapData::readOnly);
    const Image::BitmapData destData (state.image, Image::BitmapData::readWrite);
    const auto srcShift = origin + offset;

    for (const auto& clipRect : clip->clip)
    {
        const auto r = clipRect.getIntersection (reach);
        for (int y = r.getY(); y < r.getBottom(); ++y)
            blendRow (destData.getPixelPointer (r.getX(), y), destFormat,
                      srcData.getPixelPointer (r.getX() - srcShift.x, y - srcShift.y), srcFormat, r.getWidth(), opaque);
    }

    return true;
}
