// The lab skin's liquids: tank, boiling chamber, leak and drips. The recordings are checked
// against the painters' formulas worked out here from a generator of our own; a few real
// renders check what reaches the pixels.
#include "EffectTestSupport.h"

#include "paint/FluidFX.h"
#include "skin/Palette.h"

#include <cmath>
#include <limits>

namespace
{
using fxtest::circleBounds;
using fxtest::expectColour;
using fxtest::expectRectNear;
using vtest::Op;
using vtest::RecordedOp;
using vtest::RecordingContext;

// Bad inputs fed to the painters, which must either draw a valid picture or draw nothing.
const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

float fracOf (float v)
{
    // fmod keeps the sign, so a negative time gives a fraction in (-1, 0]: fracOf (-0.25) is
    // -0.25, not 0.75.
    return std::fmod (v, 1.0f);
}

// A circle the painter filled, with the alpha of its colour.
struct Circle
{
    juce::Rectangle<float> bounds;
    float alpha;
};

// The number of circles must equal the number of ops. Each op must be a solid fillPath whose
// bounds are the circle's square and whose colour is the given colour carrying the circle's alpha.
void expectCircles (const std::vector<RecordedOp>& ops, const std::vector<Circle>& expected, juce::Colour colour)
{
    ASSERT_EQ (ops.size(), expected.size());
    for (size_t i = 0; i < ops.size(); ++i)
    {
        SCOPED_TRACE (testing::Message() << "particle " << i);
        EXPECT_EQ (ops[i].kind, Op::fillPath);
        expectRectNear (ops[i].bounds, expected[i].bounds);
        EXPECT_FALSE (ops[i].fill.isGradient);
        expectColour (ops[i].fill.colour, colour.withAlpha (expected[i].alpha));
    }
}

// Only subpath starts and line ends are collected; curves and closeSubPath add nothing, so a
// closed polygon gives each corner once.
std::vector<juce::Point<float>> vertices (const juce::Path& path)
{
    std::vector<juce::Point<float>> out;
    juce::Path::Iterator it (path);
    while (it.next())
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            out.push_back ({ it.x1, it.y1 });
    return out;
}

// Each record helper runs one painter call on a fresh RecordingContext and returns the ops it
// logged.
RecordingContext recordTank (juce::Rectangle<float> area, juce::Colour c, float level, float time, int seed)
{
    RecordingContext recorder;
    juce::Graphics g (recorder);
    FluidFX::drawTank (g, area, c, level, time, seed);
    return recorder;
}

RecordingContext recordBoil (juce::Rectangle<float> area, juce::Colour c, float intensity, float time)
{
    RecordingContext recorder;
    juce::Graphics g (recorder);
    FluidFX::drawBoil (g, area, c, intensity, time);
    return recorder;
}

RecordingContext recordLeak (juce::Point<float> origin, float width, float length, juce::Colour c, float amount, float time)
{
    RecordingContext recorder;
    juce::Graphics g (recorder);
    FluidFX::drawLeak (g, origin, width, length, c, amount, time);
    return recorder;
}

RecordingContext recordDrip (juce::Point<float> origin, float width, juce::Colour c, float intensity, float time, int seed)
{
    RecordingContext recorder;
    juce::Graphics g (recorder);
    FluidFX::drawDrip (g, origin, width, c, intensity, time, seed);
    return recorder;
}

std::vector<RecordedOp> fillPaths (const RecordingContext& r)
{
    return r.ofKind (Op::fillPath);
}

//==============================================================================
// The tank's bubbles from a generator seeded with the already scrambled 64-bit value.
std::vector<Circle> tankBubbles (juce::Rectangle<float> area, float level, float time, juce::int64 generatorSeed)
{
    // The surface lies level times the height above the bottom: for tankArea, 80 - 60 * 0.5 = 50.
    // Per bubble the four draws come in the order fx, speed, phase, size, and the painter must
    // draw them in that order for the numbers to match.
    const float bottom = area.getBottom();
    const float surface = bottom - area.getHeight() * level;
    juce::Random random (generatorSeed);
    std::vector<Circle> out;
    for (int i = 0; i < 9; ++i)
    {
        const float fx = random.nextFloat();
        const float speed = 0.35f + 0.85f * random.nextFloat();
        const float phase = random.nextFloat();
        const float size = random.nextFloat();
        // The bubble's progress: time 0.7, speed 1.0 and phase 0.5 give fracOf (1.2) = 0.2. It
        // climbs from the bottom at p 0 to the surface at p 1, while its alpha 0.4 * (1 - p) fades
        // out.
        const float p = fracOf (time * speed + phase);
        out.push_back ({ circleBounds (area.getX() + fx * area.getWidth(), bottom - p * (bottom - surface), 1.3f + 2.4f * size),
                         0.4f * (1.0f - p) });
    }
    return out;
}

// The half-pixel x and the 102 px width make the last 4 px wave sample fall at x + 100, short of
// the right edge.
const juce::Rectangle<float> tankArea { 10.5f, 20.0f, 102.0f, 60.0f };

TEST (FluidTank, ClipsThenFillsBodyStrokesSurfaceAndRaisesNineBubbles)
{
    const auto c = Palette::green;
    const float level = 0.5f, time = 0.7f;
    const auto recorder = recordTank (tankArea, c, level, time, 3);

    // The 11 fills are the body, the surface line and the nine bubbles.
    std::vector<Op> expectedKinds { Op::saveState, Op::clipPath };
    expectedKinds.insert (expectedKinds.end(), 11, Op::fillPath);
    expectedKinds.push_back (Op::restoreState);
    ASSERT_EQ (fxtest::kinds (recorder.ops), expectedKinds);

    const float x = tankArea.getX(), w = tankArea.getWidth(), bottom = tankArea.getBottom();
    const float surface = bottom - tankArea.getHeight() * level;
    // The wave has an amplitude of 0.035w, which is 3.57 px for this tank, runs 1.5 periods across
    // the width (6.2831855 is 2 pi), and its phase moves by 2 per unit of time.
    const auto wave = [&] (float px) { return surface + 0.035f * w * std::sin (((px - x) / w) * 6.2831855f * 1.5f + 2.0f * time); };

    // Clip: the rounded area, corner 0.16w (16.32 px), held until the restore.
    const auto& clip = recorder.ops[1];
    expectRectNear (clip.bounds, tankArea);
    // 17 px in from the left is past the 16.32 px corner, so a point just below the top is inside
    // the clip, while 2, 2 lies in the cut-away corner.
    EXPECT_TRUE (clip.path.contains (x + 17.0f, tankArea.getY() + 0.5f));
    EXPECT_FALSE (clip.path.contains (x + 2.0f, tankArea.getY() + 2.0f));
    // Depth 1 means every fill happens inside the one saved state.
    for (size_t i = 2; i < 13; ++i)
        EXPECT_EQ (recorder.ops[i].depth, 1);

    // Body: from the bottom-left corner along the wave sampled every 4 px (x + 100 is
    // the last sample of a 102 px tank) to the bottom-right corner.
    const auto& body = recorder.ops[2];
    fxtest::expectLinearGradient (body.fill, { x + 0.5f * w, surface }, { x + 0.5f * w, bottom },
                                  { { 0.0, c.brighter (0.25f) }, { 1.0, c.darker (0.55f) } });
    const auto points = vertices (body.path);
    // 28 points are the bottom-left corner, 26 samples at x + 0, 4, …, 100, and the bottom-right
    // corner.
    ASSERT_EQ (points.size(), 28u);
    fxtest::expectPointNear (points.front(), { x, bottom });
    for (size_t i = 1; i <= 26; ++i)
    {
        const float px = x + 4.0f * (float) (i - 1);
        fxtest::expectPointNear (points[i], { px, wave (px) });
    }
    fxtest::expectPointNear (points.back(), { x + w, bottom });

    // Surface line: a 1.6 px stroke along the same samples.
    const auto& line = recorder.ops[3];
    expectColour (line.fill.colour, c.brighter (0.7f).withAlpha (0.55f));
    // highest starts at the bottom and lowest at 0, so the first sample replaces both. The
    // stroke's bounds then reach half its 1.6 px width, 0.8 px, beyond the wave's extremes, with
    // 0.3 px allowed.
    float highest = bottom, lowest = 0.0f;
    for (size_t i = 1; i <= 26; ++i)
    {
        highest = std::min (highest, points[i].y);
        lowest = std::max (lowest, points[i].y);
    }
    EXPECT_NEAR (line.bounds.getY(), highest - 0.8f, 0.3f);
    EXPECT_NEAR (line.bounds.getBottom(), lowest + 0.8f, 0.3f);
    EXPECT_NEAR (line.bounds.getX(), x, 0.8f);
    EXPECT_NEAR (line.bounds.getRight(), x + 100.0f, 0.8f);

    // Seed 3 scrambles to 3 * 0x9E3779B1 mod 2^32.
    const std::vector<RecordedOp> bubbles (recorder.ops.begin() + 4, recorder.ops.begin() + 13);
    // 3 * 2654435761 = 7963307283, and less 4294967296 that is 3668339987.
    expectCircles (bubbles, tankBubbles (tankArea, level, time, 3668339987LL), c.brighter (0.85f));
}

TEST (FluidTank, SeedsAreScrambledByAWrappingUnsignedProduct)
{
    // A signed product or a sign-extended widening would give other generators for every
    // seed but 0 and 1.
    const struct
    {
        int seed;
        juce::int64 generatorSeed;
    } cases[] = {
        { 0, 0 },
        { 1, 2654435761LL },           // 0x9E3779B1 itself, already above 2^31
        { 11, 3428989595LL },          // wraps past 2^32, lands above 2^31
        { -1, 1640531535LL },          // 2^32 - 0x9E3779B1
        { 1000003, 3611523923LL },
    };
    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << "seed " << tc.seed);
        const auto recorder = recordTank (tankArea, Palette::cyan, 0.6f, 2.5f, tc.seed);
        const auto paths = fillPaths (recorder);
        ASSERT_EQ (paths.size(), 11u);
        // The first two paths are the body and the surface line; the nine after them are the
        // bubbles.
        expectCircles ({ paths.begin() + 2, paths.end() }, tankBubbles (tankArea, 0.6f, 2.5f, tc.generatorSeed), Palette::cyan.brighter (0.85f));
    }
}

