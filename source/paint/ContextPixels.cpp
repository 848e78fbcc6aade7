#include "paint/ContextPixels.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

// Eight pixels at a time where the processor has AVX2, chosen as the program runs, so the
// build itself still runs on any x86-64.
#if defined(__GNUC__) && defined(__x86_64__)
 #include <immintrin.h>
 #define VELLOMAR_BLEND_AVX2 1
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

#if VELLOMAR_BLEND_AVX2
bool hasAvx2() noexcept
{
    static const bool has = __builtin_cpu_supports ("avx2");
    return has;
}

// The loop below, eight pixels at a time: AVX2's unpacking, shuffles and packing each work
// within the two halves of a register, which keeps the pixels in order. Returns how many
// pixels it blended.
template <bool oneColour>
__attribute__ ((target ("avx2"))) int blendArgbPixelsAvx2 (juce::uint8* dest, const juce::uint8* src, int width) noexcept
{
    const auto zero = _mm256_setzero_si256();
    const auto full = _mm256_set1_epi16 (256);
    const auto one = oneColour ? _mm256_set1_epi32 ((int) *reinterpret_cast<const juce::uint32*> (src)) : zero;

    int i = 0;
    for (; i + 8 <= width; i += 8)
    {
        const auto s = oneColour ? one : _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (src + 4 * i));
        if (_mm256_movemask_epi8 (_mm256_cmpeq_epi32 (s, zero)) == -1)
            continue;

        const auto d = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (dest + 4 * i));

        __m256i halves[2];
        for (int h = 0; h < 2; ++h)
        {
            const auto s16 = h == 0 ? _mm256_unpacklo_epi8 (s, zero) : _mm256_unpackhi_epi8 (s, zero);
            const auto d16 = h == 0 ? _mm256_unpacklo_epi8 (d, zero) : _mm256_unpackhi_epi8 (d, zero);
            const auto alpha = _mm256_shufflehi_epi16 (_mm256_shufflelo_epi16 (s16, 0xff), 0xff);
            const auto keep = _mm256_sub_epi16 (full, alpha);
            halves[h] = _mm256_add_epi16 (s16, _mm256_srli_epi16 (_mm256_mullo_epi16 (d16, keep), 8));
        }

        const auto low = halves[0], high = halves[1];
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (dest + 4 * i), _mm256_packus_epi16 (low, high));
    }
    return i;
}
#endif

// JUCE's blend of a premultiplied pixel onto one with alpha works on each of the four
// components alike: min (255, src + (dest * (256 - srcAlpha)) >> 8), where the product
// never needs more than 16 bits. So four pixels at a time in 16-bit lanes give its bytes.
// With `oneColour`, every pixel of the row takes src's first pixel.
template <bool oneColour>
void blendArgbPixels (juce::uint8* dest, const juce::uint8* src, int width) noexcept
{
    int i = 0;
#if VELLOMAR_BLEND_AVX2
    if (hasAvx2())
        i = blendArgbPixelsAvx2<oneColour> (dest, src, width);
#endif
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256);
    const auto one = oneColour ? _mm_set1_epi32 ((int) *reinterpret_cast<const juce::uint32*> (src)) : zero;
    for (; i + 4 <= width; i += 4)
    {
        const auto s = oneColour ? one : _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + 4 * i));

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
    auto* d = reinterpret_cast<juce::PixelARGB*> (dest);
    const auto* s = reinterpret_cast<const juce::PixelARGB*> (src);
    for (; i < width; ++i)
        d[i].blend (s[oneColour ? 0 : i]);
}

// The gradient filler of JUCE's renderer (EdgeTableFillers::Gradient) for a linear gradient
// that runs straight across or straight down, onto pixels with alpha. Across, every row
// takes the same colours, worked out once; down, a row takes one colour. Whole runs of
// pixels are blended four at a time; partly covered pixels take JUCE's own blend.
struct StraightGradientFill
{
    using Linear = juce::RenderingHelpers::GradientPixelIterators::Linear;

    StraightGradientFill (const juce::Image::BitmapData& destData, Linear& gradient, juce::Rectangle<int> bounds)
        : dest (destData), linear (gradient), left (bounds.getX())
    {
        if (! linear.vertical)
        {
            across.resize ((size_t) bounds.getWidth());
            for (int x = 0; x < bounds.getWidth(); ++x)
                across[(size_t) x] = linear.getPixel (left + x);
        }
    }

    juce::PixelARGB colourAt (int x) const noexcept { return linear.vertical ? linear.linePix : across[(size_t) (x - left)]; }
    juce::PixelARGB* pixel (int x) const noexcept { return reinterpret_cast<juce::PixelARGB*> (line) + x; }

    void setEdgeTableYPos (int y) noexcept
    {
        line = dest.getLinePointer (y);
        linear.setY (y);
    }

