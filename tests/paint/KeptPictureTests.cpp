// A kept picture must draw exactly what painting it afresh draws, make itself again when
// anything it depends on changes, and stay out of the way when it cannot match the pixels.
#include <gtest/gtest.h>

#include "paint/KeptPicture.h"

#include <cstdlib>

namespace
{
// A translucent picture with soft edges, a gradient and a partly covered pixel row, over a
// background that is not flat, so every kind of blend is exercised.
void paintSample (juce::Graphics& g, juce::Colour tint)
{
    g.setGradientFill (juce::ColourGradient (tint.withAlpha (0.7f), 20.0f, 15.0f, tint.withAlpha (0.0f), 20.0f, 55.0f, true));
    g.fillEllipse (3.5f, 4.25f, 40.0f, 33.0f);
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.fillRect (juce::Rectangle<float> (10.0f, 30.5f, 25.0f, 6.0f));
}

juce::Image background (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF204060), 0.0f, 0.0f, juce::Colour (0xFFC08040), (float) w, (float) h, false));
    g.fillAll();
    return image;
}

// Largest difference of any channel of any pixel.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            worst = std::max ({ worst, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
        }
    return worst;
}

struct Drawn
{
    juce::Image image;
    int painterCalls = 0;
};

constexpr int width = 64, height = 48;
const juce::Rectangle<int> sampleArea { 3, 4, 41, 34 };

Drawn drawKept (KeptPicture& kept, juce::Colour tint, const KeptPicture::Key& key,
                const juce::RectangleList<int>* parts = nullptr, juce::AffineTransform transform = {})
{
    Drawn out { background (width * 2, height * 2) };
    juce::Graphics g (out.image);
    g.addTransform (transform);
    kept.draw (g, { width, height }, sampleArea, key, [&] (juce::Graphics& p)
    {
        ++out.painterCalls;
        paintSample (p, tint);
    }, parts);
    return out;
}

juce::Image drawFresh (juce::Colour tint, const juce::RectangleList<int>* parts = nullptr, juce::AffineTransform transform = {})
{
    auto image = background (width * 2, height * 2);
    juce::Graphics g (image);
    g.addTransform (transform);
    if (parts != nullptr)
        g.reduceClipRegion (*parts);
    paintSample (g, tint);
    return image;
}

const juce::Colour yellow { 0xFFE8FF14 }, violet { 0xFF9A4CFF };
} // namespace