TEST (FluidTank, SameArgumentsGiveTheSamePictureAndOtherSeedsOtherBubbles)
{
    const auto paint = [] (int seed)
    {
        return fxtest::render (140, 100, {}, [seed] (juce::Graphics& g) { FluidFX::drawTank (g, { 20.0f, 20.0f, 100.0f, 60.0f }, Palette::violet, 0.7f, 1.25f, seed); });
    };
    EXPECT_TRUE (fxtest::sameImages (paint (5), paint (5)));
    EXPECT_FALSE (fxtest::sameImages (paint (5), paint (6)));

    const auto a = fillPaths (recordTank (tankArea, Palette::violet, 0.7f, 1.25f, 5));
    const auto b = fillPaths (recordTank (tankArea, Palette::violet, 0.7f, 1.25f, 6));
    ASSERT_EQ (a.size(), b.size());
    int moved = 0;
    // Starting at 2 skips the body and the surface line; moved equal to 9 means every bubble
    // changed place with the seed.
    for (size_t i = 2; i < a.size(); ++i)
        moved += a[i].bounds != b[i].bounds ? 1 : 0;
    EXPECT_EQ (moved, 9);
}

TEST (FluidTank, LevelIsHeldBetweenFourPercentAndFull)
{
    const struct
    {
        // filled is the level once held in [0.04, 1]. For example, 0.03 becomes 0.04, which puts
        // the surface at 80 - 60 * 0.04 = 77.6. NaN goes to the bottom of the range, and the
        // infinities go to the nearer end.
        float level, filled;
    } cases[] = {
        { 0.0f, 0.04f }, { -3.0f, 0.04f }, { 0.03f, 0.04f }, { 0.04f, 0.04f }, { 0.5f, 0.5f },
        { 0.94f, 0.94f }, { 1.0f, 1.0f }, { 2.0f, 1.0f }, { nan, 0.04f }, { inf, 1.0f }, { -inf, 0.04f },
    };
    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << "level " << tc.level);
        const auto recorder = recordTank (tankArea, Palette::yellow, tc.level, 0.0f, 1);
        const auto paths = fillPaths (recorder);
        ASSERT_EQ (paths.size(), 11u);
        const float surface = tankArea.getBottom() - tankArea.getHeight() * tc.filled;
        // The body gradient's first point sits at the surface, so its y shows the level that was
        // used.
        EXPECT_NEAR (paths[0].fill.point1.y, surface, 1.0e-4f);
        // At time 0 the wave starts at the surface height on the left edge.
        EXPECT_NEAR (vertices (paths[0].path).at (1).y, surface, 1.0e-4f);
        // Seed 1 scrambles to 2654435761, and at time 0 each bubble's progress is just its phase.
        expectCircles ({ paths.begin() + 2, paths.end() }, tankBubbles (tankArea, tc.filled, 0.0f, 2654435761LL), Palette::yellow.brighter (0.85f));
    }
}

