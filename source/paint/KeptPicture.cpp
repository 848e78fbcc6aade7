#include "paint/KeptPicture.h"

#include "paint/ContextPixels.h"

#include <cmath>

namespace
{
bool isWhole (float v) noexcept
{
    return std::abs (v - std::round (v)) < 1.0e-3f;
}
} // namespace

void KeptPicture::setEnabled (bool shouldKeep)
{
    enabled = shouldKeep;
    if (! enabled)
        clear();
}

void KeptPicture::clear()
{
    maker.reset();
    image = {};
    keptWindow = {};
    keptArea = {};
    keptScale = 0.0f;
    keptKey = {};
}

float KeptPicture::pixelScaleFor (juce::Graphics& g, juce::Rectangle<int> area, const juce::RectangleList<int>* parts) const
{
    if (! enabled || area.isEmpty())
        return 0.0f;

    // A copy made at this scale covers whole pixels only when the area's edges land on
    // pixel edges; otherwise it would be resampled and differ from a fresh paint. The same
    // holds for every part copied by itself: a part edge inside a pixel would blend that
    // pixel's share of the copy at the wrong coverage.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! (scale > 0.0f) || ! std::isfinite (scale))
        return 0.0f;

    auto meetsPixels = [scale] (juce::Rectangle<int> r)
    {
        for (const int edge : { r.getX(), r.getY(), r.getRight(), r.getBottom() })
            if (! isWhole ((float) edge * scale))
                return false;
        return true;
    };

    if (! meetsPixels (area))
        return 0.0f;

    if (parts != nullptr && ! isWhole (scale))
        for (const auto& part : *parts)
            if (const auto copied = part.getIntersection (area); ! copied.isEmpty() && ! meetsPixels (copied))
                return 0.0f;

    return scale;
}

bool KeptPicture::holds (juce::Point<int> windowSize, juce::Rectangle<int> area, float scale, const Key& key) const noexcept
{
    return image.isValid() && windowSize == keptWindow && area == keptArea && scale == keptScale && key == keptKey;
}

juce::Graphics& KeptPicture::begin (juce::Point<int> windowSize, juce::Rectangle<int> area, float scale, const Key& key)
{
    maker.reset();
    const auto pixels = (area.toFloat() * scale).toNearestInt();
    image = juce::Image (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true, juce::SoftwareImageType());

    // Opaque black beneath, as an image without alpha starts: whatever is blended onto a
    // pixel of full alpha leaves it at full alpha, so the picture stays opaque throughout.
    if (kind == Kind::opaque)
        image.clear (image.getBounds(), juce::Colours::black);
    keptWindow = windowSize;
    keptArea = area;
    keptScale = scale;
    keptKey = key;

    // The painter draws in window coordinates: move the area's corner onto the image's.
    maker = std::make_unique<juce::Graphics> (image);
    maker->addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
    return *maker;
}

void KeptPicture::end()
{
    // The context must let go of the image before the image is drawn elsewhere.
    maker.reset();
}

void KeptPicture::copyInto (juce::Graphics& g, const juce::RectangleList<int>* parts) const
{
    // A clip that misses the picture (another block of a tick's repaint) takes nothing.
    if (! g.clipRegionIntersects (keptArea))
        return;

    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);

    if (parts == nullptr)
    {
        copyRect (g, keptArea);
        return;
    }

    // Each part is copied by itself, so only its own pixels are touched and the context
    // needs no clip made of many rectangles.
    for (const auto& part : *parts)
        if (const auto copied = part.getIntersection (keptArea); g.clipRegionIntersects (copied))
            copyRect (g, copied);
}

void KeptPicture::copyRect (juce::Graphics& g, juce::Rectangle<int> windowRect) const
{
    if (windowRect.isEmpty())
        return;

    // At one pixel per unit the copy is a plain blend of rows where the context allows it.
    if (keptScale == 1.0f && ContextPixels::blendImage (g, image, keptArea.getPosition(), windowRect, kind == Kind::opaque))
        return;

    if (windowRect == keptArea)
    {
        if (keptScale == 1.0f)
            g.drawImageAt (image, keptArea.getX(), keptArea.getY());
        else
            g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / keptScale)
                                               .translated ((float) keptArea.getX(), (float) keptArea.getY()));
        return;
    }

    const auto source = ((windowRect - keptArea.getPosition()).toFloat() * keptScale).toNearestInt()
                            .getIntersection (image.getBounds());
    g.drawImage (image, windowRect.getX(), windowRect.getY(), windowRect.getWidth(), windowRect.getHeight(),
                 source.getX(), source.getY(), source.getWidth(), source.getHeight());
}