TEST (KeptPicture, CopyMatchesAFreshPaintAtWholeScales)
{
    struct Case
    {
        const char* name;
        juce::AffineTransform transform;
    };
    const Case cases[] = {
        { "unscaled", {} },
        { "moved by whole pixels", juce::AffineTransform::translation (7.0f, 3.0f) },
        { "twice the pixels", juce::AffineTransform::scale (2.0f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KeptPicture kept;
        const auto first = drawKept (kept, yellow, { 1.0f }, nullptr, c.transform);
        const auto second = drawKept (kept, yellow, { 1.0f }, nullptr, c.transform);
        const auto fresh = drawFresh (yellow, nullptr, c.transform);

        EXPECT_EQ (first.painterCalls, 1);
        EXPECT_EQ (second.painterCalls, 0) << "the second frame copies";
        EXPECT_TRUE (kept.holdsCopy());
        EXPECT_LE (largestDifference (first.image, fresh), 1);
        EXPECT_LE (largestDifference (second.image, fresh), 1);
    }
}

TEST (KeptPicture, AnyChangeOfKeyWindowOrScaleMakesTheCopyAgain)
{
    KeptPicture kept;
    (void) drawKept (kept, yellow, { 1.0f, 0.5f });

    // Same key: copied. Another key (here the picture's colour changes with it): painted
    // again, and the copy shows the new picture.
    EXPECT_EQ (drawKept (kept, yellow, { 1.0f, 0.5f }).painterCalls, 0);
    const auto changed = drawKept (kept, violet, { 1.0f, 0.75f });
    EXPECT_EQ (changed.painterCalls, 1);
    EXPECT_LE (largestDifference (changed.image, drawFresh (violet)), 1);
    EXPECT_LE (largestDifference (drawKept (kept, violet, { 1.0f, 0.75f }).image, drawFresh (violet)), 1);

    // Another pixel scale.
    EXPECT_EQ (drawKept (kept, violet, { 1.0f, 0.75f }, nullptr, juce::AffineTransform::scale (2.0f)).painterCalls, 1);

    // Another window size.
    auto image = background (width, height);
    juce::Graphics g (image);
    int calls = 0;
    kept.draw (g, { width - 1, height }, sampleArea, { 1.0f, 0.75f }, [&] (juce::Graphics& p) { ++calls; paintSample (p, violet); });
    EXPECT_EQ (calls, 1);
}

TEST (KeptPicture, ScaleThatSplitsPixelsPaintsAfreshEveryTime)
{
    // At 1.5 pixels per unit the area's edge at x = 3 falls on 4.5 pixels: a copy would be
    // resampled, so every frame paints the picture itself and nothing is kept.
    KeptPicture kept;
    const auto t = juce::AffineTransform::scale (1.5f);
    for (int frame = 0; frame < 2; ++frame)
    {
        const auto drawn = drawKept (kept, yellow, { 1.0f }, nullptr, t);
        EXPECT_EQ (drawn.painterCalls, 1);
        EXPECT_LE (largestDifference (drawn.image, drawFresh (yellow, nullptr, t)), 0);
    }
    EXPECT_FALSE (kept.holdsCopy());
}

TEST (KeptPicture, PartsDrawOnlyThoseRectangles)
{
    juce::RectangleList<int> parts;
    parts.add ({ 0, 0, 20, 48 });
    parts.add ({ 30, 20, 10, 10 });

    for (const bool keep : { true, false })
    {
        SCOPED_TRACE (keep ? "kept" : "fresh");
        KeptPicture kept;
        kept.setEnabled (keep);
        (void) drawKept (kept, yellow, { 1.0f }, &parts);
        const auto drawn = drawKept (kept, yellow, { 1.0f }, &parts);
        EXPECT_EQ (drawn.painterCalls, keep ? 0 : 1);
        EXPECT_LE (largestDifference (drawn.image, drawFresh (yellow, &parts)), 1);

        // Outside the parts the background is untouched.
        const auto plain = background (width * 2, height * 2);
        EXPECT_EQ (drawn.image.getPixelAt (25, 20), plain.getPixelAt (25, 20));
        EXPECT_NE (drawn.image.getPixelAt (15, 20), plain.getPixelAt (15, 20));
    }
}

TEST (KeptPicture, SwitchedOffItKeepsNothing)
{
    KeptPicture kept;
    (void) drawKept (kept, yellow, { 1.0f });
    ASSERT_TRUE (kept.holdsCopy());

    kept.setEnabled (false);
    EXPECT_FALSE (kept.holdsCopy());
    EXPECT_EQ (drawKept (kept, yellow, { 1.0f }).painterCalls, 1);
    EXPECT_EQ (drawKept (kept, yellow, { 1.0f }).painterCalls, 1);
    EXPECT_FALSE (kept.holdsCopy());
}

TEST (KeptPicture, OpaquePictureCopiesWithoutAlpha)
{
    // The panel kind: an opaque picture kept without alpha lands on the window unchanged.
    KeptPicture kept (KeptPicture::Kind::opaque);
    auto paintPanel = [] (juce::Graphics& p)
    {
        p.fillAll (juce::Colour (0xFF060606));
        paintSample (p, violet);
    };

    for (int frame = 0; frame < 2; ++frame)
    {
        auto image = background (width, height);
        juce::Graphics g (image);
        kept.draw (g, { width, height }, { 1.0f }, paintPanel);

        auto fresh = background (width, height);
        juce::Graphics f (fresh);
        paintPanel (f);
        EXPECT_LE (largestDifference (image, fresh), 1) << "frame " << frame;
    }
}

TEST (KeptPicture, AreaIsLimitedToTheWindow)
{
    // A picture reaching past the window keeps only its part inside; one wholly outside
    // paints into the context as it is (drawing nothing visible) and keeps nothing.
    KeptPicture inside, outside;
    auto image = background (width, height);
    juce::Graphics g (image);
    int calls = 0;
    auto painter = [&] (juce::Graphics& p) { ++calls; paintSample (p, yellow); };

    inside.draw (g, { 30, 30 }, sampleArea, { 1.0f }, painter);
    EXPECT_TRUE (inside.holdsCopy());

    outside.draw (g, { width, height }, { width + 5, 0, 10, 10 }, { 1.0f }, painter);
    EXPECT_FALSE (outside.holdsCopy());
    EXPECT_EQ (calls, 2);
}

namespace
{
TEST (KeptPicture, PartsThatSplitPixelsArePaintedAfresh)
{
    // At 1.5 pixels per unit an area from 2 to 42 meets whole pixels, but a part edge at
    // x = 21 falls on 31.5 pixels: a copy of that part would be resampled across the
    // split pixel, so such frames paint the picture itself, clipped to the parts.
    const juce::Rectangle<int> evenArea { 2, 4, 40, 34 };
    juce::RectangleList<int> parts;
    parts.add ({ 2, 4, 19, 34 });
    parts.add ({ 25, 10, 8, 6 });
    const auto t = juce::AffineTransform::scale (1.5f);

    KeptPicture kept;
    for (int frame = 0; frame < 2; ++frame)
    {
        auto image = background (width * 2, height * 2);
        {
            juce::Graphics g (image);
            g.addTransform (t);
            EXPECT_FALSE (kept.wouldCopy (g, { width, height }, evenArea, &parts));
            kept.draw (g, { width, height }, evenArea, { 1.0f }, [] (juce::Graphics& p) { paintSample (p, yellow); }, &parts);
        }
        EXPECT_LE (largestDifference (image, drawFresh (yellow, &parts, t)), 0) << "frame " << frame;
    }

    // The same parts at whole pixels are copied.
    auto image = background (width * 2, height * 2);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    EXPECT_TRUE (kept.wouldCopy (g, { width, height }, evenArea, &parts));
}
} // namespace
