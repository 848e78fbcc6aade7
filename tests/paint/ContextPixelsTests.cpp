// Blending straight onto a context's pixels must give JUCE's own bytes, on exactly the pixels
// JUCE's drawImageAt touches, and must leave every context it does not cover to JUCE.
#include <gtest/gtest.h>

#include "paint/ContextPixels.h"
#include "support/RecordingContext.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace
{
// Pixels of every kind a blend meets: clear, fully opaque, premultiplied, a colour above
// its alpha (JUCE clamps those), and runs of clear pixels longer than a vector; or, for an
// opaque picture, pixels of full alpha only.
juce::Image noise (juce::Image::PixelFormat format, int w, int h, juce::uint32 seed, bool opaque = false)
{
    // The image starts cleared and is a software image, so every pixel skipped below stays fully
    // clear and each write lands in real memory that BitmapData can reach.
    juce::Image image (format, w, h, true, juce::SoftwareImageType());
    juce::Random random ((juce::int64) seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The kind, 0 to 7, picks what this pixel is: 0 is clear, 1 is clear only in the first
            // 9 columns of every 16, which makes clear runs longer than a vector, 2 is fully
            // opaque, 3 takes colours from the whole byte range, and the rest are premultiplied.
            // For an opaque picture nothing is skipped and every alpha is 255.
            const int kind = random.nextInt (8);
            if (! opaque && (kind == 0 || (kind == 1 && x % 16 < 9)))
                continue; // clear
            const auto alpha = opaque || kind == 2 ? (juce::uint8) 255 : (juce::uint8) random.nextInt (256);
            // nextInt (alpha + 1) draws from 0 to alpha inclusive, so only kind 3 can give a
            // colour above its alpha.
            auto colour = [&] { return kind == 3 ? (juce::uint8) random.nextInt (256) : (juce::uint8) random.nextInt (alpha + 1); };
            const juce::PixelARGB p (alpha, colour(), colour(), colour());
            const juce::Image::BitmapData data (image, x, y, 1, 1, juce::Image::BitmapData::writeOnly);
            // ARGB bytes are copied as written, so a colour above its alpha reaches the blend
            // unchanged. An RGB image takes only the three colour channels.
            if (format == juce::Image::ARGB)
                std::memcpy (data.getPixelPointer (0, 0), &p, sizeof p);
            else
                reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (0, 0))->set (p);
        }
    return image;
}

// The images must be the same size and format. Only width times pixelStride bytes of each row are
// compared, so any padding at the end of a line is ignored.
bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

// One format pairing for the blend. The opaque flag both makes the picture all full alpha and is
// passed to blendImage.
struct Blend
{
    juce::Image::PixelFormat dest, src;
    bool opaque;
};
} // namespace

// 6 pairings, 2 origins and 4 areas give 48 cases. Each case paints the same picture onto two
// copies of one background, once through JUCE's clip and drawImageAt and once through blendImage,
// and the two images must match byte for byte.
TEST (ContextPixels, GivesJuceOwnBytesOnJuceOwnPixels)
{
    const Blend blends[] { { juce::Image::ARGB, juce::Image::ARGB, false }, { juce::Image::ARGB, juce::Image::ARGB, true },
                           { juce::Image::ARGB, juce::Image::RGB, false },  { juce::Image::RGB, juce::Image::ARGB, false },
                           { juce::Image::RGB, juce::Image::ARGB, true },   { juce::Image::RGB, juce::Image::RGB, false } };

    // The context's origin moved, a clip of several rectangles, and areas that reach past
    // the picture and the target image on every side, with odd widths for the vector's tail.
    const juce::Point<int> origins[] { { 0, 0 }, { 7, -3 } };
    // The areas are one inside the picture, one reaching past everything, one a single pixel wide,
    // and one at 61, 30 that lies wholly outside the clip and the picture, so neither way may
    // change a byte there.
    const juce::Rectangle<int> areas[] { { 5, 6, 37, 21 }, { -10, -10, 200, 200 }, { 20, 9, 1, 13 }, { 61, 30, 20, 20 } };

    // The seed goes up by two per case, so every case blends fresh noise onto a fresh background.
    juce::uint32 seed = 1;
    for (const auto& blend : blends)
        for (const auto origin : origins)
            for (const auto& area : areas)
            {
                const auto picture = noise (blend.src, 45, 31, seed++, blend.opaque);
                // An RGB target holds no alpha, so its background is made opaque.
                const auto beneath = noise (blend.dest, 70, 50, seed++, blend.dest == juce::Image::RGB);
                auto byJuce = beneath.createCopy(), direct = beneath.createCopy();

                // Both ways get the same origin and the same clip: a rectangle with a hole
                // excluded from it, which leaves several rectangles. The direct way takes the area
                // as an argument, while the JUCE way narrows the clip to it.
                auto paint = [&] (juce::Image& target, bool straight)
                {
                    juce::Graphics g (target);
                    g.setOrigin (origin);
                    g.reduceClipRegion (juce::RectangleList<int> ({ 0, 0, 30, 40 }));
                    g.excludeClipRegion ({ 12, 14, 5, 6 });
                    if (straight)
                        return ContextPixels::blendImage (g, picture, { 4, 3 }, area, blend.opaque);

                    g.reduceClipRegion (area);
                    g.drawImageAt (picture, 4, 3);
                    return true;
                };

                paint (byJuce, false);
                // blendImage must accept every case here, since each is a plain software context
                // with a rectangle clip, no transform and full opacity.
                ASSERT_TRUE (paint (direct, true));
                EXPECT_TRUE (sameBytes (byJuce, direct)) << "dest " << blend.dest << " src " << blend.src << " opaque " << blend.opaque
                                                         << " origin " << origin.toString() << " area " << area.toString();
            }
}