TEST (FluidTank, NeedsAFiniteAreaWithWidthAndHeight)
{
    const juce::Rectangle<float> areas[] = {
        { 10.0f, 10.0f, 0.0f, 50.0f },  { 10.0f, 10.0f, 50.0f, 0.0f }, { 10.0f, 10.0f, -20.0f, 50.0f },
        { nan, 10.0f, 50.0f, 50.0f },   { 10.0f, 10.0f, nan, 50.0f },  { 10.0f, 10.0f, 50.0f, nan },
        { 10.0f, 10.0f, inf, 50.0f },   { 10.0f, -inf, 50.0f, 50.0f },
    };
    for (const auto& area : areas)
    {
        SCOPED_TRACE (area.toString());
        // A zero, negative or non-finite size or place gives no ops at all, not even the save and
        // clip.
        EXPECT_TRUE (recordTank (area, Palette::green, 0.5f, 1.0f, 0).ops.empty());
    }
    // The smallest tank still draws.
    EXPECT_FALSE (recordTank ({ 10.0f, 10.0f, 0.01f, 0.01f }, Palette::green, 0.5f, 1.0f, 0).ops.empty());
}

TEST (FluidTank, TimesThatAreNotFiniteCountAsZeroAndHugeTimesStayFinite)
{
    const auto atZero = recordTank (tankArea, Palette::orange, 0.6f, 0.0f, 4);
    for (const float time : { nan, inf, -inf })
    {
        SCOPED_TRACE (time);
        // NaN and both infinities must record exactly what time 0 does.
        fxtest::expectSameRecording (recordTank (tankArea, Palette::orange, 0.6f, time, 4), atZero);
    }
    for (const float time : { 3.0e38f, -3.0e38f, 1.0e20f })
    {
        SCOPED_TRACE (time);
        const auto recorder = recordTank (tankArea, Palette::orange, 0.6f, time, 4);
        // The 14 ops are the save, the clip, the 11 fills and the restore; even at 3e38 none of
        // their numbers may overflow.
        EXPECT_EQ (recorder.ops.size(), 14u);
        fxtest::expectAllFinite (recorder);
    }
}

