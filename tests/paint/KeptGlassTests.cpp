// The glass with its shading and strips kept between frames must put the same pixels on
// the frame as GlassFX::drawGlass, frame after frame, while the liquid beneath it and the
// sheen over it move.
#include "EffectTestSupport.h"

#include "paint/GlassFX.h"
#include "paint/KeptGlass.h"

#include <cstdlib>
#include <limits>

namespace
{
// This is the window size passed to KeptGlass::draw, and the size frameImage scales by the
// transform.
constexpr int windowWidth = 300, windowHeight = 200;
const float quarterTurn = juce::MathConstants<float>::halfPi / 0.4f; // sin (0.4 t) = 1

// What lies beneath the glass on a given frame: a liquid stand-in that changes from frame
// to frame, with a hard edge and a gradient, so the glass is blended over something new
// each time.
void paintBeneath (juce::Graphics& g, int frame)
{
    // The hue turns by 0.1 each frame and the purple band moves 7.5 px down, so frame 3's band
    // spans y 112.5 to 172.5. Every frame therefore differs beneath the glass.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF204060).withRotatedHue (0.1f * (float) frame), 0.0f, 0.0f,
                                             juce::Colour (0xFFE8FF14), (float) windowWidth, (float) windowHeight, false));
    g.fillAll();
    g.setColour (juce::Colour (0xFF9A4CFF).withAlpha (0.8f));
    g.fillRect (juce::Rectangle<float> (0.0f, 90.0f + 7.5f * (float) frame, (float) windowWidth, 60.0f));
}

// The image size is the transformed window corner rounded up: 450 by 300 at scale 1.5, and 303 by
// 202 after the (3, 2) move. The image starts cleared to transparent.
juce::Image frameImage (juce::AffineTransform transform)
{
    const auto corner = juce::Point<float> ((float) windowWidth, (float) windowHeight).transformedBy (transform);
    return juce::Image (juce::Image::ARGB, (int) std::ceil (corner.x), (int) std::ceil (corner.y), true);
}

// Fresh and kept drawings share this path and the same background, so any pixel difference comes
// only from drawGlass.
template <typename DrawGlass>
juce::Image drawFrame (juce::AffineTransform transform, int frame, DrawGlass&& drawGlass)
{
    auto image = frameImage (transform);
    juce::Graphics g (image);
    g.addTransform (transform);
    paintBeneath (g, frame);
    drawGlass (g);
    return image;
}

// This returns the largest absolute difference in any channel over all pixels. It writes where
// only when a pixel beats the current worst, so identical images return 0 and leave where
// untouched. Both images come from frameImage with the same transform, so their sizes match.
int largestDifference (const juce::Image& a, const juce::Image& b, juce::Point<int>* where)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int d = std::max ({ std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                      std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
            if (d > worst)
            {
                worst = d;
                *where = { x, y };
            }
        }
    return worst;
}

struct GlassCase
{
    const char* name;
    juce::Rectangle<float> area;
    float strength;
};

// The cases cover fractional and whole-pixel areas, areas small enough for corners to meet, an
// area past the window's edges, and strengths above one, zero and NaN.
const GlassCase glassCases[] = {
    { "a tank at a scaled window's fractions", { 45.0f, 30.33f, 120.75f, 156.87f }, 0.85f },
    { "on whole pixels", { 60.0f, 20.0f, 170.0f, 150.0f }, 1.15f },
    { "short enough that the top edge crosses the long strip", { 20.5f, 40.25f, 90.0f, 60.0f }, 1.0f },
    { "a few pixels, its corners meeting", { 12.3f, 15.6f, 4.5f, 3.2f }, 1.0f },
    { "three pixels high, its top and bottom corners sharing rows", { 20.7f, 30.9f, 60.0f, 3.0f }, 1.0f },
    { "reaching past the window's right and bottom edges", { 210.5f, 120.5f, 120.0f, 100.0f }, 0.85f },
    { "strength above one, saturating", { 30.0f, 25.5f, 150.0f, 140.0f }, 3.0f },
    { "no strength", { 30.0f, 25.5f, 150.0f, 140.0f }, 0.0f },
    { "a NaN strength, read as none", { 30.0f, 25.5f, 150.0f, 140.0f }, std::numeric_limits<float>::quiet_NaN() },
};

// The sheen at its middle, at its right and left ends (where it reaches the rounded
// corners) and somewhere between.
const float frameTimes[] = { 0.0f, quarterTurn, 3.0f * quarterTurn, 10.0f };

