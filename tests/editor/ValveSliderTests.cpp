#include "EditorTestSupport.h"

#include "editor/ValveSlider.h"

#include <cmath>

namespace
{
const juce::Colour disc (0xFF0A0E06);
const juce::Colour accent (0xFFC6FF36);
const juce::Colour pale (0xFFEAFFB4);

// A knob picture of the real pictures' size: transparent, with an opaque red spoke from
// the centre straight up, so the picture's turn can be read off the rendered pixels.
juce::Image spokePicture()
{
    juce::Image image (juce::Image::ARGB, 395, 389, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::red);
    g.fillRect (193, 30, 10, 165);
    return image;
}

// The point at angle a (0 up, clockwise) and distance r from (cx, cy).
juce::Point<int> atAngle (float cx, float cy, float r, float a)
{
    return { (int) std::floor (cx + r * std::sin (a)), (int) std::floor (cy - r * std::cos (a)) };
}

struct KnobOnScreen
{
    KnobOnScreen (int w, int h)
    {
        knob.setRange (0.0, 1.0);
        knob.setBounds (0, 0, w, h);
    }

    ValveSlider knob;
};

float degrees (float d) { return d * juce::MathConstants<float>::pi / 180.0f; }
} // namespace

TEST (ValveSlider, ImageLookTurnsThePictureThroughTwoHundredEightyDegrees)
{
    struct Case
    {
        double value;
        float angle;
    };
    const Case cases[] = { { 0.0, -140.0f }, { 0.5, 0.0f }, { 1.0, 140.0f } };

    KnobOnScreen k (200, 200);
    k.knob.valveImage = spokePicture();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        k.knob.setValue (c.value, juce::dontSendNotification);
        const auto image = vtest::snapshot (k.knob);

        // The spoke lies along the expected angle, drawn at the resting opacity 0.97 ...
        const auto onSpoke = atAngle (100.0f, 100.0f, 60.0f, degrees (c.angle));
        const auto pixel = image.getPixelAt (onSpoke.x, onSpoke.y);
        EXPECT_NEAR (pixel.getAlpha(), 247, 2);
        EXPECT_GT (pixel.getRed(), 240);
        EXPECT_LT (pixel.getGreen(), 10);

        // ... and nowhere near the other two positions.
        for (const auto& other : cases)
            if (other.angle != c.angle)
            {
                const auto away = atAngle (100.0f, 100.0f, 60.0f, degrees (other.angle));
                EXPECT_EQ (image.getPixelAt (away.x, away.y).getAlpha(), 0) << "spoke also at " << other.angle;
            }
    }
}

TEST (ValveSlider, ImageLookFitsThePictureToTheSmallerSide)
{
    // 200 x 100 bounds: the picture is scaled by 100/389, so the spoke (165 picture pixels
    // from the centre up to row 30) reaches about 42 pixels above the centre, not 84.
    KnobOnScreen k (200, 100);
    k.knob.valveImage = spokePicture();
    k.knob.setValue (0.5, juce::dontSendNotification);
    const auto image = vtest::snapshot (k.knob);

    EXPECT_GT (image.getPixelAt (100, 50 - 35).getAlpha(), 200);
    EXPECT_EQ (image.getPixelAt (100, 50 - 46).getAlpha(), 0);
}