TEST (FluidTankRender, LiquidBelowTheWaveAirAboveAndNothingOutsideTheRoundedTank)
{
    const juce::Rectangle<float> area { 20.0f, 20.0f, 100.0f, 60.0f };
    // The area spans x 20 to 120 and y 20 to 80; at level 0.5 the surface is at 50 and the wave's
    // amplitude is 3.5 px.
    const auto half = fxtest::render (140, 100, {}, [&] (juce::Graphics& g) { FluidFX::drawTank (g, area, Palette::green, 0.5f, 0.0f, 0); });

    // The surface rides at y 50 within 3.5 px; the liquid is opaque.
    EXPECT_EQ (half.getPixelAt (70, 77).getAlpha(), 255);
    EXPECT_EQ (half.getPixelAt (70, 40).getAlpha(), 0);
    EXPECT_EQ (half.getPixelAt (20, 79).getAlpha(), 0); // cut by the rounded corner
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 140; ++x)
            if (! area.contains ((float) x + 0.5f, (float) y + 0.5f))
            {
                // ASSERT stops at the first pixel outside the area that has any alpha, rather than
                // reporting thousands.
                ASSERT_EQ (half.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
            }

    // A full tank: crests above the top are cut off, troughs leave air below the top edge.
    const auto full = fxtest::render (140, 100, {}, [&] (juce::Graphics& g) { FluidFX::drawTank (g, area, Palette::green, 2.0f, 0.0f, 0); });
    for (int x = 0; x < 140; ++x)
        ASSERT_EQ (full.getPixelAt (x, 19).getAlpha(), 0) << x;
    EXPECT_EQ (full.getPixelAt (70, 20).getAlpha(), 255); // sin (1.5 pi) = -1: a crest at 16.5
    EXPECT_LT (full.getPixelAt (38, 21).getAlpha(), 255); // sin (0.54 pi) ~ 1: a trough at 23.5
}

