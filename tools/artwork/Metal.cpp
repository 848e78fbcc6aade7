/*
 * Generates weathered metal textures pixel by pixel from seeded value noise. Six Noise streams are
 * derived from the finish's seed. Each pixel is mapped into the world rectangle, so the noise is
 * sampled in panel space rather than image space. At each pixel, luminance from mottle, grain,
 * brushing and optional run-down streaks chooses between the base, light and dark colours. Edge
 * grime then darkens the result, and rust, when the finish has any, is blended over it last.
 */
#include "Metal.h"

#include "Blend.h"
#include "Noise.h"

using namespace juce;

namespace artwork
{
Colour rustColour (float t, float n)
{
    // from dark iron oxide through brown to a bright orange bloom
    const Colour deep (0xff26140c), brown (0xff552c16), orange (0xff8a4620), bloom (0xffad6430);
    // Below t = 0.5 the colour runs from deep to brown, and above it from brown to orange. The
    // bloom is mixed in, at most 60%, only where n exceeds 0.75.
    Colour c = t < 0.5f ? mix (deep, brown, t * 2.0f) : mix (brown, orange, (t - 0.5f) * 2.0f);
    return mix (c, bloom, smooth (0.75f, 1.0f, n) * 0.6f);
}

Image makeMetal (int w, int h, const MetalFinish& s, Rectangle<float> world)
{
    // An empty world rectangle falls back to the image's own pixel space.
    if (world.isEmpty())
        world = { 0.0f, 0.0f, (float) w, (float) h };

    Image img (Image::ARGB, w, h, false);
    Image::BitmapData px (img, Image::BitmapData::writeOnly);
    const Noise tone { s.seed }, fine { s.seed + 101 }, brush { s.seed + 202 }, rustN { s.seed + 303 }, pit { s.seed + 404 }, run { s.seed + 505 };

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // With a 200-wide world and w = 100, each pixel steps 2 world units.
            const float wx = world.getX() + (float) x * world.getWidth() / (float) w;
            const float wy = world.getY() + (float) y * world.getHeight() / (float) h;

            const float cloud = tone.fbm (wx / 260.0f, wy / 260.0f, 5);
            const float grain = fine.value (wx * 0.9f, wy * 0.9f) - 0.5f;
            const float streak = brush.fbm (wx / 90.0f, wy * 1.4f, 3) - 0.5f;

            float lum = (cloud - 0.5f) * s.mottle * 2.0f + grain * s.grain + streak * s.brushed;
            if (s.streaks > 0.0f)
                lum -= s.streaks * smooth (0.55f, 0.9f, run.value (wx / 5.0f, wy / 260.0f)) * tone.value (wx / 60.0f + 9.0f, wy / 90.0f);
            Colour c = lum >= 0 ? mix (s.base, s.light, lum * 2.2f) : mix (s.base, s.dark, -lum * 2.2f);

            // Edge grime: the outermost band of the part is darker, as dirt collects there.
            const float ex = jmin ((float) x, (float) (w - 1 - x)) / jmax (1.0f, (float) w);
            // ex and ey are the distances to the nearest edge as fractions of the size. Grime is
            // full at the border and fades out 18% of the way in.
            const float ey = jmin ((float) y, (float) (h - 1 - y)) / jmax (1.0f, (float) h);
            const float edge = 1.0f - smooth (0.0f, 0.18f, jmin (ex, ey));
            const float dirt = edge * s.grime * (0.6f + 0.8f * tone.value (wx / 40.0f, wy / 40.0f));
            c = mix (c, Colour (0xff0b0a08), dirt);

            if (s.rust > 0.0f)
            {
                // a ragged, granular edge: fine noise added to the broad rust field
                const float r = rustN.fbm (wx / 150.0f, wy / 150.0f, 6, 0.55f) + (pit.fbm (wx / 6.0f, wy / 6.0f, 3) - 0.5f) * 0.09f;
                // rust runs downward from patches: sample the rust field a little above too
                const float above = rustN.fbm (wx / 150.0f, (wy - 40.0f - 60.0f * run.value (wx / 9.0f, 0.5f)) / 150.0f, 4, 0.55f);
                const float bias = s.rustBias ? s.rustBias (wx, wy) : 1.0f;
                // More rust or a higher bias lowers the threshold, so more of the noise field
                // counts as rust. Rust 1 with bias 1 gives 0.48; labPlate's 0.45 gives about 0.60.
                const float threshold = 0.70f - 0.22f * s.rust * bias;
                const float patch = smooth (threshold, threshold + 0.10f, r);
                // Streaks use the rust field sampled 40 to 100 units higher, so they hang below
                // patches, thinned by a fine vertical mask.
                const float streakAmt = smooth (threshold + 0.02f, threshold + 0.12f, above)
                                      * smooth (0.45f, 0.8f, run.value (wx / 3.5f, wy / 220.0f)) * 0.45f;
                const float amount = jmin (1.0f, patch + streakAmt) * s.rust;
                if (amount > 0.001f)
                {
                    const float pitting = pit.value (wx * 0.7f, wy * 0.7f);
                    Colour rc = rustColour (smooth (threshold, threshold + 0.3f, r), pitting);
                    // The deepest pits, above 0.82, are darkened further.
                    rc = rc.darker (pitting > 0.82f ? 0.8f : 0.0f);
                    c = mix (c, rc, amount * (0.75f + 0.25f * pitting));
                }
            }

            px.setPixelColour (x, y, c);
        }
    }
    return img;
}
} // namespace artwork
