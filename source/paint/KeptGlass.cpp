#include "paint/KeptGlass.h"

#include "paint/GlassFX.h"

#include <array>

void KeptGlass::draw (juce::Graphics& g, juce::Point<int> windowSize, juce::Rectangle<float> area, float time, float strength)
{
    if (! GlassFX::drawsOn (area))
        return;

    // A pixel of margin all round: where the outline's right edge fell on the picture's own
    // edge, the last column would come out a level lighter than in the window.
    const auto whole = KeptPicture::enclosing (area.expanded (1.0f));

    // Where the outline curves, with a pixel of margin for the curve's edge coverage: the
    // two top corners, then the two bottom ones.
    const float r = GlassFX::outlineCorner (area);
    std::array<juce::RectangleList<int>, 2> cornerPairs;
    juce::RectangleList<int> corners;
    for (const auto corner : { area.getTopLeft(), area.getTopRight() - juce::Point<float> (r, 0.0f),
                               area.getBottomLeft() - juce::Point<float> (0.0f, r), area.getBottomRight() - juce::Point<float> (r, r) })
    {
        const auto square = KeptPicture::enclosing ({ corner.x, corner.y, r, r }).expanded (1).getIntersection (whole);
        cornerPairs[corner.y > area.getY() ? 1 : 0].add (square);
        corners.add (square);
    }

    // On an area too short to part them, all four corners make one clip, so no pixel takes
    // the corners' shading twice.
    if (cornerPairs[0].intersects (cornerPairs[1]))
    {
        cornerPairs[0] = corners;
        cornerPairs[1].clear();
    }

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

    // The shading's corners, the top two and the bottom two each within the outline under
    // a clip of their own, so the outline's edge table spans their few rows rather than the
    // whole area. A pair reaches across the outline's whole width: JUCE's rasteriser ends a
    // shape that leaves the clip's right edge a 256th of a pixel short there, which a
    // corner by itself would show in its last column.
    for (const auto& pair : cornerPairs)
    {
        juce::Graphics::ScopedSaveState cornersOnly (g);
        if (g.reduceClipRegion (pair))
        {
            g.reduceClipRegion (outline);
            GlassFX::fillShading (g, area, strength);
        }
    }

    // The sheen and the strips share one clip: the sheen's band and the strips, within the
    // outline. The sheen needs no clip of its own there, as it adds nothing beyond its band;
    // and the clip's last column lies beyond the reach of both, so the rasteriser's short
    // last column adds nothing either.
    juce::RectangleList<int> fresh (KeptPicture::enclosing (GlassFX::sheenReach (area, time)).getIntersection (whole));
    for (int i = 0; i < GlassFX::stripCount; ++i)
        fresh.add (KeptPicture::enclosing (GlassFX::stripBounds (area, i).expanded (1.0f)).getIntersection (whole));

    juce::Graphics::ScopedSaveState save (g);
    if (! g.reduceClipRegion (fresh))
        return;
    g.reduceClipRegion (outline);

    GlassFX::fillSheen (g, area, time, strength);
    for (int i = 0; i < GlassFX::stripCount; ++i)
        GlassFX::fillStrip (g, area, strength, i);
}