//==============================================================================
std::vector<Circle> boilBubbles (juce::Rectangle<float> area, float k, float time)
{
    const float x = area.getX(), w = area.getWidth(), bottom = area.getBottom();
    // The column rises to 0.3 + 0.55k of the height: at k 1, 240.5 - 170 = 70.5.
    const float top = bottom - area.getHeight() * (0.3f + 0.55f * k);
    // drawBoil takes no seed, so its generator always starts from this one fixed value.
    juce::Random random (2953934711LL);
    std::vector<Circle> out;
    // 10 + 26k is truncated toward zero, so k 0.5 gives 23 and k 1 gives 36. Bubble i always uses
    // the i-th draws of the same sequence.
    const int count = (int) (10.0f + 26.0f * k);
    for (int i = 0; i < count; ++i)
    {
        const float fx = random.nextFloat();
        const float speed = 0.5f + 1.1f * random.nextFloat();
        const float phase = random.nextFloat();
        const float p = fracOf (time * speed + phase);
        const float size = random.nextFloat();
        const float cx = x + fx * w + 0.03f * w * std::sin (3.0f * time + (float) i);
        // Radius (0.5 + 0.5k)(2 + 7 size) grows with the intensity, and alpha k * 0.5 * (1 - p) is
        // zero at k 0, so weak boils still draw all ten bubbles, just invisibly.
        out.push_back ({ circleBounds (cx, bottom - p * (bottom - top), (0.5f + 0.5f * k) * (2.0f + 7.0f * size)), k * 0.5f * (1.0f - p) });
    }
    return out;
}

const juce::Rectangle<float> boilArea { 30.0f, 40.5f, 80.0f, 200.0f };

TEST (FluidBoil, BubbleCountFollowsTheIntensity)
{
    const struct
    {
        float intensity;
        size_t bubbles;
    } cases[] = {
        { 0.0f, 10 }, { 0.5f, 23 }, { 1.0f, 36 }, { 0.999f, 35 }, { -1.0f, 10 }, { 2.0f, 36 }, { nan, 10 }, { inf, 36 },
    };
    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << "intensity " << tc.intensity);
        const auto recorder = recordBoil (boilArea, Palette::green, tc.intensity, 0.4f);
        // A boil draws the save, the clip, the column as a fillRect, the bubbles, and the restore.
        std::vector<Op> expected { Op::saveState, Op::clipPath, Op::fillRect };
        expected.insert (expected.end(), tc.bubbles, Op::fillPath);
        expected.push_back (Op::restoreState);
        EXPECT_EQ (fxtest::kinds (recorder.ops), expected);
    }
}

TEST (FluidBoil, ColumnAndBubblesFollowTheIntensityAndKeepTheirPlaceInTheSequence)
{
    // Bubble i is worked out the same way at every intensity, so the weaker boils show
    // the first bubbles of the stronger ones; at intensity 0 all of them are invisible.
    const auto c = Palette::green;
    const float time = 1.3f;
    for (const float k : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (testing::Message() << "intensity " << k);
        const auto recorder = recordBoil (boilArea, c, k, time);
        ASSERT_GE (recorder.ops.size(), 4u);

        const auto& clip = recorder.ops[1];
        expectRectNear (clip.bounds, boilArea);
        EXPECT_TRUE (clip.path.contains (boilArea.getX() + 6.0f, boilArea.getY() + 0.5f));  // corner 5.6
        EXPECT_FALSE (clip.path.contains (boilArea.getX() + 1.0f, boilArea.getY() + 1.0f));

        const float bottom = boilArea.getBottom();
        const float top = bottom - boilArea.getHeight() * (0.3f + 0.55f * k);
        const auto& column = recorder.ops[2];
        expectRectNear (column.bounds, { boilArea.getX(), top, boilArea.getWidth(), bottom - top });
        const float mid = boilArea.getCentreX();
        fxtest::expectLinearGradient (column.fill, { mid, top }, { mid, bottom },
                                      { { 0.0, c.brighter (0.3f).withAlpha (0.25f + 0.45f * k) }, { 1.0, c.darker (0.7f).withAlpha (0.85f) } });

        // The column is a fillRect, so every fillPath here is a bubble.
        expectCircles (fillPaths (recorder), boilBubbles (boilArea, k, time), c.brighter (0.6f));
    }
}

