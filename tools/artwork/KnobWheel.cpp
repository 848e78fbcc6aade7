#include "KnobWheel.h"

#include "Blend.h"
#include "BoltsAndPlates.h"
#include "Metal.h"
#include "Noise.h"
#include "Placement.h"
#include "Textures.h"

#include <cmath>
#include <vector>

using namespace juce;

namespace artwork
{
namespace
{
constexpr int knobW = 395, knobH = 389;

// The wheel is built as a height field (rim, spokes, lugs and hub collar) and lit per
// pixel, so the cast iron has real relief.
struct WheelSample
{
    float sdf = 1e9f;   // signed distance to the iron outline (negative inside)
    float height = 0.0f;
    int part = 0;       // 0 nothing, 1 rim, 2 spoke, 3 lug, 4 collar, 5 hub
};

float segmentDistance (Point<float> p, Point<float> a, Point<float> b, float& along)
{
    const auto ab = b - a, ap = p - a;
    along = jlimit (0.0f, 1.0f, (ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y));
    return p.getDistanceFrom (a + ab * along);
}

WheelSample wheelAt (float x, float y)
{
    const Point<float> c (knobW * 0.5f, knobH * 0.5f);
    const Point<float> p (x, y);
    const auto d = p.getDistanceFrom (c);
    const float rimR = 163.0f, rimHalf = 21.0f;
    const float collarR = 62.0f, hubR = 47.0f;

    WheelSample s;
    const auto consider = [&s] (float sdf, float height, int part)
    {
        if (sdf < s.sdf) s.sdf = sdf;
        if (sdf < 0.5f && height > s.height) { s.height = height; s.part = part; }
    };

    // rim: a torus, slightly flattened
    {
        const auto dr = std::abs (d - rimR);
        consider (dr - rimHalf, 30.0f * std::sqrt (jmax (0.0f, 1.0f - (dr / rimHalf) * (dr / rimHalf))), 1);
    }

    // eight spokes, tapering towards the rim, a touch lower than the rim
    for (int i = 0; i < 8; ++i)
    {
        const auto a = MathConstants<float>::twoPi * (float) i / 8.0f;
        const Point<float> dir (std::sin (a), -std::cos (a));
        float along = 0.0f;
        const auto dist = segmentDistance (p, c + dir * (collarR - 6.0f), c + dir * rimR, along);
        const float half = 14.0f - 5.0f * along;
        const auto t = dist / half;
        consider (dist - half, 20.0f * std::sqrt (jmax (0.0f, 1.0f - t * t)) + 2.0f, 2);
    }

    // four bolted lugs where the diagonal spokes meet the rim
    for (int i = 0; i < 4; ++i)
    {
        const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 4.0f;
        const Point<float> lc = aroundCentre (c, a, rimR);
        const auto dl = p.getDistanceFrom (lc);
        const float lugR = 29.0f;
        const auto t = dl / lugR;
        consider (dl - lugR, 30.0f + 8.0f * std::sqrt (jmax (0.0f, 1.0f - t * t * t * t)), 3);
    }

    // the collar around the hub
    {
        const auto t = d / collarR;
        consider (d - collarR, 26.0f + 10.0f * std::sqrt (jmax (0.0f, 1.0f - t * t * t)), 4);
    }

    // the hub disc itself sits inside the collar
    if (d < hubR)
    {
        const auto t = d / hubR;
        s.height = 34.0f + 14.0f * std::sqrt (jmax (0.0f, 1.0f - t * t));
        s.part = 5;
    }
    return s;
}

} // namespace

Image paintWheel (bool mainControl)
{
    const int w = knobW, h = knobH;
    std::vector<float> height ((size_t) (w * h)), alpha ((size_t) (w * h));
    std::vector<int> part ((size_t) (w * h));

    // 3 x 3 supersampling for a clean outline
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float cover = 0.0f;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx)
                    cover += wheelAt ((float) x + ((float) sx + 0.5f) / 3.0f, (float) y + ((float) sy + 0.5f) / 3.0f).sdf < 0.0f ? 1.0f : 0.0f;
            const auto s = wheelAt ((float) x + 0.5f, (float) y + 0.5f);
            const auto i = (size_t) (y * w + x);
            alpha[i] = cover / 9.0f;
            height[i] = s.height;
            part[i] = s.part;
        }

    // a blurred copy of the height gives ambient occlusion in the creases
    std::vector<float> blur (height), tmp (height);
    for (int pass = 0; pass < 3; ++pass)
    {
        const int r = 6;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                float sum = 0.0f;
                for (int k = -r; k <= r; ++k)
                    sum += blur[(size_t) (y * w + jlimit (0, w - 1, x + k))];
                tmp[(size_t) (y * w + x)] = sum / (float) (2 * r + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                float sum = 0.0f;
                for (int k = -r; k <= r; ++k)
                    sum += tmp[(size_t) (jlimit (0, h - 1, y + k) * w + x)];
                blur[(size_t) (y * w + x)] = sum / (float) (2 * r + 1);
            }
    }

    const Noise n { mainControl ? 71u : 37u }, n2 { 913u }, n3 { 4242u };
    const float lx = -0.45f, ly = -0.62f, lz = 0.64f;
    const float ll = std::sqrt (lx * lx + ly * ly + lz * lz);

    Image img (Image::ARGB, w, h, true);
    {
        Image::BitmapData px (img, Image::BitmapData::writeOnly);
        const auto hAt = [&] (int x, int y) { return height[(size_t) (jlimit (0, h - 1, y) * w + jlimit (0, w - 1, x))]; };

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const auto i = (size_t) (y * w + x);
                if (alpha[i] <= 0.0f)
                    continue;

                // normal from the height field, with a little cast-iron roughness
                const float roughAmt = part[i] == 5 ? 0.0f : 0.9f;
                const float rough = (n.fbm ((float) x * 0.22f, (float) y * 0.22f, 3) - 0.5f) * roughAmt;
                float nx = -(hAt (x + 1, y) - hAt (x - 1, y)) * 0.5f + rough;
                float ny = -(hAt (x, y + 1) - hAt (x, y - 1)) * 0.5f + (n.fbm ((float) x * 0.22f + 40.0f, (float) y * 0.22f, 3) - 0.5f) * roughAmt;
                float nz = 1.6f;
                const float nl = std::sqrt (nx * nx + ny * ny + nz * nz);
                nx /= nl; ny /= nl; nz /= nl;

                const float diffuse = jmax (0.0f, (nx * lx + ny * ly + nz * lz) / ll);
                // Blinn half vector between light and the viewer (straight on)
                float hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.0f;
                const float hl = std::sqrt (hx * hx + hy * hy + hz * hz);
                hx /= hl; hy /= hl; hz /= hl;
                const float ndoth = jmax (0.0f, nx * hx + ny * hy + nz * hz);

                const float ao = jlimit (0.35f, 1.0f, 1.0f - (blur[i] - height[i]) * 0.045f);
                const float grime = n2.fbm ((float) x / 22.0f, (float) y / 22.0f, 4);

                Colour base;
                float specular = 0.0f, shininess = 30.0f;
                const int pt = part[i];

                if (pt == 5)
                {
                    const auto c = Point<float> (w * 0.5f, h * 0.5f);
                    const auto d = Point<float> ((float) x + 0.5f, (float) y + 0.5f).getDistanceFrom (c);
                    if (mainControl)
                    {
                        // amber enamel, glowing from within: brighter in the middle
                        base = mix (Colour (0xffffc23a), Colour (0xffb35c06), smooth (0.0f, 47.0f, d));
                        specular = 0.9f; shininess = 60.0f;
                    }
                    else
                    {
                        // turned brass with fine concentric machining rings
                        const float rings = 0.5f + 0.5f * std::sin (d * 1.3f);
                        base = mix (Colour (0xffc29a45), Colour (0xff7d5a20), rings * 0.12f + grime * 0.35f + smooth (10.0f, 47.0f, d) * 0.3f);
                        specular = 0.9f; shininess = 22.0f;
                    }
                }
                else
                {
                    // dark painted cast iron; the paint wears off on the high points to
                    // bright metal and rust gathers in the low creases
                    const float wearMask = smooth (0.58f, 0.72f, n3.fbm ((float) x / 9.0f, (float) y / 9.0f, 4)) * smooth (0.55f, 0.95f, height[i] / 38.0f);
                    base = mix (Colour (0xff2a2b2e), Colour (0xff3d3f44), grime);
                    base = mix (base, Colour (0xff8d8b86), wearMask * 0.85f);
                    const float rustMask = smooth (0.55f, 0.75f, n2.fbm ((float) x / 14.0f + 3.0f, (float) y / 14.0f, 5)) * (1.0f - ao * 0.6f);
                    base = mix (base, rustColour (grime, n3.value ((float) x, (float) y)), rustMask * 1.2f);
                    specular = 0.35f + 0.5f * wearMask; shininess = 18.0f + 30.0f * wearMask;
                }

                const float lightAmt = 0.28f + 0.95f * diffuse;
                Colour c = base.withMultipliedBrightness (lightAmt * ao);
                const float sheen = specular * std::pow (ndoth, shininess);
                c = mix (c, Colours::white, jmin (0.9f, sheen));
                px.setPixelColour (x, y, c.withAlpha (alpha[i]));
            }
    }

    Graphics g (img);
    const Point<float> c (w * 0.5f, h * 0.5f);

    // hex bolts on the four lugs
    for (int i = 0; i < 4; ++i)
    {
        const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 4.0f;
        hexBolt (g, aroundCentre (c, a, 163.0f), 12.0f, Colour (0xff55534f), a);
    }

    // the position mark: a worn cream stripe along the upper spoke and a notch on the rim,
    // so the wheel's turn reads at a glance
    {
        Image mark (Image::ARGB, w, h, true);
        {
            Graphics mg (mark);
            mg.setColour (Colour (0xffeadfbf));
            Path stripe;
            stripe.addRoundedRectangle (c.x - 4.5f, c.y - 150.0f, 9.0f, 82.0f, 4.0f);
            mg.fillPath (stripe);
            Path tip;
            tip.addTriangle (c.x - 11.0f, c.y - 178.0f, c.x + 11.0f, c.y - 178.0f, c.x, c.y - 160.0f);
            mg.fillPath (tip);
        }
        wear (mark, 0.45f, 77u, 3.0f);
        g.setOpacity (1.0f);
        g.drawImageAt (mark, 0, 0);
    }

    if (mainControl)
    {
        // the radiation trefoil on the amber hub, with a glassy highlight over it
        const float R = 44.0f;
        Path tre;
        tre.addEllipse (c.x - R * 0.15f, c.y - R * 0.15f, R * 0.3f, R * 0.3f);
        for (int i = 0; i < 3; ++i)
        {
            const auto mid = MathConstants<float>::pi / 3.0f + MathConstants<float>::twoPi * (float) i / 3.0f;
            Path blade;
            blade.addPieSegment (c.x - R * 0.86f, c.y - R * 0.86f, R * 1.72f, R * 1.72f, mid - MathConstants<float>::pi / 6.0f,
                                 mid + MathConstants<float>::pi / 6.0f, 0.28f);
            tre.addPath (blade);
        }
        g.setColour (Colour (0xff1a1006).withAlpha (0.92f));
        g.fillPath (tre);
        ColourGradient gloss (Colours::white.withAlpha (0.55f), c.x - 12.0f, c.y - 30.0f, Colours::white.withAlpha (0.0f), c.x - 12.0f, c.y - 2.0f, true);
        g.setGradientFill (gloss);
        g.fillEllipse (c.x - 36.0f, c.y - 42.0f, 48.0f, 30.0f);
    }
    // the hub's edge, a touch darker around the enamel
    g.setColour (Colours::black.withAlpha (mainControl ? 0.6f : 0.55f));
    g.drawEllipse (c.x - 47.0f, c.y - 47.0f, 94.0f, 94.0f, 2.0f);
    return img;
}
} // namespace artwork