// Each context here has one thing blendImage does not handle. It must return false and leave the
// pixels untouched, so the caller can draw through JUCE instead.
TEST (ContextPixels, LeavesToJuceWhatItDoesNotCover)
{
    const auto picture = noise (juce::Image::ARGB, 20, 20, 99);
    const auto beneath = noise (juce::Image::ARGB, 40, 40, 98);

    struct Case
    {
        const char* what;
        std::function<void (juce::Graphics&)> set;
    };

    const Case cases[] {
        { "a scale", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (2.0f)); } },
        { "a clip that is not whole rectangles", [] (juce::Graphics& g) { juce::Path p; p.addEllipse (2.0f, 2.0f, 30.0f, 30.0f); g.reduceClipRegion (p); } },
        { "less than full opacity", [] (juce::Graphics& g) { g.setOpacity (0.5f); } },
    };

    for (const auto& c : cases)
    {
        // A fresh copy per case makes a stray write show up against the untouched background.
        auto target = beneath.createCopy();
        {
            // The Graphics lives in its own block, so it is gone before the bytes are compared.
            juce::Graphics g (target);
            c.set (g);
            EXPECT_FALSE (ContextPixels::blendImage (g, picture, { 1, 1 }, { 0, 0, 40, 40 })) << c.what;
        }
        EXPECT_TRUE (sameBytes (target, beneath)) << c.what << " drew something";
    }

    // A recording context is not a software image context at all. The empty drawing list shows
    // that blendImage does not fall back to drawing through it.
    vtest::RecordingContext recording;
    juce::Graphics g (recording);
    EXPECT_FALSE (ContextPixels::blendImage (g, picture, { 1, 1 }, { 0, 0, 40, 40 })) << "another kind of context";
    EXPECT_TRUE (recording.drawings().empty());
}

// 5 gradients, 2 formats, with and without a path clip, 2 opacities, and rect or path give 80
// cases. Each compares ContextPixels' fill with JUCE's fill byte for byte.
TEST (ContextPixels, FillsGradientsWithJuceOwnBytes)
{
    struct Fill
    {
        const char* what;
        juce::ColourGradient gradient;
    };

    const juce::Colour green (0xFF30E060), violet (0xC09A4CFF);
    // A faint white stop is added at the midpoint. It is used only for "across", whose two ends
    // are transparent, so that middle stop is all that shows.
    auto withMiddle = [] (juce::ColourGradient gradient)
    {
        gradient.addColour (0.5, juce::Colours::white.withAlpha (0.09f));
        return gradient;
    };

    // Across and down (the rows' colours worked out once), and two that JUCE fills itself.
    const Fill fills[] {
        { "across", withMiddle (juce::ColourGradient (juce::Colours::white.withAlpha (0.0f), 3.3f, 20.0f, juce::Colours::white.withAlpha (0.0f), 41.7f, 20.0f, false)) },
        { "down", juce::ColourGradient (green.brighter (0.25f), 20.0f, 7.6f, green.darker (0.55f), 20.0f, 44.2f, false) },
        { "down, translucent", juce::ColourGradient (violet, 20.0f, 40.0f, green.withAlpha (0.3f), 20.0f, 2.5f, false) },
        { "slanted", juce::ColourGradient (green, 0.0f, 0.0f, violet, 50.0f, 30.0f, false) },
        { "radial", juce::ColourGradient (green, 25.0f, 25.0f, violet, 40.0f, 25.0f, true) },
    };

    // A closed shape whose top edge is a sine sampled every 4 px from x 2 to 46, and whose bottom
    // is at y 44.
    juce::Path wave;
    wave.startNewSubPath (2.0f, 44.0f);
    for (float x = 2.0f; x <= 46.0f; x += 4.0f)
        wave.lineTo (x, 20.0f + 3.5f * std::sin (x * 0.3f));
    wave.lineTo (46.0f, 44.0f);
    wave.closeSubPath();

    // When pathClip is set, this rounded rectangle becomes a clip that is not whole rectangles.
    juce::Path outline;
    outline.addRoundedRectangle (4.2f, 3.7f, 39.0f, 41.0f, 6.5f);

    for (const auto& fill : fills)
        for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
            for (const bool pathClip : { false, true })
                for (const float opacity : { 1.0f, 0.6f })
                    for (const bool asPath : { false, true })
                    {
                        // Every case redraws the same background from seed 7, so the cases differ
                        // only in the fill settings.
                        const auto beneath = noise (format, 60, 56, 7, format == juce::Image::RGB);
                        auto byJuce = beneath.createCopy(), direct = beneath.createCopy();

                        auto paint = [&] (juce::Image& target, bool straight)
                        {
                            juce::Graphics g (target);
                            g.setOrigin ({ 3, 2 });
                            g.excludeClipRegion ({ 10, 11, 6, 5 });
                            if (pathClip)
                                g.reduceClipRegion (outline);
                            g.setGradientFill (fill.gradient);
                            g.setOpacity (opacity);

                            // The fractional edges give partly covered pixels along every side of
                            // the rectangle.
                            const juce::Rectangle<float> area (3.3f, 1.6f, 38.4f, 47.1f);
                            if (asPath)
                                straight ? ContextPixels::fillPath (g, wave) : g.fillPath (wave);
                            else
                                straight ? ContextPixels::fillRect (g, area) : g.fillRect (area);
                        };

                        paint (byJuce, false);
                        paint (direct, true);
                        EXPECT_TRUE (sameBytes (byJuce, direct)) << fill.what << " format " << format << " path clip " << pathClip
                                                                 << " opacity " << opacity << (asPath ? " path" : " rect");
                    }
}