TEST (FluidBoil, BadArgumentsDrawAValidPictureOrNothing)
{
    // A NaN intensity or time draws what 0 does, a huge time stays finite, and a non-finite area
    // draws nothing.
    fxtest::expectSameRecording (recordBoil (boilArea, Palette::green, nan, 0.8f), recordBoil (boilArea, Palette::green, 0.0f, 0.8f));
    fxtest::expectSameRecording (recordBoil (boilArea, Palette::green, 0.7f, nan), recordBoil (boilArea, Palette::green, 0.7f, 0.0f));
    fxtest::expectAllFinite (recordBoil (boilArea, Palette::green, 1.0f, 3.0e38f));
    EXPECT_TRUE (recordBoil ({ nan, 0.0f, 10.0f, 10.0f }, Palette::green, 1.0f, 0.0f).ops.empty());
    EXPECT_TRUE (recordBoil ({ 0.0f, 0.0f, 10.0f, inf }, Palette::green, 1.0f, 0.0f).ops.empty());
}

//==============================================================================
struct Drop
{
    Circle head;
    juce::Rectangle<float> trail;
};

std::vector<Drop> leakDrops (juce::Point<float> origin, float width, float length, float k, float time)
{
    juce::Random random (3494978373LL);
    std::vector<Drop> out;
    // 3 + 9k truncates: 0.5 gives 7 and 0.99 gives 11.91, so 11.
    const int count = (int) (3.0f + 9.0f * k);
    for (int i = 0; i < count; ++i)
    {
        // Drops start within half the width on either side of the origin and fall p times the
        // length below it.
        const float dx = (random.nextFloat() - 0.5f) * width;
        const float speed = 0.55f + 0.9f * random.nextFloat();
        const float phase = random.nextFloat();
        const float q = 1.8f + 2.2f * random.nextFloat();
        const float p = fracOf (time * speed + phase);
        const float x = origin.x + dx, y = origin.y + p * length;
        // Each head is a circle of radius 1.8 to 4 with alpha 0.75k(1 - p). Its trail is a
        // rectangle 0.7q wide and 4q tall, centred on x and ending at the head's centre.
        out.push_back ({ { circleBounds (x, y, q), k * 0.75f * (1.0f - p) }, { x - 0.35f * q, y - 4.0f * q, 0.7f * q, 4.0f * q } });
    }
    return out;
}

TEST (FluidLeak, DropCountFollowsTheAmount)
{
    const struct
    {
        float amount;
        size_t drops;
    } cases[] = {
        { 0.0f, 3 }, { 0.5f, 7 }, { 1.0f, 12 }, { 0.99f, 11 }, { -2.0f, 3 }, { 3.0f, 12 }, { nan, 3 },
    };
    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << "amount " << tc.amount);
        const auto recorder = recordLeak ({ 50.0f, 10.0f }, 30.0f, 100.0f, Palette::orange, tc.amount, 0.6f);
        std::vector<Op> expected;
        for (size_t i = 0; i < tc.drops; ++i)
            expected.insert (expected.end(), { Op::fillPath, Op::fillRect });
        // Each drop is its head as a fillPath followed by its trail as a fillRect.
        EXPECT_EQ (fxtest::kinds (recorder.ops), expected); // no save, no clip
    }
}