    void handleEdgeTablePixel (int x, int alphaLevel) const noexcept { pixel (x)->blend (colourAt (x), (juce::uint32) alphaLevel); }
    void handleEdgeTablePixelFull (int x) const noexcept { pixel (x)->blend (colourAt (x)); }

    void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
    {
        if (alphaLevel < 0xff)
        {
            for (int i = 0; i < width; ++i)
                pixel (x + i)->blend (colourAt (x + i), (juce::uint32) alphaLevel);
        }
        else if (linear.vertical)
        {
            blendArgbPixels<true> (reinterpret_cast<juce::uint8*> (pixel (x)), reinterpret_cast<const juce::uint8*> (&linear.linePix), width);
        }
        else
        {
            blendArgbPixels<false> (reinterpret_cast<juce::uint8*> (pixel (x)), reinterpret_cast<const juce::uint8*> (&across[(size_t) (x - left)]), width);
        }
    }

    const juce::Image::BitmapData& dest;
    Linear& linear;
    const int left;
    std::vector<juce::PixelARGB> across;
    juce::uint8* line = nullptr;
};

// One row: `width` pixels of `src` blended onto `dest` as JUCE blends them at full opacity
// (an RGB source replaces what lies beneath); `opaque`: every source pixel has full alpha.
void blendRow (juce::uint8* dest, juce::Image::PixelFormat destFormat, const juce::uint8* src, juce::Image::PixelFormat srcFormat,
               int width, bool opaque) noexcept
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
        blendArgbPixels<false> (dest, src, width);
    }
}

using EdgeTableShape = juce::RenderingHelpers::ClipRegions<State>::EdgeTableRegion;
using ShapePtr = juce::RenderingHelpers::ClipRegions<State>::Base::Ptr;

// What JUCE's renderer does to fill a shape with a gradient (SavedStateBase::fillShape),
// step for step, with the straight linear gradients onto pixels with alpha taken by the
// filler above and everything else handed back to JUCE's own code. `makeShape` gives the
// shape in the target's pixels from the state (or nothing when there is nothing to fill).
template <typename MakeShape>
bool fillWithGradient (juce::Graphics& g, MakeShape&& makeShape)
{
    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
    if (renderer == nullptr)
        return false;

    auto& state = StateOf::current (*renderer);
    if (state.clip == nullptr)
        return true;

    if (! state.transform.isOnlyTranslated || ! state.fillType.isGradient() || state.fillType.gradient->isRadial
        || state.image.getFormat() != juce::Image::ARGB)
        return false;

    auto gradient = *state.fillType.gradient;
    gradient.multiplyOpacity (state.fillType.getOpacity());
    const auto t = state.transform.getTransformWith (state.fillType.transform).translated (-0.5f, -0.5f);
    if (! t.isOnlyTranslation())
        return false;

    gradient.point1.applyTransform (t);
    gradient.point2.applyTransform (t);

    ShapePtr shape = makeShape (state);
    if (shape == nullptr)
        return true;

    shape = state.clip->applyClipTo (shape);
    if (shape == nullptr)
        return true;

    auto* edges = dynamic_cast<EdgeTableShape*> (shape.get());
    juce::HeapBlock<juce::PixelARGB> lookupTable;
    const int entries = gradient.createLookupTable ({}, lookupTable);
    StraightGradientFill::Linear linear (gradient, {}, lookupTable, entries - 1);

    if (edges == nullptr || ! (linear.vertical || linear.horizontal))
    {
        shape->fillAllWithGradient (state, gradient, {}, true);
        return true;
    }

    const juce::Image::BitmapData destData (state.image, juce::Image::BitmapData::readWrite);
    StraightGradientFill fill (destData, linear, edges->edgeTable.getMaximumBounds());
    edges->edgeTable.iterate (fill);
    return true;
}
} // namespace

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

void ContextPixels::fillRect (juce::Graphics& g, juce::Rectangle<float> area)
{
    const bool filled = fillWithGradient (g, [area] (State& state) -> ShapePtr
    {
        const auto clipped = state.clip->getClipBounds().toFloat().getIntersection (state.transform.translated (area));
        return clipped.isEmpty() ? nullptr : new EdgeTableShape (clipped);
    });

    if (! filled)
        g.fillRect (area);
}

void ContextPixels::fillPath (juce::Graphics& g, const juce::Path& path)
{
    if (path.isEmpty())
        return;

    const bool filled = fillWithGradient (g, [&path] (State& state) -> ShapePtr
    {
        const auto trans = state.transform.getTransformWith ({});
        const auto clipRect = state.clip->getClipBounds();
        if (! path.getBoundsTransformed (trans).getSmallestIntegerContainer().intersects (clipRect))
            return nullptr;
        return new EdgeTableShape (clipRect, path, trans);
    });

    if (! filled)
        g.fillPath (path);
}
