#include "KeptGlass.h"

#include "GlassFX.h"

void KeptGlass::draw (juce::Graphics& g, juce::Point<int> windowSize, juce::Rectangle<float> area, float time, float strength)
{
    if (! GlassFX::drawsOn (area))
        return;

    // A pixel of margin all round: where the outline's right edge fell on the picture's own
    // edge, the last column would come out a level lighter than in the window.
    const auto whole = KeptPicture::enclosing (area.expanded (1.0f));

    // Where the outline curves, with a pixel of margin for the curve's edge coverage.
    const float r = GlassFX::outlineCorner (area);
    juce::RectangleList<int> corners;
    for (const auto corner : { area.getTopLeft(), area.getTopRight() - juce::Point<float> (r, 0.0f),
                               area.getBottomLeft() - juce::Point<float> (0.0f, r), area.getBottomRight() - juce::Point<float> (r, r) })
        corners.add (KeptPicture::enclosing ({ corner.x, corner.y, r, r }).expanded (1).getIntersection (whole));

    juce::RectangleList<int> awayFromCorners (whole);
    awayFromCorners.subtract (corners);

    if (! shading.wouldCopy (g, windowSize, whole, &awayFromCorners))
    {
        // Keeping is off, or the context would paint the picture afresh anyway (a scale
        // that splits pixels, where the copy and the fresh corners would both reach into
        // the pixels along their seams): the glass in one piece, as drawGlass paints it.
        GlassFX::drawGlass (g, area, time, strength);
        return;
    }

    // NaN reads as 0 here as in the painter, so it keys one picture rather than a new one
    // on every frame.
    const float s = strength > 0.0f ? strength : 0.0f;
    const KeptPicture::Key key { area.getX(), area.getY(), area.getWidth(), area.getHeight(), s };
    const auto outline = GlassFX::outline (area);

    shading.draw (g, windowSize, whole, key, [&] (juce::Graphics& k)
    {
        juce::Graphics::ScopedSaveState save (k);
        k.reduceClipRegion (outline);
        GlassFX::fillShading (k, area, strength);
    }, &awayFromCorners);

    // Everything painted afresh shares one clip: the corners, the sheen's band and the
    // strips, within the outline. The sheen needs no clip of its own there, as it adds
    // nothing beyond its band.
    juce::RectangleList<int> fresh (corners);
    fresh.add (KeptPicture::enclosing (GlassFX::sheenReach (area, time)).getIntersection (whole));
    for (int i = 0; i < GlassFX::stripCount; ++i)
        fresh.add (KeptPicture::enclosing (GlassFX::stripBounds (area, i).expanded (1.0f)).getIntersection (whole));

    juce::Graphics::ScopedSaveState save (g);
    if (! g.reduceClipRegion (fresh))
        return;
    g.reduceClipRegion (outline);

    {
        juce::Graphics::ScopedSaveState cornersOnly (g);
        if (g.reduceClipRegion (corners))
            GlassFX::fillShading (g, area, strength);
    }

    GlassFX::fillSheen (g, area, time, strength);
    for (int i = 0; i < GlassFX::stripCount; ++i)
        GlassFX::fillStrip (g, area, strength, i);
}