TEST (FluidLeak, DropsFallWithTrailsAndFade)
{
    const auto c = Palette::orange;
    const juce::Point<float> origin { 100.0f, 50.0f };
    const float width = 40.0f, length = 120.0f, time = 2.25f;
    for (const float k : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (testing::Message() << "amount " << k);
        const auto recorder = recordLeak (origin, width, length, c, k, time);
        const auto drops = leakDrops (origin, width, length, k, time);
        ASSERT_EQ (recorder.ops.size(), 2 * drops.size());
        for (size_t i = 0; i < drops.size(); ++i)
        {
            SCOPED_TRACE (testing::Message() << "drop " << i);
            const auto& head = recorder.ops[2 * i];
            const auto& trail = recorder.ops[2 * i + 1];
            expectRectNear (head.bounds, drops[i].head.bounds);
            expectColour (head.fill.colour, c.withAlpha (drops[i].head.alpha));
            expectRectNear (trail.bounds, drops[i].trail);
            // The trail carries 0.4 of its head's alpha.
            expectColour (trail.fill.colour, c.withAlpha (0.4f * drops[i].head.alpha));
            // At amount 0 the three drops are still drawn, only fully transparent.
            if (k == 0.0f)
            {
                EXPECT_EQ (head.fill.colour.getAlpha(), 0);
            }
        }
    }
}

TEST (FluidLeak, BadArgumentsDrawAValidPictureOrNothing)
{
    const juce::Point<float> origin { 20.0f, 5.0f };
    fxtest::expectSameRecording (recordLeak (origin, 30.0f, 80.0f, Palette::cyan, 0.7f, nan), recordLeak (origin, 30.0f, 80.0f, Palette::cyan, 0.7f, 0.0f));
    fxtest::expectAllFinite (recordLeak (origin, 30.0f, 80.0f, Palette::cyan, 1.0f, -3.0e38f));
    // A non-finite origin, width or length draws nothing.
    EXPECT_TRUE (recordLeak ({ nan, 5.0f }, 30.0f, 80.0f, Palette::cyan, 1.0f, 0.0f).ops.empty());
    EXPECT_TRUE (recordLeak (origin, nan, 80.0f, Palette::cyan, 1.0f, 0.0f).ops.empty());
    EXPECT_TRUE (recordLeak (origin, 30.0f, inf, Palette::cyan, 1.0f, 0.0f).ops.empty());
}

//==============================================================================
struct DripDrop
{
    float x, y, size, stretch, alpha;
};

std::vector<DripDrop> dripDrops (juce::Point<float> origin, float width, float k, float time, juce::int64 generatorSeed)
{
    juce::Random random (generatorSeed);
    // Drops fall 6 widths along p squared, so they speed up. The radius is 0.1w(0.75 + 0.25k): for
    // width 20 and k 0.6 that is 1.8, with a fall of 120 px.
    const float fall = 6.0f * width;
    const float radius = 0.1f * width * (0.75f + 0.25f * k);
    std::vector<DripDrop> out;
    for (const float offset : { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f })
    {
        const float speed = 0.45f + 0.4f * random.nextFloat();
        const float phase = random.nextFloat();
        const float dx = (random.nextFloat() - 0.5f) * width * 0.1f;
        // The offsets of a third keep the three drops a third of a cycle apart. The draw for
        // sizeFactor comes after p, in the painter's order.
        const float p = fracOf (time * speed + phase + offset);
        const float sizeFactor = random.nextFloat();
        // Size shrinks by up to a quarter as the drop falls, stretch grows from 0.5 to 1.3, and
        // alpha 0.85(1 - p) is held to [0, 0.85].
        out.push_back ({ origin.x + dx, origin.y + fall * p * p, radius * (0.7f + 0.25f * sizeFactor) * (1.0f - 0.25f * p),
                         0.5f + 0.8f * p, 0.85f * std::min (1.0f, std::max (0.0f, 1.0f - p)) });
    }
    return out;
}

TEST (FluidDrip, DrawsThreeDropsOnlyFromOnePixelWideAndTwoPercentIntensity)
{
    const struct
    {
        float width, intensity;
        size_t drops;
    } cases[] = {
        { 0.9f, 1.0f, 0 }, { 1.0f, 1.0f, 3 }, { 10.0f, 0.01f, 0 }, { 10.0f, 0.02f, 3 }, { 10.0f, 5.0f, 3 },
        { -4.0f, 1.0f, 0 }, { nan, 1.0f, 0 }, { inf, 1.0f, 0 }, { 10.0f, nan, 0 }, { 10.0f, -1.0f, 0 },
    };
    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << "width " << tc.width << " intensity " << tc.intensity);
        const auto recorder = recordDrip ({ 40.0f, 10.0f }, tc.width, Palette::violet, tc.intensity, 0.5f, 2);
        // Each drop is two fillPaths, its body and then its highlight.
        EXPECT_EQ (fxtest::kinds (recorder.ops), std::vector<Op> (2 * tc.drops, Op::fillPath)); // body and highlight each
    }
    EXPECT_TRUE (recordDrip ({ nan, 10.0f }, 10.0f, Palette::violet, 1.0f, 0.5f, 2).ops.empty());
}