TEST (ValveSlider, WithoutAPictureDrawsNothingButStillTurnsByMouse)
{
    KnobOnScreen k (200, 200);
    EXPECT_EQ (k.knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (k.knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FLOAT_EQ (k.knob.getRotaryParameters().startAngleRadians, -2.443461f);
    EXPECT_FLOAT_EQ (k.knob.getRotaryParameters().endAngleRadians, 2.443461f);
    EXPECT_TRUE (k.knob.getRotaryParameters().stopAtEnd);

    k.knob.setValue (0.0, juce::dontSendNotification);
    const auto image = vtest::snapshot (k.knob);
    for (int y = 0; y < image.getHeight(); y += 5)
        for (int x = 0; x < image.getWidth(); x += 5)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    // A vertical drag of 110 pixels (half the drag sensitivity) covers half the range.
    vtest::DesktopHost host (k.knob);
    host.drag ({ 100.0f, 150.0f }, { 100.0f, 40.0f });
    EXPECT_NEAR (k.knob.getValue(), 0.5, 0.02);
}

TEST (ValveSlider, ImageLookIsFullyOpaqueWhileHovered)
{
    KnobOnScreen k (200, 200);
    k.knob.valveImage = spokePicture();
    k.knob.setValue (0.5, juce::dontSendNotification);
    const juce::Point<int> onSpoke (100, 40);

    EXPECT_NEAR (vtest::snapshot (k.knob).getPixelAt (onSpoke.x, onSpoke.y).getAlpha(), 247, 2);

    vtest::DesktopHost host (k.knob);
    host.move ({ 100.0f, 100.0f });
    ASSERT_TRUE (k.knob.isMouseOverOrDragging (false));
    EXPECT_EQ (vtest::snapshot (k.knob).getPixelAt (onSpoke.x, onSpoke.y).getAlpha(), 255);
}

TEST (ValveSlider, StudioLookGeometry)
{
    // 200 x 200: R = 92, the arcs' centre line at 0.74 R = 68.08 from the centre.
    KnobOnScreen k (200, 200);
    k.knob.studioLook = true;

    const auto trackOnly = disc.overlaidWith (accent.withAlpha (0.12f));
    const auto fullArc = trackOnly.overlaidWith (accent.withAlpha (0.20f))
                             .overlaidWith (accent.withAlpha (0.55f))
                             .overlaidWith (pale.withAlpha (0.92f));

    struct Case
    {
        double value;
        float pointerAngle;
        juce::Colour atTopOfTrack; // where the arc passes straight above the centre
    };
    const Case cases[] = {
        { 0.0, -140.0f, trackOnly }, // the value arc has no length yet
        { 0.5, 0.0f, pale },         // the pointer sits at the top
        { 1.0, 140.0f, fullArc },    // the value arc covers the whole track
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        k.knob.setValue (c.value, juce::dontSendNotification);
        const auto image = vtest::snapshot (k.knob);

        EXPECT_TRUE (etest::near (image.getPixelAt (100, 100), disc));
        EXPECT_EQ (image.getPixelAt (3, 3).getAlpha(), 0) << "outside the disc";

        const auto pointer = atAngle (100.0f, 100.0f, 0.74f * 92.0f, degrees (c.pointerAngle));
        EXPECT_TRUE (etest::near (image.getPixelAt (pointer.x, pointer.y), pale)) << "pointer";

        EXPECT_TRUE (etest::near (image.getPixelAt (100, 32), c.atTopOfTrack)) << "top of the track";
    }
}

TEST (ValveSlider, StudioLookRadiusFollowsTheSmallerSide)
{
    // 200 x 100: R = 0.46 * 100 = 46.
    KnobOnScreen k (200, 100);
    k.knob.studioLook = true;
    k.knob.setValue (0.5, juce::dontSendNotification);
    const auto image = vtest::snapshot (k.knob);

    EXPECT_TRUE (etest::near (image.getPixelAt (100 - 43, 50), disc));
    EXPECT_EQ (image.getPixelAt (100 - 48, 50).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 2).getAlpha(), 0);
}

TEST (ValveSlider, StudioLookBrightensRingAndValueArcOnHover)
{
    KnobOnScreen k (200, 200);
    k.knob.studioLook = true;
    k.knob.setValue (1.0, juce::dontSendNotification);

    // The ring (radius 0.98 R, 0.04 R wide) just inside the disc's top edge, and the top of
    // the full value arc; the pointer is far away at the end of the travel.
    const juce::Point<int> ring (100, 10), arcTop (100, 32);
    const auto trackOnly = disc.overlaidWith (accent.withAlpha (0.12f));

    struct Case
    {
        bool hover;
        float ringAlpha, outer, inner, core;
    };
    const Case cases[] = { { false, 0.22f, 0.20f, 0.55f, 0.92f }, { true, 0.40f, 0.30f, 0.70f, 1.0f } };

    vtest::DesktopHost host (k.knob);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hover);
        host.move (c.hover ? juce::Point<float> (100.0f, 100.0f) : juce::Point<float> (-500.0f, -500.0f));
        ASSERT_EQ (k.knob.isMouseOverOrDragging (false), c.hover);

        const auto image = vtest::snapshot (k.knob);
        EXPECT_TRUE (etest::near (image.getPixelAt (ring.x, ring.y), disc.overlaidWith (accent.withAlpha (c.ringAlpha))));
        EXPECT_TRUE (etest::near (image.getPixelAt (arcTop.x, arcTop.y),
                                  trackOnly.overlaidWith (accent.withAlpha (c.outer))
                                      .overlaidWith (accent.withAlpha (c.inner))
                                      .overlaidWith (pale.withAlpha (c.core))));
        // The disc itself does not change.
        EXPECT_TRUE (etest::near (image.getPixelAt (100, 100), disc));
    }
}