TEST (KeptGlass, FrameAfterFrameItDrawsWhatDrawGlassDraws)
{
    struct Scale
    {
        const char* name;
        juce::AffineTransform transform;
    };
    const Scale scales[] = {
        { "unscaled", {} },
        { "moved by whole pixels", juce::AffineTransform::translation (3.0f, 2.0f) },
        { "twice the pixels", juce::AffineTransform::scale (2.0f) },
        { "one and a half pixels, painted afresh", juce::AffineTransform::scale (1.5f) },
    };

    for (const auto& scale : scales)
        for (const auto& c : glassCases)
        {
            SCOPED_TRACE (testing::Message() << scale.name << ", " << c.name);
            // One KeptGlass per case lasts all four frames, so later frames reuse what it kept
            // while time and background change.
            KeptGlass kept;
            for (int frame = 0; frame < (int) std::size (frameTimes); ++frame)
            {
                SCOPED_TRACE (testing::Message() << "frame " << frame);
                const float time = frameTimes[frame];
                const auto fresh = drawFrame (scale.transform, frame, [&] (juce::Graphics& g) { GlassFX::drawGlass (g, c.area, time, c.strength); });
                const auto copied = drawFrame (scale.transform, frame, [&] (juce::Graphics& g)
                {
                    kept.draw (g, { windowWidth, windowHeight }, c.area, time, c.strength);
                });

                juce::Point<int> where;
                // A tolerance of 1 allows one step of rounding per channel between the kept and
                // fresh results.
                EXPECT_LE (largestDifference (copied, fresh, &where), 1) << "at " << where.toString();
            }
        }
}

TEST (KeptGlass, AnotherAreaStrengthOrWindowMakesTheStillLayersAgain)
{
    // One glass, its inputs changing from frame to frame as a resize or a different use
    // would change them: each frame still matches a fresh paint.
    struct Step
    {
        juce::Rectangle<float> area;
        float strength;
        juce::Point<int> window;
    };
    // Going step by step, strength changes, then the area, then the window, then everything
    // returns to the first inputs. The time and background also change with each step.
    const Step steps[] = {
        { { 45.0f, 30.0f, 120.0f, 150.0f }, 0.85f, { windowWidth, windowHeight } },
        { { 45.0f, 30.0f, 120.0f, 150.0f }, 1.15f, { windowWidth, windowHeight } },
        { { 60.5f, 35.25f, 100.0f, 120.0f }, 1.15f, { windowWidth, windowHeight } },
        { { 60.5f, 35.25f, 100.0f, 120.0f }, 1.15f, { 200, 150 } },
        { { 45.0f, 30.0f, 120.0f, 150.0f }, 0.85f, { windowWidth, windowHeight } },
    };

    KeptGlass kept;
    for (size_t i = 0; i < std::size (steps); ++i)
    {
        SCOPED_TRACE (testing::Message() << "step " << i);
        const auto& step = steps[i];
        const float time = 0.7f * (float) i;
        auto fresh = drawFrame ({}, (int) i, [&] (juce::Graphics& g) { GlassFX::drawGlass (g, step.area, time, step.strength); });
        auto copied = drawFrame ({}, (int) i, [&] (juce::Graphics& g) { kept.draw (g, step.window, step.area, time, step.strength); });
        // A copy is held after every step, including the one with the smaller window.
        EXPECT_TRUE (kept.holdsCopy());

        // Only the part the window covers is meaningful.
        fresh = fresh.getClippedImage ({ step.window.x, step.window.y });
        copied = copied.getClippedImage ({ step.window.x, step.window.y });
        juce::Point<int> where;
        EXPECT_LE (largestDifference (copied, fresh, &where), 1) << "at " << where.toString();
    }
}

TEST (KeptGlass, SwitchedOffItDrawsGlassAfreshAndKeepsNothing)
{
    const juce::Rectangle<float> area { 40.5f, 30.0f, 200.0f, 120.0f };

    // With KeptGlass switched off, its recording must match a direct drawGlass call op for op, and
    // nothing may be held afterwards.
    vtest::RecordingContext direct, throughKept;
    {
        juce::Graphics g (direct);
        GlassFX::drawGlass (g, area, 3.0f, 0.85f);
    }
    KeptGlass kept;
    kept.setEnabled (false);
    {
        juce::Graphics g (throughKept);
        kept.draw (g, { windowWidth, windowHeight }, area, 3.0f, 0.85f);
    }

    fxtest::expectSameRecording (throughKept, direct);
    EXPECT_FALSE (kept.holdsCopy());
}

TEST (KeptGlass, AreasDrawGlassLeavesBlankStayBlank)
{
    // Too narrow, too flat or not a number: nothing drawn, nothing kept.
    const juce::Rectangle<float> areas[] = { { 10.0f, 10.0f, 1.0f, 50.0f },
                                             { 10.0f, 10.0f, 50.0f, 1.0f },
                                             { std::numeric_limits<float>::quiet_NaN(), 10.0f, 50.0f, 50.0f } };
    for (const auto& area : areas)
    {
        SCOPED_TRACE (area.toString());
        KeptGlass kept;
        // This frame holds only frame 0's background, so after must match it pixel for pixel.
        const auto before = drawFrame ({}, 0, [] (juce::Graphics&) {});
        const auto after = drawFrame ({}, 0, [&] (juce::Graphics& g) { kept.draw (g, { windowWidth, windowHeight }, area, 1.0f, 1.0f); });
        EXPECT_TRUE (fxtest::sameImages (after, before));
        EXPECT_FALSE (kept.holdsCopy());
    }
}
} // namespace