TEST (FluidDrip, TeardropsFallAcceleratingStretchAndFade)
{
    const auto c = Palette::violet;
    const juce::Point<float> origin { 200.0f, 30.0f };
    const float width = 20.0f, k = 0.6f;
    const struct
    {
        int seed;
        juce::int64 generatorSeed;
        float time;
    } cases[] = {
        { 0, 0, 0.0f }, { 0, 0, 0.8f }, { 11, 3428989595LL, 0.0f }, { 11, 3428989595LL, 3.7f }, { 7, 1401181143LL, 12.0f },
    };
    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << "seed " << tc.seed << " time " << tc.time);
        const auto recorder = recordDrip (origin, width, c, k, tc.time, tc.seed);
        const auto drops = dripDrops (origin, width, k, tc.time, tc.generatorSeed);
        ASSERT_EQ (recorder.ops.size(), 6u);
        for (size_t j = 0; j < 3; ++j)
        {
            SCOPED_TRACE (testing::Message() << "drop " << j);
            const auto& d = drops[j];
            // The tip lies (stretch + 1.2) sizes above the drop's centre.
            const float top = d.y - d.size * (d.stretch + 1.2f);
            const auto& body = recorder.ops[2 * j];
            const auto& shine = recorder.ops[2 * j + 1];

            // The outline's control points reach one size to each side.
            expectRectNear (body.bounds, { d.x - d.size, top, 2.0f * d.size, d.y + d.size - top });
            // The outline starts at the tip.
            fxtest::expectPointNear (body.path.getPointAlongPath (0.0f), { d.x, top });
            EXPECT_TRUE (body.path.contains (d.x, d.y + 0.5f * d.size));
            fxtest::expectLinearGradient (body.fill, { d.x, top }, { d.x, d.y + d.size },
                                          { { 0.0, c.brighter (0.2f).withAlpha (d.alpha) }, { 1.0, c.darker (0.45f).withAlpha (d.alpha) } });

            // The highlight is a small ellipse up and to the left of the centre.
            expectRectNear (shine.bounds, { d.x - 0.3f * d.size, d.y - 0.4f * d.size, 0.34f * d.size, 0.46f * d.size });
            expectColour (shine.fill.colour, juce::Colours::white.withAlpha (0.45f * d.alpha));
        }
    }
}

TEST (FluidDrip, DropsShowOnARealRender)
{
    const juce::Point<float> origin { 50.0f, 20.0f };
    const float width = 40.0f;
    const auto image = fxtest::render (100, 300, {}, [&] (juce::Graphics& g) { FluidFX::drawDrip (g, origin, width, Palette::cyan, 1.0f, 0.0f, 3); });
    // Seed 3 scrambles to 3668339987 as in the tank; at time 0 each drop's progress is its phase
    // plus its offset.
    for (const auto& d : dripDrops (origin, width, 1.0f, 0.0f, 3668339987LL))
    {
        SCOPED_TRACE (testing::Message() << d.x << ", " << d.y);
        // Below the highlight, inside the body: at least the drop's own alpha (drops may overlap).
        const auto pixel = image.getPixelAt ((int) d.x, (int) (d.y + 0.6f * d.size));
        // The 0.9 allows the rendered alpha to fall a little short of the drop's own.
        EXPECT_GE (pixel.getAlpha(), (int) (0.9f * 255.0f * d.alpha));
    }
    // 5 is above the origin's y of 20. At x 10, 40 px to the side, nothing lands, since the drops
    // stay within 2 px of x 50 and their radius is at most 3.8.
    EXPECT_EQ (image.getPixelAt (50, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (10, 100).getAlpha(), 0);
}
} // namespace