//==============================================================================
namespace
{
// A transparent picture whose content pixels (alpha 9, the threshold) fill the given
// columns and rows; everything else has alpha 8, just below it.
juce::Image pictureWithContent (int w, int h, juce::Rectangle<int> content)
{
    juce::Image image (juce::Image::ARGB, w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour::fromRGBA (200, 100, 50, content.contains (x, y) ? 9 : 8));
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    return a.getPixelData() == b.getPixelData() && a.getBounds() == b.getBounds();
}
} // namespace

TEST (ValveSlider, CropToSquareContent)
{
    struct Case
    {
        const char* name;
        int w, h;
        juce::Rectangle<int> content;  // columns and rows of content pixels
        juce::Rectangle<int> expected; // the crop, in the picture's coordinates
    };

    const Case cases[] = {
        // Columns 10..13, rows 20..21: side 4 about the integer centre (11, 20): columns
        // 9..12 and rows 18..21, so content column 13 falls outside.
        { "wide content", 40, 40, { 10, 20, 4, 2 }, { 9, 18, 4, 4 } },
        // Rows 5..20 at the left edge: the 16-pixel square starts at column -7 and is cut at 0.
        { "tall content at the left edge", 30, 30, { 0, 5, 4, 16 }, { 0, 4, 9, 16 } },
        { "single pixel", 20, 20, { 7, 3, 1, 1 }, { 7, 3, 1, 1 } },
        // The centre is the integer mean of the first and last content column and row, so
        // an even extent loses its last column: side 12 from (-1, -2), cut to the picture.
        { "content everywhere, even width", 12, 10, { 0, 0, 12, 10 }, { 0, 0, 11, 10 } },
        { "content everywhere, odd square", 11, 11, { 0, 0, 11, 11 }, { 0, 0, 11, 11 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto picture = pictureWithContent (c.w, c.h, c.content);
        const auto cropped = ValveSlider::cropToSquareContent (picture);

        ASSERT_EQ (cropped.getWidth(), c.expected.getWidth());
        ASSERT_EQ (cropped.getHeight(), c.expected.getHeight());

        for (int y = 0; y < cropped.getHeight(); ++y)
            for (int x = 0; x < cropped.getWidth(); ++x)
                ASSERT_EQ (cropped.getPixelAt (x, y).getAlpha(),
                           picture.getPixelAt (x + c.expected.getX(), y + c.expected.getY()).getAlpha())
                    << x << ", " << y;
    }
}

TEST (ValveSlider, CropLeavesPicturesWithoutContentUnchanged)
{
    const juce::Image invalid;
    EXPECT_FALSE (ValveSlider::cropToSquareContent (invalid).isValid());

    juce::Image opaque (juce::Image::RGB, 30, 20, true);
    opaque.setPixelAt (5, 5, juce::Colours::white);
    EXPECT_TRUE (samePixels (ValveSlider::cropToSquareContent (opaque), opaque));

    const auto faint = pictureWithContent (30, 20, {}); // alpha 8 everywhere
    EXPECT_TRUE (samePixels (ValveSlider::cropToSquareContent (faint), faint));
}
