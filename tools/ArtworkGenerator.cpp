// Paints Vellomar's editor artwork: the lab and studio background panels, the two
// hand-wheel knob pictures and the pressed freeze button. Every painted place that the
// editor later draws over (tanks, display windows, lamps, meter slot, switch plates...) is
// taken from the layout description, so art and layout cannot drift apart.
//
//   vellomar_artwork <path of layout.json> <output folder>
//
// The PNGs it writes are committed in resources/; the normal build never runs it.
#include <juce_graphics/juce_graphics.h>

#include "Layout.h"

#include <cmath>
#include <functional>
#include <iostream>

using namespace juce;

namespace
{
// Renders the editor's artwork offline into PNG files: two full background panels of panelW ×
// panelH, one per skin, two hand-wheel knob pictures of knobW × knobH and a pressed freeze cap of
// freezeW × freezeH. main parses one layout file into a Layout per skin and hands each to its
// panel painter, which reads component rectangles and knob circles from it and paints housings,
// bezels and labels around them, leaving their interiors for the editor. Panel surfaces come from
// the deterministic Noise through makeMetal and wear, and from Graphics helpers such as plate,
// rivet, innerShadow and engravedText, called in painting order so later calls cover earlier ones.
// The wheel is instead built as a height field and lit per pixel. Panels and the freeze picture
// are flattened to opaque RGB before writing; the wheels keep their alpha.
constexpr int panelW = 1448, panelH = 1086;
constexpr int knobW = 395, knobH = 389;
constexpr int freezeW = 117, freezeH = 142;

//==============================================================================
// Procedural noise: hashed value noise and its fractal sum, the raw material of every
// metal, rust, grime and glass texture below. Deterministic, so a regeneration with the
// same code gives the same pictures.
struct Noise
{
    // Offsets every lattice hash, so Noise values with different seeds give unrelated fields.
    // makeMetal builds its six fields from one finish seed plus fixed offsets (101, 202, ...) so
    // they do not coincide.
    uint32 seed;

    // Hashes an integer lattice point and the seed into a repeatable value: xor-shifts and a
    // multiply mix the high bits into the low ones, and the low 24 bits divided by their maximum
    // give a float from 0 to 1 inclusive. Negative coordinates work too, since the casts to uint32
    // wrap.
    float lattice (int x, int y) const noexcept
    {
        uint32 h = (uint32) x * 0x8da6b343u ^ (uint32) y * 0xd8163841u ^ seed * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return (float) (h & 0xffffffu) / (float) 0xffffffu;
    }

    // Value noise: the four lattice corners around (x, y) are blended bilinearly, each fractional
    // part first passed through the smoothstep 3f² - 2f³ so the slope is zero on every lattice
    // line and no grid creases show. The result stays within the range of the four corners, hence
    // within 0 to 1.
    float value (float x, float y) const noexcept
    {
        // floor before the cast so negative coordinates take the cell to their left; plain
        // truncation would send -0.3 to cell 0 instead of -1.
        const auto xi = (int) std::floor (x), yi = (int) std::floor (y);
        auto fx = x - (float) xi, fy = y - (float) yi;
        fx = fx * fx * (3.0f - 2.0f * fx);
        fy = fy * fy * (3.0f - 2.0f * fy);
        const auto a = lattice (xi, yi), b = lattice (xi + 1, yi);
        const auto c = lattice (xi, yi + 1), d = lattice (xi + 1, yi + 1);
        // Expanded bilinear form: fx = fy = 0 gives a, fx = 1 with fy = 0 gives b, and both at 1
        // give a + (b - a) + (c - a) + (a - b - c + d) = d.
        return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
    }

    // Fractal sum: each octave adds value noise at a little over twice the frequency and gain
    // times the amplitude, and dividing by the summed amplitudes keeps the result in 0 to 1. With
    // 5 octaves and gain 0.5 the weights are 1, 0.5, 0.25, 0.125 and 0.0625, so norm is 1.9375 and
    // the first octave carries just over half of the result.
    float fbm (float x, float y, int octaves, float gain = 0.5f) const noexcept
    {
        float sum = 0.0f, amp = 1.0f, norm = 0.0f;
        for (int i = 0; i < octaves; ++i)
        {
            sum += amp * value (x, y);
            norm += amp;
            amp *= gain;
            // Scaling by slightly more than 2 and shifting moves each octave's lattice off the
            // previous one's, so the grid lines of successive octaves do not line up.
            x = x * 2.03f + 17.1f;
            y = y * 2.03f + 9.7f;
        }
        return sum / norm;
    }
};

float smooth (float e0, float e1, float x) noexcept
{
    const auto t = jlimit (0.0f, 1.0f, (x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Linear blend from a at t 0 to b at t 1. t is clamped first, so callers can pass scaled amounts
// such as lum * 2.2 without passing beyond b.
Colour mix (Colour a, Colour b, float t) noexcept { return a.interpolatedWith (b, jlimit (0.0f, 1.0f, t)); }

// Converts a layout rectangle field by field. The painters treat a result without positive width
// as an absent component and skip it.
Rectangle<float> rectOf (const Layout::Rect& r) { return { r.x, r.y, r.w, r.h }; }

//==============================================================================
// Fonts. Bebas Neue, an industrial condensed capital face, for names and labels, DejaVu
// Sans Condensed Bold for the small print. Both are read from their files so the result
// does not depend on what fontconfig happens to prefer; without them JUCE's default sans
// stands in.
struct Fonts
{
    // Either pointer stays null when none of its listed files loads; head and body then fall back
    // to the default sans face, and main prints a note when display is null.
    Typeface::Ptr display, small;

    // Tries the paths in order and returns the first typeface that both reads from disk and
    // parses; a missing file or a failed parse moves on to the next path, and an empty Ptr comes
    // back when none succeed.
    static Typeface::Ptr load (std::initializer_list<const char*> paths)
    {
        for (auto* p : paths)
        {
            File f (p);
            MemoryBlock data;
            if (f.existsAsFile() && f.loadFileAsData (data))
                if (auto tf = Typeface::createSystemTypefaceFor (data.getData(), data.getSize()))
                    return tf;
        }
        return {};
    }

    Fonts()
    {
        // The heading list ends with the same file that small uses, so headings can still get that
        // face when neither of the first two files loads.
        display = load ({ "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf",
                          "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf" });
        small = load ({ "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf" });
    }

    // Heading font at height h with kerning as extra spacing in proportion to the height. The
    // fallback is built at size 10 and then resized by withHeight, so both branches return the
    // same height.
    Font head (float h, float kerning = 0.06f) const
    {
        Font f = display != nullptr ? Font (display) : Font (Font::getDefaultSansSerifFontName(), 10.0f, Font::bold);
        return f.withHeight (h).withExtraKerningFactor (kerning);
    }

    // Same scheme as head for the small-print face, with slightly tighter default kerning.
    Font body (float h, float kerning = 0.04f) const
    {
        Font f = small != nullptr ? Font (small) : Font (Font::getDefaultSansSerifFontName(), 10.0f, Font::bold);
        return f.withHeight (h).withExtraKerningFactor (kerning);
    }
};

// Function-local static: the fonts load once on the first call, and every painter and main share
// that instance.
const Fonts& fonts()
{
    static Fonts f;
    return f;
}

//==============================================================================
// Per-pixel surfaces.

struct MetalFinish
{
    // Takes the nine core settings in member order; streaks and rustBias keep their defaults, zero
    // and empty, so a caller wanting them copies a finish and sets them afterwards, as paintLab
    // does.
    MetalFinish (Colour b, Colour d, Colour l, float grainAmt, float brushedAmt, float mottleAmt, float rustAmt, float grimeAmt, uint32 noiseSeed)
        : base (b), dark (d), light (l), grain (grainAmt), brushed (brushedAmt), mottle (mottleAmt), rust (rustAmt), grime (grimeAmt), seed (noiseSeed)
    {
    }

    // base is the mean tone; makeMetal pulls each pixel towards light or dark according to the
    // sign of its noise sum, so dark and light set the two extremes.
    Colour base, dark, light;
    float grain = 0.10f;      // fine speckle
    float brushed = 0.08f;    // horizontal brushing streaks
    float mottle = 0.22f;     // large, cloudy tone changes
    float rust = 0.0f;        // 0 none, 1 heavy
    float grime = 0.35f;      // darkening towards the edges
    uint32 seed = 1;
    float streaks = 0.0f;     // vertical run-down dirt streaks
    std::function<float (float, float)> rustBias; // where water collects: > 1 rusts more, < 1 less
};

// Maps t from 0 to 1 through a two-step ramp, deep to brown over the first half and brown to
// orange over the second, then blends towards bloom when n is high: n below 0.75 adds none and n
// of 1 adds 60%. Example: t 0.25 lies halfway from deep to brown, and n 0.875 adds a bloom share
// of 0.5 × 0.6 = 0.3.
Colour rustColour (float t, float n)
{
    // from dark iron oxide through brown to a bright orange bloom
    const Colour deep (0xff26140c), brown (0xff552c16), orange (0xff8a4620), bloom (0xffad6430);
    Colour c = t < 0.5f ? mix (deep, brown, t * 2.0f) : mix (brown, orange, (t - 0.5f) * 2.0f);
    return mix (c, bloom, smooth (0.75f, 1.0f, n) * 0.6f);
}

// Fills an image with weathered metal: tone clouds, grain, brushing, grime at the edges
// and (optionally) rust patches with pitting and streaks that run down from them.
Image makeMetal (int w, int h, const MetalFinish& s, Rectangle<float> world = {})
{
    // world maps the image onto panel coordinates. Empty means the image is the panel itself;
    // plates and parts pass their own rectangle, so the noise scales below (260, 90, 40 world
    // pixels) stay in panel pixels and a small part shows grain of the same size as the panel
    // around it.
    if (world.isEmpty())
        world = { 0.0f, 0.0f, (float) w, (float) h };

    // Uncleared ARGB image: every pixel is written in the loop below, always opaque.
    Image img (Image::ARGB, w, h, false);
    Image::BitmapData px (img, Image::BitmapData::writeOnly);
    // Six separate fields derived from one seed: changing the seed changes them all, and the same
    // seed reproduces the same picture.
    const Noise tone { s.seed }, fine { s.seed + 101 }, brush { s.seed + 202 }, rustN { s.seed + 303 }, pit { s.seed + 404 }, run { s.seed + 505 };

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // Pixel to world: with world equal to the image bounds this is the identity; a 100 px
            // image over a 200 px world samples every second world unit.
            const float wx = world.getX() + (float) x * world.getWidth() / (float) w;
            const float wy = world.getY() + (float) y * world.getHeight() / (float) h;

            // Three base layers: broad clouds about 260 world pixels across, per-pixel grain and
            // streaks stretched horizontally (x over 90, y times 1.4) for brushing. grain and
            // streak are centred on zero here, cloud by the subtraction below.
            const float cloud = tone.fbm (wx / 260.0f, wy / 260.0f, 5);
            const float grain = fine.value (wx * 0.9f, wy * 0.9f) - 0.5f;
            const float streak = brush.fbm (wx / 90.0f, wy * 1.4f, 3) - 0.5f;

            // lum is a signed deviation from base. Example: mottle 0.22 and cloud 0.7 contribute
            // 0.2 × 0.44 = 0.088 before grain and brushing, and the × 2.2 below turns that into a
            // blend about 19% of the way towards light.
            float lum = (cloud - 0.5f) * s.mottle * 2.0f + grain * s.grain + streak * s.brushed;
            // Run-down streaks: run is sampled finely across (wx / 5) and very stretched downwards
            // (wy / 260), so its high values form vertical bands, and a second low-frequency field
            // varies how dark each band gets.
            if (s.streaks > 0.0f)
                lum -= s.streaks * smooth (0.55f, 0.9f, run.value (wx / 5.0f, wy / 260.0f)) * tone.value (wx / 60.0f + 9.0f, wy / 90.0f);
            // Positive lum blends towards light, negative towards dark; mix clamps the amount, so
            // any lum beyond ±0.455 reaches the extreme.
            Colour c = lum >= 0 ? mix (s.base, s.light, lum * 2.2f) : mix (s.base, s.dark, -lum * 2.2f);

            // Edge grime: the outermost band of the part is darker, as dirt collects there.
            const float ex = jmin ((float) x, (float) (w - 1 - x)) / jmax (1.0f, (float) w);
            // ex and ey are distances to the nearest side as fractions of the part's own width and
            // height in image pixels, not world, so the grime band is 18% of each dimension. For w
            // 300 and x 27, ex is 0.09, smooth gives 0.5 and edge is 0.5 when ey is the larger.
            const float ey = jmin ((float) y, (float) (h - 1 - y)) / jmax (1.0f, (float) h);
            const float edge = 1.0f - smooth (0.0f, 0.18f, jmin (ex, ey));
            // The tone field scales the dirt between 0.6 and 1.4 times the grime setting, so the
            // band is patchy rather than a uniform frame.
            const float dirt = edge * s.grime * (0.6f + 0.8f * tone.value (wx / 40.0f, wy / 40.0f));
            c = mix (c, Colour (0xff0b0a08), dirt);

            // The whole rust stage is skipped for finishes whose rust is 0.
            if (s.rust > 0.0f)
            {
                // a ragged, granular edge: fine noise added to the broad rust field
                const float r = rustN.fbm (wx / 150.0f, wy / 150.0f, 6, 0.55f) + (pit.fbm (wx / 6.0f, wy / 6.0f, 3) - 0.5f) * 0.09f;
                // rust runs downward from patches: sample the rust field a little above too
                const float above = rustN.fbm (wx / 150.0f, (wy - 40.0f - 60.0f * run.value (wx / 9.0f, 0.5f)) / 150.0f, 4, 0.55f);
                // rustBias lets the caller vary rust by position; without one every point uses 1.
                const float bias = s.rustBias ? s.rustBias (wx, wy) : 1.0f;
                // More rust or more bias lowers the bar the rust field r must pass. With rust 0.85
                // and bias 1 it is 0.70 - 0.187 = 0.513; bias 0.56 raises it to about 0.595, so
                // fewer patches form there. patch then ramps from 0 to 1 over the next 0.10 of r.
                const float threshold = 0.70f - 0.22f * s.rust * bias;
                const float patch = smooth (threshold, threshold + 0.10f, r);
                // Streaks appear where the field sampled 40 to 100 px higher is already inside a
                // patch, gated by narrow vertical bands of run and capped at 0.45, so rust seems
                // to have run down beneath each patch.
                const float streakAmt = smooth (threshold + 0.02f, threshold + 0.12f, above)
                                      * smooth (0.45f, 0.8f, run.value (wx / 3.5f, wy / 220.0f)) * 0.45f;
                // The sum is clamped to 1 before scaling, so a pixel both in a patch and under a
                // streak is not rusted twice over; rust then sets the strongest blend.
                const float amount = jmin (1.0f, patch + streakAmt) * s.rust;
                // Below 0.001 the blend would move each 8-bit channel by less than a quarter of a
                // level, so the colour work is skipped.
                if (amount > 0.001f)
                {
                    const float pitting = pit.value (wx * 0.7f, wy * 0.7f);
                    // Colour depth follows how far r has passed the threshold, over 0.3 of r, so
                    // patch centres run from deep to orange. pitting above 0.75 adds bloom inside
                    // rustColour, and above 0.82 the colour is darkened into pits.
                    Colour rc = rustColour (smooth (threshold, threshold + 0.3f, r), pitting);
                    rc = rc.darker (pitting > 0.82f ? 0.8f : 0.0f);
                    // Pitted spots also take a stronger blend, between 0.75 and 1 of amount.
                    c = mix (c, rc, amount * (0.75f + 0.25f * pitting));
                }
            }

            px.setPixelColour (x, y, c);
        }
    }
    return img;
}

// Rough, chipped paint: multiplies an image's alpha by a noise mask so painted labels and
// stripes look worn rather than printed yesterday.
void wear (Image& img, float amount, uint32 seed, float scale = 6.0f)
{
    // Chips fall wherever the combined noise v rises above threshold; there alpha drops to 8% of
    // its value, across a 0.035-wide soft edge. Fully transparent pixels are skipped, and the chip
    // pattern depends only on pixel position, seed and scale, not on what the image holds.
    Image::BitmapData px (img, Image::BitmapData::readWrite);
    const Noise n { seed }, n2 { seed + 7 };
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
        {
            auto c = px.getPixelColour (x, y);
            if (c.getAlpha() == 0)
                continue;
            const float v = n.fbm ((float) x / scale, (float) y / scale, 3) * 0.7f + n2.value ((float) x * 0.8f, (float) y * 0.8f) * 0.3f;
            // amount sets how much of the paint has chipped off, not how faded it is
            const float threshold = 0.74f - 0.22f * amount;
            // keep falls from 1 to 0.08 across the chip edge, never to 0, so chipped areas keep a
            // faint ghost of the paint.
            const float keep = 1.0f - smooth (threshold, threshold + 0.035f, v) * 0.92f;
            px.setPixelColour (x, y, c.withMultipliedAlpha (keep));
        }
}

//==============================================================================
// Drawing helpers shared by both panels.

void shadowFor (Graphics& g, const Path& p, float radius, Point<int> offset, float alpha)
{
    // Drop shadow of the path's shape, blurred by radius truncated to whole pixels and shifted by
    // offset; callers draw it before the shape so the shape covers the part beneath itself.
    DropShadow (Colours::black.withAlpha (alpha), (int) radius, offset).drawForPath (g, p);
}

// A recess: darkens the inside of the path near its top-left rim, as light from above
// falls into a hole cut in the panel.
void innerShadow (Graphics& g, const Path& hole, float radius, Point<int> offset, float alpha)
{
    // Clipped to the hole, the shadow is cast by everything outside it: outside is a large
    // rectangle plus the hole as a second subpath, and even-odd filling turns the hole into a gap.
    // That surround's shadow, shifted by offset, spills into the hole from the opposite side, so a
    // downward offset darkens the top rim most.
    Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (hole);
    Path outside;
    // A margin of three radii plus 20 keeps the blurred outer edge of the rectangle far from the
    // hole, so only the hole's own edge throws shadow into it.
    outside.addRectangle (hole.getBounds().expanded (radius * 3.0f + 20.0f));
    outside.addPath (hole);
    outside.setUsingNonZeroWinding (false);
    DropShadow (Colours::black.withAlpha (alpha), (int) radius, offset).drawForPath (g, outside);
}

// Light edge on the top-left, dark on the bottom-right: reads as a raised rim (or, with
// raised false, as the edge of a recess).
void bevel (Graphics& g, const Path& p, Rectangle<float> b, float width, bool raised, float strength = 1.0f)
{
    // The stroke is centred on the outline, so half its width falls inside the shape. The gradient
    // runs along the diagonal of b from top-left to bottom-right, lit to shaded for a raised rim,
    // shaded to lit when raised is false.
    const auto lit = Colours::white.withAlpha (0.34f * strength), shade = Colours::black.withAlpha (0.62f * strength);
    ColourGradient grad (raised ? lit : shade, b.getX(), b.getY(), raised ? shade : lit, b.getRight(), b.getBottom(), false);
    g.setGradientFill (grad);
    g.strokePath (p, PathStrokeType (width));
}

// Stretches tex over area and shows it only inside clip at alpha opacity; the saved state restores
// clip and opacity afterwards. Callers build tex at area's size truncated to whole pixels, so the
// stretch is at most a fraction of a pixel.
void drawTexture (Graphics& g, const Path& clip, const Image& tex, Rectangle<float> area, float alpha = 1.0f)
{
    Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (clip);
    g.setOpacity (alpha);
    g.drawImage (tex, area, RectanglePlacement::stretchToFit);
}

// A domed rivet or bolt head with its own shadow and a rust halo.
void rivet (Graphics& g, Point<float> c, float r, Colour metal, float rustHalo = 0.0f, bool slotted = false, float slotAngle = 0.3f)
{
    // The halo goes first, beneath the head. Its radial gradient fades from 0.6 r below the centre
    // out to 3.2 r, and its ellipse reaches 3.8 r below the centre but only 1.8 r above, so the
    // stain runs downward.
    if (rustHalo > 0.0f)
    {
        ColourGradient halo (Colour (0xff6a2f12).withAlpha (0.55f * rustHalo), c.x, c.y + r * 0.6f,
                             Colour (0xff6a2f12).withAlpha (0.0f), c.x, c.y + r * 3.2f, true);
        g.setGradientFill (halo);
        g.fillEllipse (c.x - r * 2.6f, c.y - r * 1.8f, r * 5.2f, r * 5.6f);
    }

    Path head;
    head.addEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
    // Shadow blur and offset grow with the rivet: r 4 gives blur 3.6, truncated to 3, and offset
    // (1, 2).
    shadowFor (g, head, r * 0.9f, { (int) std::ceil (r * 0.25f), (int) std::ceil (r * 0.45f) }, 0.75f);

    // Radial gradient centred up and left of the centre, bright to dark with the plain metal at
    // 35%, which gives the head its domed highlight.
    ColourGradient dome (metal.brighter (0.9f), c.x - r * 0.45f, c.y - r * 0.5f, metal.darker (1.2f), c.x + r * 0.7f, c.y + r * 0.9f, true);
    dome.addColour (0.35, metal);
    g.setGradientFill (dome);
    g.fillPath (head);
    g.setColour (Colours::black.withAlpha (0.55f));
    // Outline width scales with r but never drops below 0.6 px.
    g.drawEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f, jmax (0.6f, r * 0.12f));

    if (slotted)
    {
        const auto dx = std::cos (slotAngle) * r * 0.8f, dy = std::sin (slotAngle) * r * 0.8f;
        g.setColour (Colours::black.withAlpha (0.75f));
        g.drawLine (c.x - dx, c.y - dy, c.x + dx, c.y + dy, jmax (1.0f, r * 0.28f));
        g.setColour (Colours::white.withAlpha (0.18f));
        g.drawLine (c.x - dx + 0.6f, c.y - dy + 0.9f, c.x + dx + 0.6f, c.y + dy + 0.9f, jmax (0.6f, r * 0.1f));
    }
}

// Six corners starting at angle, so callers vary angle to keep neighbouring bolts from all facing
// alike. Shadow first, then the gradient face and outline, and a domed rivet of 0.55 r without
// halo at the centre.
void hexBolt (Graphics& g, Point<float> c, float r, Colour metal, float angle = 0.2f)
{
    Path hex;
    for (int i = 0; i < 6; ++i)
    {
        const auto a = angle + MathConstants<float>::twoPi * (float) i / 6.0f;
        const Point<float> p (c.x + r * std::cos (a), c.y + r * std::sin (a));
        if (i == 0) hex.startNewSubPath (p); else hex.lineTo (p);
    }
    hex.closeSubPath();
    shadowFor (g, hex, r * 0.8f, { 1, (int) std::ceil (r * 0.4f) }, 0.8f);
    ColourGradient grad (metal.brighter (0.6f), c.x - r, c.y - r, metal.darker (1.0f), c.x + r, c.y + r, false);
    g.setGradientFill (grad);
    g.fillPath (hex);
    g.setColour (Colours::black.withAlpha (0.6f));
    g.strokePath (hex, PathStrokeType (0.8f));
    rivet (g, c, r * 0.55f, metal, 0.0f);
}

// Text drawn as paint on metal: a faint dark drop beneath, then the worn paint itself.
void paintedText (Graphics& g, const String& text, Rectangle<float> area, const Font& font, Colour colour,
                  Justification just = Justification::centred, float wearAmount = 0.35f, uint32 seed = 1)
{
    // Text goes into its own transparent layer so wear chips only the paint. The layer is area
    // rounded out to whole pixels plus 4 px on every side, and the text is drawn shifted by the
    // layer's origin so it lands back on area when the layer is composited at b.
    const auto b = area.getSmallestIntegerContainer().expanded (4);
    Image layer (Image::ARGB, b.getWidth(), b.getHeight(), true);
    {
        Graphics lg (layer);
        lg.setFont (font);
        lg.setColour (colour);
        lg.drawText (text, area.translated ((float) -b.getX(), (float) -b.getY()), just, false);
    }
    if (wearAmount > 0.0f)
        wear (layer, wearAmount, seed, 3.0f + font.getHeight() * 0.12f);

    // The shadow copy keeps the worn shape: each pixel becomes black at 70% of the paint's alpha,
    // so chips show in the shadow as well.
    Image shadow = layer.createCopy();
    {
        Image::BitmapData px (shadow, Image::BitmapData::readWrite);
        for (int y = 0; y < shadow.getHeight(); ++y)
            for (int x = 0; x < shadow.getWidth(); ++x)
                px.setPixelColour (x, y, Colours::black.withAlpha (px.getPixelColour (x, y).getFloatAlpha() * 0.7f));
    }
    // images are drawn at the current colour's opacity, so make that full first
    g.setOpacity (1.0f);
    // Shadow one pixel right and down, then the paint over it.
    g.drawImageAt (shadow, b.getX() + 1, b.getY() + 1);
    g.drawImageAt (layer, b.getX(), b.getY());
}

// Engraved text: cut into a plate, so its upper edge is shadowed and its lower edge lit.
void engravedText (Graphics& g, const String& text, Rectangle<float> area, const Font& font, Colour fill,
                   Justification just = Justification::centred)
{
    // never cut a label: squeeze it horizontally a little instead when it is too long
    const float natural = (float) font.getStringWidth (text);
    // Example: a 150 px string in a 120 px area is drawn at 0.8 horizontal scale; the squeeze
    // never goes below 0.6.
    const auto f = natural > area.getWidth() ? font.withHorizontalScale (jmax (0.6f, area.getWidth() / natural)) : font;
    g.setFont (f);
    // Three passes in order: a faint light copy 1.2 px lower, a dark copy 0.9 px higher, then the
    // fill over both, which leaves only thin lit and shadowed rims visible.
    g.setColour (Colours::white.withAlpha (0.22f));
    g.drawText (text, area.translated (0.0f, 1.2f), just, false);
    g.setColour (Colours::black.withAlpha (0.8f));
    g.drawText (text, area.translated (0.0f, -0.9f), just, false);
    g.setColour (fill);
    g.drawText (text, area, just, false);
}

// A separate metal plate screwed onto the panel: drop shadow, its own texture, a bevelled
// edge and a screw in each corner.
void plate (Graphics& g, Rectangle<float> r, float corner, const MetalFinish& finish, bool screws = true, float screwInset = 9.0f,
            float shadow = 1.0f)
{
    // Order matters: shadow, texture, bevel, outline, then screws, each over the previous. The
    // texture uses r as its world rectangle, so its grain matches the panel's scale.
    Path p;
    p.addRoundedRectangle (r, corner);
    shadowFor (g, p, 10.0f, { 2, 5 }, 0.75f * shadow);
    const auto tex = makeMetal (jmax (1, (int) r.getWidth()), jmax (1, (int) r.getHeight()), finish, r);
    drawTexture (g, p, tex, r);
    bevel (g, p, r, 2.0f, true);
    g.setColour (Colours::black.withAlpha (0.7f));
    g.strokePath (p, PathStrokeType (0.8f));

    // Screws only on plates big enough for them: with inset 8 the plate must be over 32 wide and
    // 16 tall. Screw radius is 16% of the height capped at 4.5, so a 24 px tag gets 3.84.
    if (screws && r.getWidth() > screwInset * 4.0f && r.getHeight() > screwInset * 2.0f)
    {
        const auto s = jmin (4.5f, r.getHeight() * 0.16f);
        // k starts at the finish seed and steps per screw, and the slot angle is 0.4 + 0.9 × (k %
        // 5), so the four screws on a plate, and plates with other seeds, are turned differently.
        // Their rust halo is 0.6 of the finish's rust.
        uint32 k = finish.seed;
        for (auto c : { Point<float> (r.getX() + screwInset, r.getY() + screwInset), Point<float> (r.getRight() - screwInset, r.getY() + screwInset),
                        Point<float> (r.getX() + screwInset, r.getBottom() - screwInset), Point<float> (r.getRight() - screwInset, r.getBottom() - screwInset) })
            rivet (g, c, s, finish.base.brighter (0.25f), finish.rust * 0.6f, true, 0.4f + 0.9f * (float) (k++ % 5));
    }
}

// A dark glass display window set into the panel: recess, bezel and a faint reflection.
void displayWindow (Graphics& g, Rectangle<float> r, float bezel, Colour tint, float corner = 4.0f)
{
    // The bezel frame is r grown by bezel on every side, with its corner radius grown by 0.6 of
    // the bezel. The glass then fills r on top with a vertical tint gradient and an inner shadow
    // capped at 8 px or 40% of the height, so thin windows are not filled by shadow.
    const auto outer = r.expanded (bezel);
    Path frame;
    frame.addRoundedRectangle (outer, corner + bezel * 0.6f);
    shadowFor (g, frame, 6.0f, { 0, 2 }, 0.6f);
    ColourGradient rim (Colour (0xff5a5a56), outer.getX(), outer.getY(), Colour (0xff141413), outer.getX(), outer.getBottom(), false);
    g.setGradientFill (rim);
    g.fillPath (frame);
    bevel (g, frame, outer, 1.4f, true, 0.9f);

    Path glass;
    glass.addRoundedRectangle (r, corner);
    ColourGradient deep (tint.darker (0.6f), r.getX(), r.getY(), tint.darker (2.5f), r.getX(), r.getBottom(), false);
    g.setGradientFill (deep);
    g.fillPath (glass);
    innerShadow (g, glass, jmin (8.0f, r.getHeight() * 0.4f), { 0, 2 }, 0.9f);
    {
        Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (glass);
        // The sheen is a quadrilateral over the left side, 55% of the width at the top and 35% at
        // the bottom, which gives a slanted reflection edge.
        Path sheen;
        sheen.startNewSubPath (r.getX(), r.getY());
        sheen.lineTo (r.getX() + r.getWidth() * 0.55f, r.getY());
        sheen.lineTo (r.getX() + r.getWidth() * 0.35f, r.getBottom());
        sheen.lineTo (r.getX(), r.getBottom());
        sheen.closeSubPath();
        g.setColour (Colours::white.withAlpha (0.035f));
        g.fillPath (sheen);
    }
    g.setColour (Colours::black.withAlpha (0.9f));
    g.drawRoundedRectangle (r, corner, 1.0f);
}

// Yellow and black hazard stripes, worn.
Image hazardStripes (int w, int h, uint32 seed, float stripe = 18.0f)
{
    // Each dark stripe is a parallelogram stripe wide, leaning right by h over the image height,
    // and the period is two stripe widths. Starting at -2h and running past w + h keeps the
    // leaning stripes covering both side edges.
    Image img (Image::ARGB, w, h, true);
    {
        Graphics g (img);
        g.fillAll (Colour (0xffd9a514));
        g.setColour (Colour (0xff141210));
        for (float x = -(float) h * 2.0f; x < (float) w + (float) h; x += stripe * 2.0f)
        {
            Path p;
            p.startNewSubPath (x, (float) h);
            p.lineTo (x + stripe, (float) h);
            p.lineTo (x + stripe + (float) h, 0.0f);
            p.lineTo (x + (float) h, 0.0f);
            p.closeSubPath();
            g.fillPath (p);
        }
    }
    // Heavy wear, so the plate beneath shows through the chipped stripes.
    wear (img, 0.55f, seed, 5.0f);
    return img;
}

// A warning plate: hazard border, pale enamel centre, a triangle and a few words.
void warningPlate (Graphics& g, Rectangle<float> r, const StringArray& lines, uint32 seed, bool vertical = false)
{
    // Builds up in layers: a screwed steel plate, hazard stripes on its centre inset 16 px, a pale
    // enamel panel inset further (more at top and bottom in the vertical form), a triangle with an
    // exclamation mark, and the text beside or below it.
    MetalFinish steel { Colour (0xff4a4944), Colour (0xff1c1b19), Colour (0xff7a7870), 0.12f, 0.05f, 0.2f, 0.5f, 0.5f, seed };
    plate (g, r, 4.0f, steel, true, 8.0f);

    const auto inner = r.reduced (16.0f, 16.0f);
    Path ip;
    ip.addRoundedRectangle (inner, 3.0f);
    const auto stripes = hazardStripes ((int) inner.getWidth(), (int) inner.getHeight(), seed + 3);
    drawTexture (g, ip, stripes, inner, 0.95f);

    const auto enamel = vertical ? inner.reduced (7.0f, 14.0f) : inner.reduced (12.0f, 9.0f);
    Path ep;
    ep.addRoundedRectangle (enamel, 2.0f);
    Image e (Image::ARGB, (int) enamel.getWidth(), (int) enamel.getHeight(), true);
    {
        Graphics eg (e);
        eg.fillAll (Colour (0xffd8d0b8));
    }
    wear (e, 0.35f, seed + 9, 7.0f);
    drawTexture (g, ep, e, enamel);

    // warning triangle
    const float ts = jmin (enamel.getWidth(), enamel.getHeight()) * (vertical ? 0.42f : 0.62f);
    // The triangle size ts is 42% (vertical) or 62% of the enamel's shorter side; it sits near the
    // top of a vertical plate and near the left of a horizontal one, and the text area is trimmed
    // by 1.35 or 1.45 ts to clear it.
    const Point<float> tc = vertical ? Point<float> (enamel.getCentreX(), enamel.getY() + ts * 0.7f)
                                     : Point<float> (enamel.getX() + ts * 0.75f, enamel.getCentreY());
    Path tri;
    tri.addTriangle (tc.x, tc.y - ts * 0.5f, tc.x - ts * 0.55f, tc.y + ts * 0.45f, tc.x + ts * 0.55f, tc.y + ts * 0.45f);
    g.setColour (Colour (0xff161412));
    g.strokePath (tri, PathStrokeType (ts * 0.09f, PathStrokeType::curved, PathStrokeType::rounded));
    g.setFont (fonts().head (ts * 0.6f, 0.0f));
    g.drawText ("!", Rectangle<float> (tc.x - ts * 0.3f, tc.y - ts * 0.24f, ts * 0.6f, ts * 0.6f), Justification::centred);

    auto textArea = vertical ? enamel.withTrimmedTop (ts * 1.35f).reduced (4.0f, 4.0f)
                             : enamel.withTrimmedLeft (ts * 1.45f).reduced (2.0f, 3.0f);
    // Line height splits the text area evenly but is capped at 30 (vertical) or 24, and the lines
    // are centred as a block: 3 lines in a 60 px area get 20 px each. An empty list draws no text.
    // The first line is set larger, and drawFittedText may squeeze any line to half width rather
    // than wrap it.
    const float lh = jmin (textArea.getHeight() / (float) jmax (1, lines.size()), vertical ? 30.0f : 24.0f);
    auto ta = textArea.withSizeKeepingCentre (textArea.getWidth(), lh * (float) lines.size());
    for (int i = 0; i < lines.size(); ++i)
    {
        g.setColour (Colour (0xff1a1614));
        g.setFont (fonts().head (lh * (i == 0 ? 0.98f : 0.8f), 0.02f));
        g.drawFittedText (lines[i], ta.removeFromTop (lh).toNearestInt(), Justification::centred, 1, 0.5f);
    }
}

// A seam between two panel sheets: a dark groove with a lit lower lip.
void seam (Graphics& g, Point<float> a, Point<float> b)
{
    // A dark 2.2 px groove; the lit line sits 1.6 px lower for a mostly horizontal seam, 1.6 px to
    // the right otherwise, forming the lip.
    g.setColour (Colours::black.withAlpha (0.75f));
    g.drawLine (a.x, a.y, b.x, b.y, 2.2f);
    g.setColour (Colours::white.withAlpha (0.10f));
    const bool horizontal = std::abs (b.y - a.y) < std::abs (b.x - a.x);
    g.drawLine (a.x + (horizontal ? 0 : 1.6f), a.y + (horizontal ? 1.6f : 0), b.x + (horizontal ? 0 : 1.6f), b.y + (horizontal ? 1.6f : 0), 1.0f);
}

// n counts intervals, at least 1, and n + 1 rivets are placed with one on each end, the spacing
// stretched so the last lands exactly on b. Example: 14 to 1118 at 46 gives 1104 / 46 = 24
// intervals and 25 rivets exactly 46 apart; a 10 px row still gets 2.
void rivetRow (Graphics& g, Point<float> a, Point<float> b, float spacing, float r, Colour metal, float rust)
{
    const auto len = a.getDistanceFrom (b);
    const int n = jmax (1, (int) (len / spacing));
    for (int i = 0; i <= n; ++i)
        rivet (g, a + (b - a) * ((float) i / (float) n), r, metal, rust);
}

// The freeze push button in its square bezel with FREEZE above and below, drawn into the
// 117 x 142 box of the pressed picture. The panels paint the same button unlit where the
// pressed picture will be placed, so switching freeze on swaps only the cap.
void freezeButton (Graphics& g, Rectangle<float> box, bool pressed, const Fonts& f)
{
    // Everything below is drawn in the fixed freezeW × freezeH design space, and the transform
    // scales and moves it onto box; the saved state undoes it afterwards. Housing, bezel, screws
    // and well are the same in both states; only labels, glow, cap size, offset and colours
    // change, so the pressed picture lines up with the unlit one.
    Graphics::ScopedSaveState save (g);
    g.addTransform (AffineTransform::scale (box.getWidth() / (float) freezeW, box.getHeight() / (float) freezeH)
                        .translated (box.getX(), box.getY()));

    const Rectangle<float> b (0.0f, 0.0f, (float) freezeW, (float) freezeH);
    // housing
    Path housing;
    housing.addRoundedRectangle (b.reduced (1.0f), 7.0f);
    ColourGradient hg (Colour (0xff3b3b38), 0, 0, Colour (0xff121211), 0, (float) freezeH, false);
    g.setGradientFill (hg);
    g.fillPath (housing);
    bevel (g, housing, b, 2.0f, true);

    // labels
    const auto labelColour = pressed ? Colour (0xffffd8c8) : Colour (0xffd7cfbd);
    // Labels top and bottom: the lower box ends 3 px above the housing's bottom edge.
    engravedText (g, "FREEZE", { 0.0f, 3.0f, (float) freezeW, 20.0f }, f.head (20.0f, 0.18f), labelColour);
    engravedText (g, "FREEZE", { 0.0f, (float) freezeH - 23.0f, (float) freezeW, 20.0f }, f.head (20.0f, 0.18f), labelColour);

    // square bezel
    const Rectangle<float> bez (11.0f, 25.0f, 95.0f, 92.0f);
    Path bp;
    bp.addRoundedRectangle (bez, 6.0f);
    ColourGradient bg (Colour (0xff8a8a84), bez.getX(), bez.getY(), Colour (0xff2a2a28), bez.getRight(), bez.getBottom(), false);
    g.setGradientFill (bg);
    g.fillPath (bp);
    g.setColour (Colours::black.withAlpha (0.8f));
    g.strokePath (bp, PathStrokeType (1.0f));
    // Four screws, each 7 px in from a corner of the bezel.
    for (auto c : { Point<float> (18.0f, 32.0f), Point<float> (99.0f, 32.0f), Point<float> (18.0f, 110.0f), Point<float> (99.0f, 110.0f) })
        rivet (g, c, 3.0f, Colour (0xff77756e), 0.0f, true, 0.7f);

    // well
    const auto centre = bez.getCentre();
    // The well's radius, 37, exceeds either cap's, 30 or 31.5, which leaves a dark ring around the
    // cap.
    const float wellR = 37.0f;
    Path well;
    well.addEllipse (centre.x - wellR, centre.y - wellR, wellR * 2.0f, wellR * 2.0f);
    g.setColour (Colour (0xff050505));
    g.fillPath (well);
    innerShadow (g, well, 8.0f, { 0, 3 }, 1.0f);

    // cap
    const float capR = pressed ? 30.0f : 31.5f;
    // A pressed cap is smaller and sits 1.5 px low; an unlit cap stands 1 px high and throws a
    // shadow into the well.
    const auto cc = centre.translated (0.0f, pressed ? 1.5f : -1.0f);
    // Pressed: a red glow fills the well out to 4 px past its rim, beneath the cap, in place of
    // the cap's shadow.
    if (pressed)
    {
        ColourGradient glow (Colour (0xffff3a1a).withAlpha (0.9f), centre.x, centre.y, Colour (0xffff2e14).withAlpha (0.0f), centre.x, centre.y + wellR + 4.0f, true);
        g.setGradientFill (glow);
        g.fillEllipse (centre.x - wellR - 4.0f, centre.y - wellR - 4.0f, (wellR + 4.0f) * 2.0f, (wellR + 4.0f) * 2.0f);
    }
    else
    {
        Path capShadow;
        capShadow.addEllipse (cc.x - capR, cc.y - capR, capR * 2.0f, capR * 2.0f);
        shadowFor (g, capShadow, 6.0f, { 0, 4 }, 0.9f);
    }

    const Colour capBase = pressed ? Colour (0xffff3b1c) : Colour (0xff8e140c);
    ColourGradient cap (pressed ? Colour (0xffffd0a0) : Colour (0xffe0604a), cc.x - capR * 0.35f, cc.y - capR * 0.45f,
                        capBase.darker (pressed ? 0.4f : 1.3f), cc.x + capR * 0.4f, cc.y + capR * 1.05f, true);
    cap.addColour (0.28, capBase.brighter (pressed ? 0.3f : 0.0f));
    g.setGradientFill (cap);
    g.fillEllipse (cc.x - capR, cc.y - capR, capR * 2.0f, capR * 2.0f);

    // concentric grip ring and a specular highlight
    g.setColour (Colours::black.withAlpha (pressed ? 0.25f : 0.4f));
    g.drawEllipse (cc.x - capR * 0.72f, cc.y - capR * 0.72f, capR * 1.44f, capR * 1.44f, 1.2f);
    g.setColour (Colours::white.withAlpha (pressed ? 0.25f : 0.14f));
    g.drawEllipse (cc.x - capR * 0.72f, cc.y - capR * 0.72f + 1.0f, capR * 1.44f, capR * 1.44f, 0.8f);
    ColourGradient highlight (Colours::white.withAlpha (pressed ? 0.75f : 0.45f), cc.x - capR * 0.3f, cc.y - capR * 0.55f,
                         Colours::white.withAlpha (0.0f), cc.x - capR * 0.3f, cc.y - capR * 0.05f, true);
    g.setGradientFill (highlight);
    g.fillEllipse (cc.x - capR * 0.7f, cc.y - capR * 0.85f, capR * 0.8f, capR * 0.55f);
    g.setColour (Colours::black.withAlpha (0.7f));
    g.drawEllipse (cc.x - capR, cc.y - capR, capR * 2.0f, capR * 2.0f, 1.0f);

    // snowflake-like freeze mark on the cap
    g.setColour (pressed ? Colour (0xfffff0e0).withAlpha (0.85f) : Colour (0xff2a0503).withAlpha (0.6f));
    // Three lines through the centre at 0°, 60° and 120° make a six-armed star, each arm 0.42 of
    // the cap radius long.
    for (int i = 0; i < 3; ++i)
    {
        const auto a = MathConstants<float>::pi * (float) i / 3.0f;
        const auto dx = std::sin (a) * capR * 0.42f, dy = std::cos (a) * capR * 0.42f;
        g.drawLine (cc.x - dx, cc.y - dy, cc.x + dx, cc.y + dy, 2.2f);
    }
}

// Where the pressed picture lands inside a freeze comp: fitted with its aspect ratio kept
// and centred, exactly as the editor places it.
Rectangle<float> freezePlace (Rectangle<float> comp)
{
    // Fits the design box into comp keeping its aspect ratio and centres it. Example: a 117 × 200
    // comp gives scale min(117/117, 200/142) = 1, so the picture keeps its size and sits 29 px
    // down from the comp's top.
    return RectanglePlacement (RectanglePlacement::centred)
        .appliedTo (Rectangle<float> ((float) freezeW, (float) freezeH), comp);
}

// Overall light: a soft pool of light from the top and darker corners.
void lighting (Graphics& g, float strength)
{
    // Two radial fills over the whole panel: a faint white pool centred a fifth of the way down
    // and gone by 95% of the height, then a vignette clear out to 55% of the way from the centre
    // to the corners, darkening to 0.55 × strength at the corners.
    ColourGradient pool (Colours::white.withAlpha (0.07f * strength), panelW * 0.5f, panelH * 0.2f,
                         Colours::black.withAlpha (0.0f), panelW * 0.5f, panelH * 0.95f, true);
    g.setGradientFill (pool);
    g.fillRect (0, 0, panelW, panelH);
    ColourGradient vignette (Colours::black.withAlpha (0.0f), panelW * 0.5f, panelH * 0.5f,
                             Colours::black.withAlpha (0.55f * strength), 0.0f, 0.0f, true);
    vignette.addColour (0.55, Colours::black.withAlpha (0.0f));
    g.setGradientFill (vignette);
    g.fillRect (0, 0, panelW, panelH);
}

// Flattens src onto black: any transparency in it shows as black in the opaque RGB result.
Image toRGB (const Image& src)
{
    Image out (Image::RGB, src.getWidth(), src.getHeight(), true);
    Graphics g (out);
    g.fillAll (Colours::black);
    g.drawImageAt (src, 0, 0);
    return out;
}

// The old file is deleted first because FileOutputStream appends to an existing file. A failure to
// open or encode is reported on stderr with false; success prints the size on stdout.
bool writePng (const Image& img, const File& file)
{
    file.deleteFile();
    FileOutputStream out (file);
    if (! out.openedOk() || ! PNGImageFormat().writeImageToStream (img, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << std::endl;
        return false;
    }
    std::cout << "wrote " << file.getFullPathName() << " (" << img.getWidth() << " x " << img.getHeight() << ")" << std::endl;
    return true;
}

//==============================================================================
// The hand-wheel knob: an iron wheel seen from the front, built as a height field (rim,
// spokes, lugs and hub collar) and lit per pixel, so the cast iron has real relief.

struct WheelSample
{
    float sdf = 1e9f;   // signed distance to the iron outline (negative inside)
    // Relief height of the tallest part covering the point; 0 outside the iron.
    float height = 0.0f;
    int part = 0;       // 0 nothing, 1 rim, 2 spoke, 3 lug, 4 collar, 5 hub
};

float segmentDistance (Point<float> p, Point<float> a, Point<float> b, float& along)
{
    const auto ab = b - a, ap = p - a;
    along = jlimit (0.0f, 1.0f, (ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y));
    return p.getDistanceFrom (a + ab * along);
}

// Samples the wheel as a union of parts: sdf keeps the minimum over all parts, so the outline is
// their union, and height keeps the tallest part covering the point, within half a pixel. Peak
// heights: spokes 22, rim 30, collar 36, lugs 38 and the hub 48, which overrides everything inside
// its radius. Sizes are in knob image pixels around its centre.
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
        // Example: 10.5 px from the rim's centre line, dr / rimHalf is 0.5 and the height is 30 ×
        // √0.75 ≈ 26; the iron ends 21 px either side of radius 163.
        consider (dr - rimHalf, 30.0f * std::sqrt (jmax (0.0f, 1.0f - (dr / rimHalf) * (dr / rimHalf))), 1);
    }

    // eight spokes, tapering towards the rim, a touch lower than the rim
    for (int i = 0; i < 8; ++i)
    {
        // dir points straight up for i 0 and turns clockwise on screen by 45° per spoke, the same
        // convention the lugs, bolts and position mark use.
        const auto a = MathConstants<float>::twoPi * (float) i / 8.0f;
        const Point<float> dir (std::sin (a), -std::cos (a));
        float along = 0.0f;
        // Each spoke starts 6 px inside the collar, so its end is buried under it, and runs to the
        // rim's centre line.
        const auto dist = segmentDistance (p, c + dir * (collarR - 6.0f), c + dir * rimR, along);
        // Half width 14 at the collar end narrowing to 9 at the rim. The +2 keeps the spoke's
        // height above zero right to its outline, where it must exceed the 0 of an empty sample to
        // claim the pixel.
        const float half = 14.0f - 5.0f * along;
        const auto t = dist / half;
        consider (dist - half, 20.0f * std::sqrt (jmax (0.0f, 1.0f - t * t)) + 2.0f, 2);
    }

    // four bolted lugs where the diagonal spokes meet the rim
    for (int i = 0; i < 4; ++i)
    {
        // Angles of 45°, 135°, 225° and 315°, on the four diagonal spokes, with centres on the
        // rim's centre line.
        const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 4.0f;
        const Point<float> lc = c + Point<float> (std::sin (a), -std::cos (a)) * rimR;
        const auto dl = p.getDistanceFrom (lc);
        const float lugR = 29.0f;
        const auto t = dl / lugR;
        // t to the fourth power keeps the lug nearly flat at 38 until close to its edge, where it
        // falls to 30; at t 0.8 it is still about 36.
        consider (dl - lugR, 30.0f + 8.0f * std::sqrt (jmax (0.0f, 1.0f - t * t * t * t)), 3);
    }

    // the collar around the hub
    {
        const auto t = d / collarR;
        // A cubic falloff gives the collar a flatter top than the rim's circular profile.
        consider (d - collarR, 26.0f + 10.0f * std::sqrt (jmax (0.0f, 1.0f - t * t * t)), 4);
    }

    // the hub disc itself sits inside the collar
    if (d < hubR)
    {
        // The hub sets height and part directly, bypassing consider, so it always shows inside
        // radius 47; sdf is already negative there from the collar.
        const auto t = d / hubR;
        s.height = 34.0f + 14.0f * std::sqrt (jmax (0.0f, 1.0f - t * t));
        s.part = 5;
    }
    return s;
}

// Three passes: sample coverage, height and part per pixel; blur the height for occlusion; then
// shade each covered pixel from its height-field normal, a fixed light, occlusion and part colour.
// Bolts, position mark and hub markings are drawn over the shaded image last. mainControl chooses
// the amber hub with the trefoil rather than brass, and the roughness seed.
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
            // Coverage counts how many of 9 subpixel points lie inside the outline, so 6 of 9
            // gives alpha 0.667; height and part come from the pixel centre alone.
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
    // Three passes of a separable 13-tap box blur (radius 6, horizontal then vertical) approximate
    // a Gaussian; indices clamp at the border, so edge pixels repeat instead of reading outside.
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

    // The iron roughness seed differs between the two wheels so they are not copies; n2 for grime
    // and rust and n3 for wear and pitting are shared.
    const Noise n { mainControl ? 71u : 37u }, n2 { 913u }, n3 { 4242u };
    // Light from the upper left and towards the viewer; ll normalises it wherever it is used.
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
                // Uncovered pixels stay transparent, since the image was created cleared.
                if (alpha[i] <= 0.0f)
                    continue;

                // normal from the height field, with a little cast-iron roughness
                const float roughAmt = part[i] == 5 ? 0.0f : 0.9f;
                const float rough = (n.fbm ((float) x * 0.22f, (float) y * 0.22f, 3) - 0.5f) * roughAmt;
                // Central differences give the slope, negated so the normal leans away from rising
                // ground. nz 1.6 sets how steep the relief looks: a larger value flattens it.
                float nx = -(hAt (x + 1, y) - hAt (x - 1, y)) * 0.5f + rough;
                float ny = -(hAt (x, y + 1) - hAt (x, y - 1)) * 0.5f + (n.fbm ((float) x * 0.22f + 40.0f, (float) y * 0.22f, 3) - 0.5f) * roughAmt;
                float nz = 1.6f;
                const float nl = std::sqrt (nx * nx + ny * ny + nz * nz);
                nx /= nl; ny /= nl; nz /= nl;

                // Lambert term, clamped at zero for surfaces turned away from the light.
                const float diffuse = jmax (0.0f, (nx * lx + ny * ly + nz * lz) / ll);
                // Blinn half vector between light and the viewer (straight on)
                float hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.0f;
                const float hl = std::sqrt (hx * hx + hy * hy + hz * hz);
                hx /= hl; hy /= hl; hz /= hl;
                const float ndoth = jmax (0.0f, nx * hx + ny * hy + nz * hz);

                // Occlusion: where the blurred height exceeds the point's own, the point lies in a
                // crease. Example: blur 30 over height 10 gives 1 - 0.9 = 0.1, clamped to 0.35; a
                // point higher than its surroundings gives more than 1, clamped to 1.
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
                        // Rings repeat about every 4.8 px (2π / 1.3); grime and distance from the
                        // centre darken the brass further, to a combined blend of at most 0.77.
                        base = mix (Colour (0xffc29a45), Colour (0xff7d5a20), rings * 0.12f + grime * 0.35f + smooth (10.0f, 47.0f, d) * 0.3f);
                        specular = 0.9f; shininess = 22.0f;
                    }
                }
                else
                {
                    // dark painted cast iron; the paint wears off on the high points to
                    // bright metal and rust gathers in the low creases
                    const float wearMask = smooth (0.58f, 0.72f, n3.fbm ((float) x / 9.0f, (float) y / 9.0f, 4)) * smooth (0.55f, 0.95f, height[i] / 38.0f);
                    // wearMask needs both high noise and a height between about 21 and 36 px, 0.55
                    // to 0.95 of 38, so only the tops of rim, lugs and collar show bare metal.
                    base = mix (Colour (0xff2a2b2e), Colour (0xff3d3f44), grime);
                    base = mix (base, Colour (0xff8d8b86), wearMask * 0.85f);
                    // Rust needs high noise and grows in occluded creases: 1 - 0.6 ao runs from
                    // 0.4 on open surfaces to 0.79 at the strongest occlusion, and the 1.2 gain
                    // lets mix clamp the strongest spots to full rust.
                    const float rustMask = smooth (0.55f, 0.75f, n2.fbm ((float) x / 14.0f + 3.0f, (float) y / 14.0f, 5)) * (1.0f - ao * 0.6f);
                    base = mix (base, rustColour (grime, n3.value ((float) x, (float) y)), rustMask * 1.2f);
                    // Bare metal shines more: specular 0.35 with exponent 18 on paint, up to 0.85
                    // and 48 where fully worn.
                    specular = 0.35f + 0.5f * wearMask; shininess = 18.0f + 30.0f * wearMask;
                }

                // A 0.28 ambient floor plus diffuse light, both scaled by occlusion, so deep
                // creases keep about a tenth of full light.
                const float lightAmt = 0.28f + 0.95f * diffuse;
                Colour c = base.withMultipliedBrightness (lightAmt * ao);
                // Blinn-Phong highlight capped at 90% white; the supersampled coverage becomes the
                // pixel's alpha.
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
        // Bolts sit on the lug centres, at the same diagonals and radius 163 as wheelAt, each
        // turned by its own angle.
        const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 4.0f;
        hexBolt (g, c + Point<float> (std::sin (a), -std::cos (a)) * 163.0f, 12.0f, Colour (0xff55534f), a);
    }

    // the position mark: a worn cream stripe along the upper spoke and a notch on the rim,
    // so the wheel's turn reads at a glance
    {
        // The mark is drawn into its own layer so wear chips only the paint, then composited at
        // full opacity: a stripe from 150 to 68 px above the centre along the upper spoke and a
        // downward triangle 178 to 160 px above it, on the rim.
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
        // A central disc of radius 0.15 R and three 60° blades centred 120° apart, the first at
        // 60°, each a pie segment of radius 0.86 R with a hole of 0.28 of that radius.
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
        g.setColour (Colours::black.withAlpha (0.6f));
        // A dark ring at radius 47 outlines the hub on both wheels.
        g.drawEllipse (c.x - 47.0f, c.y - 47.0f, 94.0f, 94.0f, 2.0f);
    }
    else
    {
        g.setColour (Colours::black.withAlpha (0.55f));
        g.drawEllipse (c.x - 47.0f, c.y - 47.0f, 94.0f, 94.0f, 2.0f);
    }
    return img;
}

// The dark fill shows in the housing's rounded corners, so they come out dark rather than
// transparent when main flattens the picture.
Image paintFreezePressed()
{
    Image img (Image::ARGB, freezeW, freezeH, true);
    Graphics g (img);
    g.fillAll (Colour (0xff101010));
    freezeButton (g, { 0.0f, 0.0f, (float) freezeW, (float) freezeH }, true, fonts());
    return img;
}

//==============================================================================
// Pieces of the lab panel.

const MetalFinish labSteel { Colour (0xff363733), Colour (0xff121210), Colour (0xff67655d), 0.10f, 0.07f, 0.30f, 0.85f, 0.5f, 11 };
// Finishes list their settings in MetalFinish's constructor order: base, dark, light, grain,
// brushed, mottle, rust, grime, seed.
const MetalFinish labPlate { Colour (0xff4b4a45), Colour (0xff1f1e1b), Colour (0xff85827a), 0.09f, 0.10f, 0.22f, 0.45f, 0.5f, 23 };
const MetalFinish brassPlate { Colour (0xff8e7238), Colour (0xff3e2e12), Colour (0xffc9a85c), 0.08f, 0.12f, 0.22f, 0.25f, 0.55f, 31 };
const Colour labelCream (0xffe4dcc4);

// Looks up a knob by name; a missing name yields a default Knob. The bay, opening and dome
// painters check that r is positive before drawing.
Layout::Knob knobOf (const Layout& l, const char* name)
{
    const auto it = l.knobs.find (name);
    return it != l.knobs.end() ? it->second : Layout::Knob {};
}

// A glass tank: caps top and bottom, side rails, a dark interior, a name plate above and
// a MIN / MAX scale beside it. The interior is exactly the layout's fluid area: the editor
// pours its liquid and glass there.
void labTank (Graphics& g, Rectangle<float> in, const String& name, bool scaleOnRight, uint32 seed)
{
    // in is the fluid area from the layout and is left exactly as given; everything else is built
    // outward from it: rails 16 px wide each side, caps 36 px tall above and below, the brass name
    // plate 82 px above the fluid's top (8 px clear of the upper cap) and the scale 20 px to one
    // side.
    const auto frame = in.expanded (16.0f, 0.0f);
    // shadow of the whole assembly
    Path body;
    // The assembly's shadow reaches 40 px above and below, past the 36 px caps, and is drawn
    // first, under everything.
    body.addRoundedRectangle (frame.expanded (6.0f, 40.0f), 10.0f);
    shadowFor (g, body, 18.0f, { 4, 10 }, 0.8f);

    // back wall of the tank: dark, with a faint vertical sheen like the far side of a tube
    Path interior;
    interior.addRectangle (in);
    {
        // Horizontal gradient with a dark centre and lighter bands near both sides, like the far
        // wall of a tube seen through glass.
        ColourGradient back (Colour (0xff050706), in.getX(), 0.0f, Colour (0xff050706), in.getRight(), 0.0f, false);
        back.addColour (0.22, Colour (0xff1a1f1c));
        back.addColour (0.5, Colour (0xff0c0f0d));
        back.addColour (0.8, Colour (0xff151917));
        g.setGradientFill (back);
        g.fillPath (interior);
        // graduation lines etched on the back wall
        g.setColour (Colours::white.withAlpha (0.06f));
        // Nine marks at each tenth of the height, the fifth one longer.
        for (int i = 1; i < 10; ++i)
        {
            const auto y = in.getY() + in.getHeight() * (float) i / 10.0f;
            g.drawLine (in.getX() + 8.0f, y, in.getX() + (i % 5 == 0 ? 40.0f : 22.0f), y, 1.0f);
        }
        innerShadow (g, interior, 14.0f, { 0, 0 }, 0.9f);
    }

    // side rails
    for (const auto rail : { Rectangle<float> (frame.getX(), in.getY(), 16.0f, in.getHeight()),
                             Rectangle<float> (in.getRight(), in.getY(), 16.0f, in.getHeight()) })
    {
        Path rp;
        rp.addRectangle (rail);
        ColourGradient cyl (Colour (0xff2a2a28), rail.getX(), 0.0f, Colour (0xff151514), rail.getRight(), 0.0f, false);
        cyl.addColour (0.35, Colour (0xff8a8880));
        cyl.addColour (0.55, Colour (0xff55534e));
        g.setGradientFill (cyl);
        g.fillPath (rp);
        // A heavily rusted texture drawn at 25% over the shaded rail adds spots without hiding the
        // cylinder shading.
        const auto tex = makeMetal ((int) rail.getWidth(), (int) rail.getHeight(), { Colour (0xff808080), Colour (0xff303030), Colour (0xffc0c0c0), 0.1f, 0.0f, 0.3f, 0.8f, 0.0f, seed + 5 }, rail);
        drawTexture (g, rp, tex, rail, 0.25f);
    }

    // caps: heavy cylindrical bands with bolts
    for (const bool top : { true, false })
    {
        // The top cap rests on the fluid's top edge and the bottom cap starts at its bottom edge;
        // both overhang the frame by 8 px each side.
        const Rectangle<float> cap (frame.getX() - 8.0f, top ? in.getY() - 36.0f : in.getBottom(), frame.getWidth() + 16.0f, 36.0f);
        Path cp;
        cp.addRoundedRectangle (cap, 5.0f);
        ColourGradient band (Colour (0xff1c1c1a), 0.0f, cap.getY(), Colour (0xff121211), 0.0f, cap.getBottom(), false);
        band.addColour (0.25, Colour (0xff7c7a72));
        band.addColour (0.45, Colour (0xff4d4b46));
        band.addColour (0.8, Colour (0xff2b2a27));
        g.setGradientFill (band);
        g.fillPath (cp);
        const auto tex = makeMetal ((int) cap.getWidth(), (int) cap.getHeight(), { Colour (0xff707070), Colour (0xff202020), Colour (0xffb0b0b0), 0.12f, 0.1f, 0.3f, 1.0f, 0.2f, seed + (top ? 7u : 9u) }, cap);
        drawTexture (g, cp, tex, cap, 0.45f);
        g.setColour (Colours::black.withAlpha (0.8f));
        g.strokePath (cp, PathStrokeType (1.0f));
        // Five bolts spread evenly between 14 px from each end, each turned a little further than
        // the last.
        for (int i = 0; i < 5; ++i)
            hexBolt (g, { cap.getX() + 14.0f + (cap.getWidth() - 28.0f) * (float) i / 4.0f, cap.getCentreY() }, 6.0f, Colour (0xff68665e), 0.3f * (float) i);
    }

    // shadow of the top cap falling into the tank
    {
        // Drawn after the caps and clipped to the fluid area: a 26 px dark fade beneath the top
        // cap.
        Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (interior);
        ColourGradient sh (Colours::black.withAlpha (0.7f), 0.0f, in.getY(), Colours::black.withAlpha (0.0f), 0.0f, in.getY() + 26.0f, false);
        g.setGradientFill (sh);
        g.fillRect (in.withHeight (26.0f));
    }

    // name plate above the tank
    const Rectangle<float> np (in.getX() - 6.0f, in.getY() - 82.0f, in.getWidth() + 12.0f, 38.0f);
    plate (g, np, 3.0f, brassPlate, true, 8.0f);
    engravedText (g, name, np.reduced (18.0f, 2.0f).translated (0.0f, 2.0f), fonts().head (30.0f, 0.22f), Colour (0xff2a1d08));

    // MIN / MAX scale beside the tank, on the panel
    const float sx = scaleOnRight ? in.getRight() + 20.0f : in.getX() - 20.0f;
    const float dir = scaleOnRight ? 1.0f : -1.0f;
    const float top = in.getY() + 12.0f, bottom = in.getBottom() - 12.0f;
    for (int i = 0; i <= 20; ++i)
    {
        const auto y = top + (bottom - top) * (float) i / 20.0f;
        const float len = i % 10 == 0 ? 16.0f : (i % 5 == 0 ? 11.0f : 6.0f);
        g.setColour (Colours::black.withAlpha (0.7f));
        g.drawLine (sx, y + 1.0f, sx + dir * len, y + 1.0f, 2.0f);
        g.setColour (labelCream.withAlpha (0.8f));
        g.drawLine (sx, y, sx + dir * len, y, 1.6f);
    }
    // Labels are 38 px wide, starting just right of the scale, or ending 2 px before it on the
    // left, and justified towards it.
    const auto textX = scaleOnRight ? sx + 2.0f : sx - 40.0f;
    paintedText (g, "MAX", { textX, top - 24.0f, 38.0f, 16.0f }, fonts().head (17.0f, 0.12f), labelCream,
                 scaleOnRight ? Justification::centredLeft : Justification::centredRight, 0.25f, seed + 1);
    paintedText (g, "MIN", { textX, bottom + 8.0f, 38.0f, 16.0f }, fonts().head (17.0f, 0.12f), labelCream,
                 scaleOnRight ? Justification::centredLeft : Justification::centredRight, 0.25f, seed + 2);
}

// A knob bay: a recessed socket around the knob circle with a scale of ticks, the control's
// name above and a bezel for the readout below.
void labKnobBay (Graphics& g, const Layout::Knob& k, Rectangle<float> lcd, const String& name, uint32 seed)
{
    // Skipped when the knob has no radius. Radii build outward: the socket 9 px beyond the knob,
    // the flange 9 px more; the flange is shaded, textured at 45% and carries four bolts on the
    // diagonals halfway across it.
    if (k.r <= 0.0f)
        return;
    const Point<float> c (k.cx, k.cy);
    const float socketR = k.r + 9.0f;

    // mounting flange
    Path flange;
    flange.addEllipse (c.x - socketR - 9.0f, c.y - socketR - 9.0f, (socketR + 9.0f) * 2.0f, (socketR + 9.0f) * 2.0f);
    shadowFor (g, flange, 8.0f, { 1, 4 }, 0.8f);
    ColourGradient fl (Colour (0xff75736b), c.x - socketR, c.y - socketR, Colour (0xff1d1c1a), c.x + socketR, c.y + socketR, false);
    g.setGradientFill (fl);
    g.fillPath (flange);
    // The flange texture covers its bounding square, socket diameter plus 18, with that square as
    // its world rectangle.
    const auto ft = makeMetal ((int) (socketR * 2 + 18), (int) (socketR * 2 + 18), labPlate, { c.x - socketR - 9.0f, c.y - socketR - 9.0f, socketR * 2 + 18, socketR * 2 + 18 });
    drawTexture (g, flange, ft, flange.getBounds(), 0.45f);
    g.setColour (Colours::black.withAlpha (0.8f));
    g.strokePath (flange, PathStrokeType (1.0f));

    // the socket
    Path socket;
    socket.addEllipse (c.x - socketR, c.y - socketR, socketR * 2.0f, socketR * 2.0f);
    ColourGradient well (Colour (0xff1b1b19), c.x, c.y - socketR, Colour (0xff050505), c.x, c.y + socketR, false);
    g.setGradientFill (well);
    g.fillPath (socket);
    // The inner shadow darkens the socket's upper rim; the faint white ring 1 px lower lights its
    // lower rim.
    innerShadow (g, socket, 9.0f, { 0, 3 }, 1.0f);
    g.setColour (Colours::white.withAlpha (0.12f));
    g.drawEllipse (c.x - socketR, c.y - socketR + 1.0f, socketR * 2.0f, socketR * 2.0f, 1.0f);

    // four bolts on the flange
    for (int i = 0; i < 4; ++i)
    {
        const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 4.0f;
        rivet (g, c + Point<float> (std::sin (a), -std::cos (a)) * (socketR + 4.5f), 3.2f, Colour (0xff6f6c64), 0.4f, true, a);
    }

    // name above
    paintedText (g, name, { c.x - 60.0f, c.y - socketR - 37.0f, 120.0f, 24.0f }, fonts().head (27.0f, 0.16f), labelCream,
                 Justification::centred, 0.3f, seed);

    // the readout's bezel (the readout face itself is the editor's)
    if (lcd.getWidth() > 0.0f)
    {
        // The bezel is 5 px wider and 4 px taller than the readout on each side; the face gets a
        // dark fill with a corner radius of 24% of its height.
        const auto outer = lcd.expanded (5.0f, 4.0f);
        Path bz;
        bz.addRoundedRectangle (outer, 5.0f);
        shadowFor (g, bz, 5.0f, { 0, 2 }, 0.7f);
        ColourGradient bg (Colour (0xff6d6b64), outer.getX(), outer.getY(), Colour (0xff181816), outer.getX(), outer.getBottom(), false);
        g.setGradientFill (bg);
        g.fillPath (bz);
        Path face;
        face.addRoundedRectangle (lcd, 0.24f * lcd.getHeight());
        g.setColour (Colour (0xff0a130a));
        g.fillPath (face);
        innerShadow (g, face, 4.0f, { 0, 1 }, 0.9f);
    }
}

// A bezel ring 4 px beyond the lens with its shadow, then the lens, a small glint to its upper
// left and a dark outline. Only the unlit state is painted.
void lamp (Graphics& g, Point<float> c, float r)
{
    // bezel ring
    Path ring;
    ring.addEllipse (c.x - r - 4.0f, c.y - r - 4.0f, (r + 4.0f) * 2.0f, (r + 4.0f) * 2.0f);
    shadowFor (g, ring, 4.0f, { 0, 2 }, 0.8f);
    ColourGradient rg (Colour (0xffa09d94), c.x - r, c.y - r, Colour (0xff222220), c.x + r, c.y + r, false);
    g.setGradientFill (rg);
    g.fillPath (ring);
    // unlit glass: a dark yellow-green lens with a glint
    ColourGradient lens (Colour (0xff3c4316), c.x - r * 0.3f, c.y - r * 0.4f, Colour (0xff0b0d05), c.x + r * 0.4f, c.y + r, true);
    g.setGradientFill (lens);
    g.fillEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
    g.setColour (Colours::white.withAlpha (0.35f));
    g.fillEllipse (c.x - r * 0.55f, c.y - r * 0.62f, r * 0.5f, r * 0.32f);
    g.setColour (Colours::black.withAlpha (0.8f));
    g.drawEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f, 1.0f);
}

// The switch plate of the mode toggle: a toggle lever between two marked positions.
void toggleSwitchPlate (Graphics& g, Rectangle<float> r, const String& caption, const String& left, const String& right,
                        bool leverLeft, Colour accent, const MetalFinish& finish)
{
    // A plate without screws, a 32 × 12 slot at its centre and a 30 px lever standing over the
    // slot's left or right end. The position words fill the halves beside the slot; the word on
    // the lever's side takes accent, the other a dimmed cream.
    plate (g, r, 5.0f, finish, false);
    const auto slot = Rectangle<float> (r.getCentreX() - 16.0f, r.getCentreY() - 6.0f, 32.0f, 12.0f);
    Path sp;
    sp.addRoundedRectangle (slot, 6.0f);
    g.setColour (Colour (0xff070707));
    g.fillPath (sp);
    innerShadow (g, sp, 4.0f, { 0, 1 }, 1.0f);
    const float lx = leverLeft ? slot.getX() + 8.0f : slot.getRight() - 8.0f;
    Path lever;
    lever.addRoundedRectangle (lx - 6.0f, slot.getY() - 9.0f, 12.0f, 30.0f, 6.0f);
    shadowFor (g, lever, 4.0f, { 2, 3 }, 0.8f);
    ColourGradient lg (Colour (0xffe8e6dc), lx - 6.0f, 0.0f, Colour (0xff4a4844), lx + 6.0f, 0.0f, false);
    g.setGradientFill (lg);
    g.fillPath (lever);
    g.setColour (Colours::black.withAlpha (0.6f));
    g.strokePath (lever, PathStrokeType (0.8f));

    const auto font = fonts().head (jmin (22.0f, r.getHeight() * 0.55f), 0.08f);
    const float side = r.getWidth() * 0.5f - 20.0f;
    // fit shrinks the font so the longer word fits its half less 6 px and never enlarges it.
    // Example: a 200 px plate gives side 80, a 100 px word gives fit 0.74, and both words use that
    // height.
    const float fit = jmin (1.0f, (side - 6.0f) / (float) jmax (font.getStringWidth (left), font.getStringWidth (right)));
    const auto fitted = font.withHeight (font.getHeight() * fit);
    engravedText (g, left, r.withWidth (side).withTrimmedLeft (3.0f), fitted, leverLeft ? accent : labelCream.withAlpha (0.6f));
    engravedText (g, right, r.withTrimmedLeft (r.getWidth() - side).withTrimmedRight (3.0f), fitted, leverLeft ? labelCream.withAlpha (0.6f) : accent);
    // Caption 22 px above the plate, with a fixed wear seed.
    paintedText (g, caption, { r.getX(), r.getY() - 22.0f, r.getWidth(), 18.0f }, fonts().head (19.0f, 0.22f), labelCream,
                 Justification::centred, 0.2f, 404);
}

// The stroked outline casts the shadow. Then eight strokes go from full width and dark to 15%
// width and bright, each shifted up and left by up to 12% of the width, shading the tube as if lit
// from the upper left; the sine easing puts more of the steps near the bright end.
void pipe (Graphics& g, const Path& centreLine, float width, Colour metal)
{
    Path outline;
    PathStrokeType (width, PathStrokeType::curved, PathStrokeType::rounded).createStrokedPath (outline, centreLine);
    shadowFor (g, outline, 10.0f, { 3, 8 }, 0.7f);
    // shade the tube across its width by stroking narrower and narrower bands
    for (int i = 0; i < 8; ++i)
    {
        const float t = (float) i / 7.0f;
        const auto c = mix (metal.darker (1.4f), metal.brighter (0.7f), std::sin (t * MathConstants<float>::halfPi));
        g.setColour (c);
        g.strokePath (centreLine, PathStrokeType (width * (1.0f - t * 0.85f), PathStrokeType::curved, PathStrokeType::rounded),
                      AffineTransform::translation (-width * 0.12f * t, -width * 0.12f * t));
    }
}

//==============================================================================
Image paintLab (const Layout& L)
{
    // Rust gathers where water stands: along the outer edges and the two sheet seams, and
    // less in the open middle of each sheet.
    auto finish = labSteel;
    // Paints from the surface up: rusted steel, scratches, seams and rivets, pipes, tanks,
    // chamber, dome, readouts, bays, lamps, meter, freeze, preset, logo, title, switch, green
    // glow, warning plates, then the overall light. Each step covers the earlier ones, so the
    // pipes run beneath the tanks and the chamber.
    finish.streaks = 0.25f;
    finish.rustBias = [] (float x, float y) -> float
    {
        // Example: the middle of a sheet, 400 px from any edge and 250 from a seam, gets about
        // 0.56; a point on a seam far from the edges about 1.16; a panel corner about 1.3. The
        // threshold in makeMetal falls as this rises.
        const float edge = jmin (jmin (x, (float) panelW - x), jmin (y, (float) panelH - y));
        // 200 and 700 are the y positions of the two seams drawn below; the two must change
        // together.
        const float seamDist = jmin (std::abs (y - 200.0f), std::abs (y - 700.0f));
        return 0.55f + 0.75f * std::exp (-edge / 90.0f) + 0.6f * std::exp (-seamDist / 45.0f);
    };
    Image img = makeMetal (panelW, panelH, finish);
    Graphics g (img);

    // years of use: fine scratches, each a lit line with a dark lip beneath it
    {
        // A fixed seed makes the 140 scratches identical on every run.
        Random rnd (20240611);
        for (int i = 0; i < 140; ++i)
        {
            const Point<float> a (rnd.nextFloat() * panelW, rnd.nextFloat() * panelH);
            const auto angle = rnd.nextFloat() * MathConstants<float>::pi;
            const auto len = 8.0f + rnd.nextFloat() * 60.0f;
            const Point<float> b (a.x + std::cos (angle) * len, a.y + std::sin (angle) * len);
            Path sc;
            sc.startNewSubPath (a);
            // Each scratch is a slight curve, its control point jittered up to 3 px from the
            // midpoint; the dark copy 0.8 px lower is drawn first as its shadowed lip.
            sc.quadraticTo ((a.x + b.x) * 0.5f + rnd.nextFloat() * 6.0f - 3.0f, (a.y + b.y) * 0.5f + rnd.nextFloat() * 6.0f - 3.0f, b.x, b.y);
            g.setColour (Colours::black.withAlpha (0.25f));
            g.strokePath (sc, PathStrokeType (1.0f), AffineTransform::translation (0.0f, 0.8f));
            g.setColour (Colours::white.withAlpha (0.06f + 0.08f * rnd.nextFloat()));
            g.strokePath (sc, PathStrokeType (0.8f));
        }
    }

    // --- sheets and seams: the panel is three riveted sheets
    seam (g, { 0.0f, 700.0f }, { (float) panelW, 700.0f });
    seam (g, { 0.0f, 200.0f }, { (float) panelW, 200.0f });
    const auto steel = Colour (0xff5d5b55);
    // the top row leaves room for the caption of the mode switch
    rivetRow (g, { 14.0f, 14.0f }, { 1118.0f, 14.0f }, 46.0f, 4.2f, steel, 0.6f);
    rivetRow (g, { 1334.0f, 14.0f }, { panelW - 14.0f, 14.0f }, 36.0f, 4.2f, steel, 0.6f);
    rivetRow (g, { 14.0f, panelH - 14.0f }, { panelW - 14.0f, panelH - 14.0f }, 46.0f, 4.2f, steel, 0.6f);
    rivetRow (g, { 14.0f, 60.0f }, { 14.0f, panelH - 60.0f }, 46.0f, 4.2f, steel, 0.6f);
    rivetRow (g, { panelW - 14.0f, 60.0f }, { panelW - 14.0f, panelH - 60.0f }, 46.0f, 4.2f, steel, 0.6f);
    // Smaller rivets in short runs 12 px above the upper seam (188) and 12 px below the lower one
    // (712).
    rivetRow (g, { 40.0f, 188.0f }, { 520.0f, 188.0f }, 40.0f, 3.6f, steel, 0.5f);
    rivetRow (g, { 920.0f, 188.0f }, { 1410.0f, 188.0f }, 40.0f, 3.6f, steel, 0.5f);
    rivetRow (g, { 40.0f, 712.0f }, { 130.0f, 712.0f }, 40.0f, 3.6f, steel, 0.5f);

    // --- pipes behind the tanks, feeding the dome
    const auto chamber = rectOf (L.comp ("chamber"));
    const auto plenk = knobOf (L, "plenk");
    {
        const auto d = rectOf (L.comp ("detune_fluid")), s = rectOf (L.comp ("span_fluid"));
        const auto dr = rectOf (L.comp ("drive_fluid")), dt = rectOf (L.comp ("drift_fluid"));
        // The shared header line, 28 px above the lower seam. Each pipe starts 30 px below its
        // tank's fluid, inside the bottom cap that labTank paints over it later.
        const float py = 672.0f;
        // The detune and drift pipes run along the header to 30 px outside the chamber and rise to
        // its middle, under the chamber housing painted later; the span and drive pipes only drop
        // to the header.
        Path left;
        left.startNewSubPath (d.getCentreX(), d.getBottom() + 30.0f);
        left.lineTo (d.getCentreX(), py);
        left.lineTo (chamber.getX() - 30.0f, py);
        left.lineTo (chamber.getX() - 30.0f, chamber.getCentreY());
        pipe (g, left, 26.0f, Colour (0xff5a4d3e));
        Path leftS;
        leftS.startNewSubPath (s.getCentreX(), s.getBottom() + 30.0f);
        leftS.lineTo (s.getCentreX(), py);
        pipe (g, leftS, 26.0f, Colour (0xff5a4d3e));
        Path right;
        right.startNewSubPath (dt.getCentreX(), dt.getBottom() + 30.0f);
        right.lineTo (dt.getCentreX(), py);
        right.lineTo (chamber.getRight() + 30.0f, py);
        right.lineTo (chamber.getRight() + 30.0f, chamber.getCentreY());
        pipe (g, right, 26.0f, Colour (0xff5a4d3e));
        Path rightS;
        rightS.startNewSubPath (dr.getCentreX(), dr.getBottom() + 30.0f);
        rightS.lineTo (dr.getCentreX(), py);
        pipe (g, rightS, 26.0f, Colour (0xff5a4d3e));
        // flanged joints
        for (auto p : { Point<float> (d.getCentreX(), py), Point<float> (s.getCentreX(), py), Point<float> (dr.getCentreX(), py),
                        Point<float> (dt.getCentreX(), py), Point<float> (chamber.getX() - 30.0f, py), Point<float> (chamber.getRight() + 30.0f, py) })
        {
            // A flange wherever a pipe meets or turns on the header, with four rivets on its
            // diagonals 13 px out.
            Path f;
            f.addEllipse (p.x - 20.0f, p.y - 20.0f, 40.0f, 40.0f);
            shadowFor (g, f, 6.0f, { 2, 4 }, 0.7f);
            ColourGradient fg (Colour (0xff8a7a64), p.x - 15.0f, p.y - 15.0f, Colour (0xff2a231b), p.x + 15.0f, p.y + 15.0f, false);
            g.setGradientFill (fg);
            g.fillPath (f);
            for (int i = 0; i < 4; ++i)
            {
                const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 4.0f;
                rivet (g, p + Point<float> (std::sin (a), -std::cos (a)) * 13.0f, 2.8f, Colour (0xff6f6c64), 0.5f);
            }
        }
    }

    // --- four tanks
    labTank (g, rectOf (L.comp ("detune_fluid")), "DETUNE", true, 101);
    labTank (g, rectOf (L.comp ("span_fluid")), "SPAN", true, 202);
    labTank (g, rectOf (L.comp ("drive_fluid")), "DRIVE", false, 303);
    labTank (g, rectOf (L.comp ("drift_fluid")), "DRIFT", true, 404);

    // --- the glass chamber of the wall visualiser
    if (chamber.getWidth() > 0.0f)
    {
        // A housing 22 px round the chamber's glass, which is exactly the layout's chamber
        // rectangle.
        const auto outer = chamber.expanded (22.0f);
        Path housing;
        housing.addRoundedRectangle (outer, 18.0f);
        shadowFor (g, housing, 22.0f, { 4, 12 }, 0.85f);
        const auto tex = makeMetal ((int) outer.getWidth(), (int) outer.getHeight(), labPlate, outer);
        drawTexture (g, housing, tex, outer);
        bevel (g, housing, outer, 2.5f, true);

        Path window;
        window.addRoundedRectangle (chamber, 10.0f);
        ColourGradient deep (Colour (0xff0f1a10), chamber.getCentreX(), chamber.getCentreY(), Colour (0xff030503), chamber.getX(), chamber.getY(), true);
        g.setGradientFill (deep);
        g.fillPath (window);
        // a grid etched on the back plate, like an oscilloscope graticule
        {
            Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (window);
            g.setColour (Colour (0xff4dff2a).withAlpha (0.07f));
            for (float x = chamber.getX() + 20.0f; x < chamber.getRight(); x += 31.7f)
                g.drawLine (x, chamber.getY(), x, chamber.getBottom(), 1.0f);
            for (float y = chamber.getY() + 16.0f; y < chamber.getBottom(); y += 30.7f)
                g.drawLine (chamber.getX(), y, chamber.getRight(), y, 1.0f);
        }
        // The inner shadow comes after the grid, so the rim darkens the grid lines as well.
        innerShadow (g, window, 18.0f, { 0, 4 }, 1.0f);
        g.setColour (Colours::black);
        g.drawRoundedRectangle (chamber, 10.0f, 1.5f);
        // Eight bolts 11 px in from the housing edge: four corners and four edge midpoints, each
        // turned by x × 0.01 so they differ.
        for (auto p : { outer.getTopLeft() + Point<float> (11.0f, 11.0f), outer.getTopRight() + Point<float> (-11.0f, 11.0f),
                        outer.getBottomLeft() + Point<float> (11.0f, -11.0f), outer.getBottomRight() + Point<float> (-11.0f, -11.0f),
                        Point<float> (outer.getCentreX(), outer.getY() + 11.0f), Point<float> (outer.getCentreX(), outer.getBottom() - 11.0f),
                        Point<float> (outer.getX() + 11.0f, outer.getCentreY()), Point<float> (outer.getRight() - 11.0f, outer.getCentreY()) })
            hexBolt (g, p, 6.5f, Colour (0xff6d6a62), p.x * 0.01f);

        // Brass tag 240 px wide, centred under the housing and 6 px below it.
        const Rectangle<float> tag (chamber.getCentreX() - 120.0f, outer.getBottom() + 6.0f, 240.0f, 30.0f);
        plate (g, tag, 3.0f, brassPlate, true, 8.0f);
        engravedText (g, "WALL VISUALISER", tag.reduced (16.0f, 1.0f).translated (0.0f, 2.0f), fonts().head (25.0f, 0.18f), Colour (0xff2a1d08));
    }

    // --- the dome around the main knob
    if (plenk.r > 0.0f)
    {
        const Point<float> c (plenk.cx, plenk.cy);
        // The glass dome reaches 34 px past the knob and the bezel ring a further 22; the ring is
        // drawn first and the dome covers its centre.
        const float domeR = plenk.r + 34.0f, ringR = domeR + 22.0f;
        Path ring;
        ring.addEllipse (c.x - ringR, c.y - ringR, ringR * 2.0f, ringR * 2.0f);
        shadowFor (g, ring, 26.0f, { 5, 14 }, 0.9f);
        const auto tex = makeMetal ((int) (ringR * 2.0f), (int) (ringR * 2.0f), { Colour (0xff57554f), Colour (0xff1b1a18), Colour (0xff9a978d), 0.1f, 0.05f, 0.25f, 0.6f, 0.3f, 57 },
                                    { c.x - ringR, c.y - ringR, ringR * 2.0f, ringR * 2.0f });
        drawTexture (g, ring, tex, ring.getBounds());
        // turned-metal rings on the bezel
        for (float rr = domeR + 3.0f; rr < ringR; rr += 3.0f)
        {
            // Concentric rings every 3 px whose brightness wobbles with sin(rr), like turning
            // marks.
            g.setColour (Colours::white.withAlpha (0.03f + 0.02f * std::sin (rr)));
            g.drawEllipse (c.x - rr, c.y - rr, rr * 2.0f, rr * 2.0f, 1.0f);
        }
        bevel (g, ring, ring.getBounds(), 3.0f, true);

        Path dome;
        dome.addEllipse (c.x - domeR, c.y - domeR, domeR * 2.0f, domeR * 2.0f);
        ColourGradient dg (Colour (0xff1c2a1a), c.x - domeR * 0.2f, c.y - domeR * 0.3f, Colour (0xff020302), c.x + domeR, c.y + domeR, true);
        g.setGradientFill (dg);
        g.fillPath (dome);
        innerShadow (g, dome, 16.0f, { 0, 5 }, 1.0f);

        // a scale from 1 to 8 around the knob, over the knob's 280 degree travel
        for (int i = 0; i <= 28; ++i)
        {
            // Ticks every 10° from -140° to +140° clockwise from straight up, every fourth major:
            // -140°, -100°, ... +140°, which are exactly the eight numeral angles below.
            const auto a = degreesToRadians (-140.0f + 10.0f * (float) i);
            const Point<float> dir (std::sin (a), -std::cos (a));
            const bool major = i % 4 == 0;
            const float r0 = plenk.r + 6.0f, r1 = plenk.r + (major ? 16.0f : 11.0f);
            g.setColour (Colour (0xff4dff2a).withAlpha (major ? 0.75f : 0.4f));
            g.drawLine (c.x + dir.x * r0, c.y + dir.y * r0, c.x + dir.x * r1, c.y + dir.y * r1, major ? 2.2f : 1.2f);
        }
        // plenk runs 1 to 8; the numerals sit at whole layer counts
        for (int v = 1; v <= 8; ++v)
        {
            // Numerals 1 to 8 over 280°: v 1 at -140°, v 8 at +140°, 40° apart, 26 px outside the
            // knob, past the major ticks' 16.
            const auto a = degreesToRadians (-140.0f + 280.0f * (float) (v - 1) / 7.0f);
            const Point<float> p (c.x + std::sin (a) * (plenk.r + 26.0f), c.y - std::cos (a) * (plenk.r + 26.0f));
            g.setFont (fonts().head (17.0f, 0.0f));
            g.setColour (Colour (0xffb9ff9a).withAlpha (0.85f));
            g.drawText (String (v), Rectangle<float> (p.x - 10.0f, p.y - 9.0f, 20.0f, 18.0f), Justification::centred);
        }

        // glass of the dome: a broad reflection across its upper half, a hard specular
        // crescent at the upper left and a faint bounce of light along the lower rim
        {
            Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (dome);
            ColourGradient refl (Colours::white.withAlpha (0.16f), c.x - domeR * 0.3f, c.y - domeR * 0.95f,
                                 Colours::white.withAlpha (0.0f), c.x - domeR * 0.1f, c.y - domeR * 0.2f, false);
            g.setGradientFill (refl);
            g.fillEllipse (c.x - domeR * 0.9f, c.y - domeR * 1.0f, domeR * 1.6f, domeR * 0.9f);

            Path crescent;
            // Arc angles run clockwise from 12 o'clock, so -75° to -20° lies on the upper left and
            // 130° to 230° along the bottom. The crescent is stroked twice, narrow and bright over
            // wide and faint.
            crescent.addCentredArc (c.x, c.y, domeR * 0.9f, domeR * 0.9f, 0.0f, degreesToRadians (-75.0f), degreesToRadians (-20.0f), true);
            g.setColour (Colours::white.withAlpha (0.28f));
            g.strokePath (crescent, PathStrokeType (5.0f, PathStrokeType::curved, PathStrokeType::rounded));
            g.setColour (Colours::white.withAlpha (0.10f));
            g.strokePath (crescent, PathStrokeType (14.0f, PathStrokeType::curved, PathStrokeType::rounded));

            Path bounce;
            bounce.addCentredArc (c.x, c.y, domeR * 0.95f, domeR * 0.95f, 0.0f, degreesToRadians (130.0f), degreesToRadians (230.0f), true);
            g.setColour (Colour (0xff4dff2a).withAlpha (0.10f));
            g.strokePath (bounce, PathStrokeType (8.0f, PathStrokeType::curved, PathStrokeType::rounded));
        }

        for (int i = 0; i < 16; ++i)
        {
            // Sixteen bolts halfway across the bezel ring, domeR + 11 of its 22 px, offset half a
            // step from straight up.
            const auto a = MathConstants<float>::twoPi * ((float) i + 0.5f) / 16.0f;
            hexBolt (g, c + Point<float> (std::sin (a), -std::cos (a)) * (domeR + 11.0f), 6.0f, Colour (0xff77746b), a);
        }

        // PLENK name tag riveted over the top of the bezel
        const Rectangle<float> tag (c.x - 80.0f, c.y - ringR - 16.0f, 160.0f, 34.0f);
        // The tag spans from 16 px above the bezel's top edge to 18 px below it, straddling the
        // ring.
        plate (g, tag, 3.0f, brassPlate, true, 8.0f);
        engravedText (g, "PLENK", tag.reduced (16.0f, 0.0f).translated (0.0f, 2.0f), fonts().head (30.0f, 0.3f), Colour (0xff2a1d08));
    }

    // --- main readout bezel under the dome
    {
        const auto lcd = rectOf (L.comp ("lcd_plenk"));
        if (lcd.getWidth() > 0.0f)
        {
            // Holder 14 px wider and 8 px taller than the readout on each side, without screws;
            // two rivets sit 7 px in from its ends.
            const auto holder = lcd.expanded (14.0f, 8.0f);
            plate (g, holder, 4.0f, labPlate, false);
            Path face;
            face.addRoundedRectangle (lcd, 0.24f * lcd.getHeight());
            g.setColour (Colour (0xff0a130a));
            g.fillPath (face);
            innerShadow (g, face, 5.0f, { 0, 2 }, 0.9f);
            for (auto p : { Point<float> (holder.getX() + 7.0f, holder.getCentreY()), Point<float> (holder.getRight() - 7.0f, holder.getCentreY()) })
                rivet (g, p, 3.2f, Colour (0xff77746b), 0.3f, true, 0.8f);
        }
    }

    // --- bottom knob bays: a recessed sub-panel for each group
    const auto bayPanel = [&g] (Rectangle<float> r, uint32 seed)
    {
        // A sub-panel with labPlate's finish, its own seed and more rust, and four slotted rivets
        // 12 px in from the corners.
        Path p;
        p.addRoundedRectangle (r, 10.0f);
        shadowFor (g, p, 16.0f, { 3, 8 }, 0.8f);
        auto bayFinish = labPlate;
        bayFinish.seed = seed;
        bayFinish.rust = 0.55f;
        drawTexture (g, p, makeMetal ((int) r.getWidth(), (int) r.getHeight(), bayFinish, r), r);
        bevel (g, p, r, 2.0f, true);
        g.setColour (Colours::black.withAlpha (0.7f));
        g.strokePath (p, PathStrokeType (1.0f));
        for (auto c : { r.getTopLeft() + Point<float> (12.0f, 12.0f), r.getTopRight() + Point<float> (-12.0f, 12.0f),
                        r.getBottomLeft() + Point<float> (12.0f, -12.0f), r.getBottomRight() + Point<float> (-12.0f, -12.0f) })
            rivet (g, c, 5.0f, Colour (0xff6d6a62), 0.7f, true, c.x * 0.03f);
    };
    // These two sub-panels have fixed positions; the knob bays drawn over them come from the
    // layout.
    bayPanel ({ 148.0f, 724.0f, 352.0f, 348.0f }, 61);
    bayPanel ({ 946.0f, 724.0f, 246.0f, 186.0f }, 67);

    struct Bay { const char* knob; const char* lcd; const char* name; };
    // Each bay takes the next seed from 500, so their painted names chip differently; the valve
    // knob is labelled DELAY.
    uint32 bs = 500;
    for (const auto& b : { Bay { "detune", "lcd_detune", "DETUNE" }, Bay { "span", "lcd_span", "SPAN" }, Bay { "valve", "lcd_valve", "DELAY" },
                           Bay { "width", "lcd_width", "WIDTH" }, Bay { "mix", "lcd_mix", "MIX" }, Bay { "drive", "lcd_drive", "DRIVE" },
                           Bay { "drift", "lcd_drift", "DRIFT" } })
        labKnobBay (g, knobOf (L, b.knob), rectOf (L.comp (b.lcd)), b.name, bs++);

    // --- layer stack: eight lamps numbered 8 (top) to 1 (bottom)
    {
        const auto ls = rectOf (L.comp ("layer_stack"));
        if (ls.getWidth() > 0.0f)
        {
            // Housing 30 px either side and 14 px above and below the stack; the negative trim
            // widens it 4 px more on the right.
            const auto housing = ls.expanded (30.0f, 14.0f).withTrimmedRight (-4.0f);
            Path hp;
            hp.addRoundedRectangle (housing.withTrimmedLeft (0.0f), 8.0f);
            shadowFor (g, hp, 12.0f, { 3, 7 }, 0.8f);
            drawTexture (g, hp, makeMetal ((int) housing.getWidth(), (int) housing.getHeight(), labPlate, housing), housing);
            bevel (g, hp, housing, 2.0f, true);

            // The stack's longer side sets its direction and is split into eight equal cells.
            // Vertical stacks number 8 at the top down to 1; horizontal ones start with 1 at the
            // left.
            const bool vertical = ls.getHeight() > ls.getWidth();
            const float cell = jmax (ls.getWidth(), ls.getHeight()) / 8.0f;
            for (int i = 0; i < 8; ++i)
            {
                const Point<float> c = vertical ? Point<float> (ls.getCentreX(), ls.getY() + cell * ((float) i + 0.5f))
                                                : Point<float> (ls.getX() + cell * ((float) i + 0.5f), ls.getCentreY());
                lamp (g, c, 12.5f);
                const int number = vertical ? 8 - i : i + 1;
                // Numbers sit in a 22 px column at the housing's left edge, level with each lamp.
                engravedText (g, String (number), { housing.getX() + 2.0f, c.y - 10.0f, 22.0f, 20.0f }, fonts().head (19.0f, 0.0f), labelCream);
            }
            // Tag 30 px above the housing, without screws.
            const Rectangle<float> tag (housing.getCentreX() - 64.0f, housing.getY() - 30.0f, 128.0f, 24.0f);
            plate (g, tag, 3.0f, brassPlate, false);
            engravedText (g, "LAYER STACK", tag.translated (0.0f, 1.5f), fonts().head (19.0f, 0.1f), Colour (0xff2a1d08));
        }
    }

    // --- input meter slot with its dB scale
    {
        const auto im = rectOf (L.comp ("input_meter"));
        if (im.getWidth() > 0.0f)
        {
            // Housing 10 px beyond the meter at the sides and 14 at top and bottom, plus 48 px
            // more on the right for the dB labels.
            const auto housing = im.expanded (10.0f, 14.0f).withTrimmedRight (-48.0f);
            Path hp;
            hp.addRoundedRectangle (housing, 8.0f);
            shadowFor (g, hp, 12.0f, { 3, 7 }, 0.8f);
            drawTexture (g, hp, makeMetal ((int) housing.getWidth(), (int) housing.getHeight(), labPlate, housing), housing);
            bevel (g, hp, housing, 2.0f, true);
            displayWindow (g, im, 3.0f, Colour (0xff101a0e), 3.0f);

            // Nine marks spaced evenly from the top (+12) to the bottom (-60), 8 px in from each
            // end; the positions are even though the dB steps between them are not.
            const int marks[] = { 12, 6, 0, -6, -12, -24, -36, -48, -60 };
            for (int i = 0; i < 9; ++i)
            {
                const auto y = im.getY() + 8.0f + (im.getHeight() - 16.0f) * (float) i / 8.0f;
                g.setColour (labelCream.withAlpha (0.8f));
                g.drawLine (im.getRight() + 4.0f, y, im.getRight() + 11.0f, y, 1.5f);
                // Positive values get a leading plus; 0 and negatives print as they are.
                const String text = marks[i] > 0 ? "+" + String (marks[i]) : String (marks[i]);
                g.setFont (fonts().body (11.0f, 0.0f));
                g.drawText (text, Rectangle<float> (im.getRight() + 12.0f, y - 7.0f, 34.0f, 14.0f), Justification::centredLeft);
            }
            const Rectangle<float> tag (housing.getCentreX() - 36.0f, housing.getY() - 30.0f, 72.0f, 24.0f);
            plate (g, tag, 3.0f, brassPlate, false);
            engravedText (g, "INPUT", tag.translated (0.0f, 1.5f), fonts().head (20.0f, 0.2f), Colour (0xff2a1d08));
        }
    }

    // --- freeze button, unlit, where the pressed picture will be placed
    {
        const auto fr = rectOf (L.comp ("freeze"));
        if (fr.getWidth() > 0.0f)
        {
            // The unlit button lands exactly where the pressed picture will go, and its shadow is
            // cast by that placed rectangle rather than the whole comp.
            const auto place = freezePlace (fr);
            Path p;
            p.addRectangle (place);
            shadowFor (g, p, 12.0f, { 3, 7 }, 0.85f);
            freezeButton (g, place, false, fonts());
        }
    }

    // --- preset display window
    {
        const auto pr = rectOf (L.comp ("preset"));
        if (pr.getWidth() > 0.0f)
        {
            // Holder plate 18 px beyond the window at the sides and 12 above and below; the label
            // sits 24 px above the holder.
            const auto holder = pr.expanded (18.0f, 12.0f);
            plate (g, holder, 6.0f, labPlate, true, 8.0f);
            displayWindow (g, pr, 4.0f, Colour (0xff0d180c), 5.0f);
            paintedText (g, "PRESET", { pr.getX(), holder.getY() - 24.0f, pr.getWidth(), 20.0f }, fonts().head (22.0f, 0.3f), labelCream,
                         Justification::centred, 0.25f, 808);
        }
    }

    // --- logo plate, top left, with the blank strip under it for the animation switch
    {
        const Rectangle<float> logo (34.0f, 34.0f, 300.0f, 100.0f);
        plate (g, logo, 6.0f, brassPlate, true, 10.0f);
        // the maker's mark: a ring with a bolt of three stacked bars
        const Point<float> m (logo.getX() + 52.0f, logo.getCentreY());
        // A ring of radius 28 and three stacked bars, each 4 px further right, 11 px lower and 8
        // px narrower than the one above.
        g.setColour (Colour (0xff2a1d08));
        g.drawEllipse (m.x - 28.0f, m.y - 28.0f, 56.0f, 56.0f, 4.0f);
        for (int i = 0; i < 3; ++i)
            g.fillRoundedRectangle (m.x - 16.0f + (float) i * 4.0f, m.y - 15.0f + (float) i * 11.0f, 32.0f - (float) i * 8.0f, 7.0f, 2.0f);
        engravedText (g, "OSTRELL", { logo.getX() + 94.0f, logo.getY() + 20.0f, 196.0f, 60.0f }, fonts().head (56.0f, 0.12f), Colour (0xff2a1d08),
                      Justification::centredLeft);

        // The animation switch's rectangle gets a dark recessed strip 8 px wider and 5 px taller
        // on each side.
        const auto anim = rectOf (L.comp ("anim"));
        if (anim.getWidth() > 0.0f)
        {
            const auto strip = anim.expanded (8.0f, 5.0f);
            Path sp;
            sp.addRoundedRectangle (strip, 4.0f);
            g.setColour (Colour (0xff0b0c0a).withAlpha (0.85f));
            g.fillPath (sp);
            innerShadow (g, sp, 5.0f, { 0, 2 }, 0.9f);
            g.setColour (Colours::white.withAlpha (0.08f));
            g.drawRoundedRectangle (strip.translated (0.0f, 1.0f), 4.0f, 1.0f);
        }
    }

    // --- title plate: the product's name and the tagline
    {
        // A fixed title plate across the top middle, with its own seed and lighter rust than
        // labPlate's 0.45.
        const Rectangle<float> title (404.0f, 20.0f, 640.0f, 108.0f);
        auto titleFinish = labPlate;
        titleFinish.seed = 77;
        titleFinish.rust = 0.35f;
        plate (g, title, 6.0f, titleFinish, true, 12.0f);
        const auto inset = title.reduced (26.0f, 14.0f);
        Path ip;
        ip.addRoundedRectangle (inset, 4.0f);
        g.setColour (Colour (0xff10110f).withAlpha (0.85f));
        g.fillPath (ip);
        innerShadow (g, ip, 8.0f, { 0, 2 }, 1.0f);
        // The name fills the inset less its bottom 26 px; the tagline goes in the part more than
        // 58 px below the inset's top.
        paintedText (g, "VELLOMAR", inset.withTrimmedBottom (26.0f).translated (0.0f, 3.0f), fonts().head (66.0f, 0.42f), Colour (0xffe9e2c8),
                     Justification::centred, 0.22f, 1234);
        paintedText (g, String (CharPointer_UTF8 ("8 LAYERS \xe2\x80\xa2 INSTANT WALL")), inset.withTrimmedTop (58.0f).translated (0.0f, -2.0f),
                     fonts().head (24.0f, 0.34f), Colour (0xff7ee85a), Justification::centred, 0.15f, 4321);
    }

    // --- device mode switch and the options plate under it
    {
        // The lever is painted at its left position, the LAB word.
        const auto mt = rectOf (L.comp ("mode_toggle"));
        if (mt.getWidth() > 0.0f)
            toggleSwitchPlate (g, mt, "DEVICE MODE", "LAB", "STUDIO", true, Colour (0xff7ee85a), labPlate);
        // the options plate: a dark recess in a bezel, so the editor's pale label reads on it
        const auto op = rectOf (L.comp ("options"));
        if (op.getWidth() > 0.0f)
        {
            // A textured bezel 5 px round the options area, then a dark rounded recess exactly on
            // the options rectangle.
            const auto outer = op.expanded (5.0f);
            Path bz;
            bz.addRoundedRectangle (outer, 9.0f);
            shadowFor (g, bz, 6.0f, { 1, 3 }, 0.7f);
            drawTexture (g, bz, makeMetal ((int) outer.getWidth(), (int) outer.getHeight(), labPlate, outer), outer);
            bevel (g, bz, outer, 1.5f, true);
            Path p;
            p.addRoundedRectangle (op, 7.0f);
            g.setColour (Colour (0xff0d0f0c));
            g.fillPath (p);
            innerShadow (g, p, 5.0f, { 0, 2 }, 0.9f);
        }
    }

    // --- warning plates
    // green light from the dome and the chamber spills onto the metal around them
    for (const auto& glow : { std::make_pair (Point<float> (plenk.cx, plenk.cy), plenk.r + 230.0f),
                              std::make_pair (chamber.getCentre(), chamber.getWidth() * 0.85f) })
    {
        // A glow with no radius, such as for a missing chamber, is skipped. Each is a radial fill
        // from 7% green at its centre to clear at the radius.
        if (glow.second <= 0.0f)
            continue;
        ColourGradient spill (Colour (0xff4dff2a).withAlpha (0.07f), glow.first.x, glow.first.y,
                              Colour (0xff4dff2a).withAlpha (0.0f), glow.first.x + glow.second, glow.first.y, true);
        g.setGradientFill (spill);
        g.fillEllipse (glow.first.x - glow.second, glow.first.y - glow.second, glow.second * 2.0f, glow.second * 2.0f);
    }

    // Fixed panel positions, not from the layout; the first plate uses the vertical form.
    warningPlate (g, { 30.0f, 760.0f, 104.0f, 260.0f }, { "CAUTION", "HIGH", "VOLTAGE" }, 901, true);
    warningPlate (g, { 902.0f, 936.0f, 180.0f, 116.0f }, { "WARNING", "HIGH", "VOLTAGE" }, 902, false);

    // Full-strength light last, over everything painted before it.
    lighting (g, 1.0f);
    return img;
}

//==============================================================================
// Pieces of the studio panel: flatter, darker, powder-coated, with green accents.

const MetalFinish studioCoat { Colour (0xff1c1e1c), Colour (0xff0a0b0a), Colour (0xff343833), 0.16f, 0.03f, 0.16f, 0.18f, 0.5f, 91 };
// studioCoat covers the face and studioBay the bays; both are far darker than the lab finishes and
// carry little rust, 0.18 and 0.1.
const MetalFinish studioBay { Colour (0xff232622), Colour (0xff0d0e0c), Colour (0xff3e433c), 0.14f, 0.04f, 0.14f, 0.1f, 0.35f, 93 };
const Colour studioGreen (0xffc6ff36), studioText (0xffd6ffce);

// A bay: a slightly raised, darker sub-panel with a fine green pin-stripe and screws.
void studioBayPanel (Graphics& g, Rectangle<float> r, uint32 seed, const String& caption = {})
{
    // Shadow, then a textured plate with studioBay's tones and the given seed, a soft bevel, a
    // faint green pin-stripe 7 px inside and four screws 14 px in. A non-empty caption gets a
    // small dark tab straddling the top edge, 16 px wider than its text.
    Path p;
    p.addRoundedRectangle (r, 12.0f);
    shadowFor (g, p, 14.0f, { 0, 6 }, 0.8f);
    auto finish = studioBay;
    finish.seed = seed;
    drawTexture (g, p, makeMetal ((int) r.getWidth(), (int) r.getHeight(), finish, r), r);
    bevel (g, p, r, 1.6f, true, 0.7f);
    g.setColour (studioGreen.withAlpha (0.16f));
    g.drawRoundedRectangle (r.reduced (7.0f), 8.0f, 1.0f);
    for (auto c : { r.getTopLeft() + Point<float> (14.0f, 14.0f), r.getTopRight() + Point<float> (-14.0f, 14.0f),
                    r.getBottomLeft() + Point<float> (14.0f, -14.0f), r.getBottomRight() + Point<float> (-14.0f, -14.0f) })
        rivet (g, c, 4.0f, Colour (0xff4a4d48), 0.0f, true, c.y * 0.05f);

    if (caption.isNotEmpty())
    {
        const auto f = fonts().body (11.0f, 0.3f);
        const Rectangle<float> cap (r.getX() + 30.0f, r.getY() - 7.0f, (float) f.getStringWidth (caption) + 16.0f, 14.0f);
        g.setColour (Colour (0xff141614));
        g.fillRect (cap);
        g.setColour (studioGreen.withAlpha (0.55f));
        g.setFont (f);
        g.drawText (caption, cap, Justification::centred);
    }
}

// A black circular opening for a studio knob, with its travel scale and end marks.
void studioKnobOpening (Graphics& g, const Layout::Knob& k, const String& name, const String& lowWord, const String& highWord,
                        Rectangle<float> lcd, float labelShift = 0.0f)
{
    // Skipped when the knob has no radius. Radii build outward: the hole 4 px beyond the knob, the
    // collar 7 more, the dot scale 9 beyond the collar and the end labels 16 beyond the scale.
    if (k.r <= 0.0f)
        return;
    const Point<float> c (k.cx, k.cy);
    const float holeR = k.r + 4.0f;

    // a machined collar around the hole
    const float collarR = holeR + 7.0f;
    Path collar;
    collar.addEllipse (c.x - collarR, c.y - collarR, collarR * 2.0f, collarR * 2.0f);
    shadowFor (g, collar, 8.0f, { 0, 3 }, 0.8f);
    ColourGradient cg (Colour (0xff545951), c.x, c.y - collarR, Colour (0xff0e0f0d), c.x, c.y + collarR, false);
    g.setGradientFill (cg);
    g.fillPath (collar);
    // Fine turning rings 1.5 px apart across the collar.
    for (float rr = holeR + 1.0f; rr < collarR; rr += 1.5f)
    {
        g.setColour (Colours::white.withAlpha (0.025f));
        g.drawEllipse (c.x - rr, c.y - rr, rr * 2.0f, rr * 2.0f, 0.7f);
    }

    Path hole;
    hole.addEllipse (c.x - holeR, c.y - holeR, holeR * 2.0f, holeR * 2.0f);
    g.setColour (Colour (0xff020302));
    g.fillPath (hole);
    innerShadow (g, hole, 10.0f, { 0, 4 }, 1.0f);

    // the travel scale: dots over the knob's 280 degrees, brighter every quarter
    const float sr = collarR + 9.0f;
    // 21 dots 14° apart from -140° to +140°; every fifth, at each quarter of the 280° travel, is
    // larger and brighter.
    for (int i = 0; i <= 20; ++i)
    {
        const auto a = degreesToRadians (-140.0f + 14.0f * (float) i);
        const Point<float> p (c.x + std::sin (a) * sr, c.y - std::cos (a) * sr);
        const bool major = i % 5 == 0;
        const float d = major ? 4.2f : 2.4f;
        g.setColour (studioGreen.withAlpha (major ? 0.8f : 0.35f));
        g.fillEllipse (p.x - d * 0.5f, p.y - d * 0.5f, d, d);
    }

    const auto markFont = fonts().body (11.0f, 0.06f);
    const auto endAt = [&] (float deg, float dist) { const auto a = degreesToRadians (deg); return Point<float> (c.x + std::sin (a) * dist, c.y - std::cos (a) * dist); };
    const auto lo = endAt (-140.0f, sr + 16.0f), hi = endAt (140.0f, sr + 16.0f);
    g.setFont (markFont);
    g.setColour (studioText.withAlpha (0.7f));
    g.drawText ("0%", Rectangle<float> (lo.x - 22.0f, lo.y - 6.0f, 36.0f, 14.0f), Justification::centredRight);
    g.drawText ("100%", Rectangle<float> (hi.x - 14.0f, hi.y - 6.0f, 40.0f, 14.0f), Justification::centredLeft);
    // End words go beneath the 0% and 100% marks, justified towards the scale; highWord is drawn
    // only when lowWord is set, and every call here passes both or neither.
    if (lowWord.isNotEmpty())
    {
        g.setFont (fonts().head (17.0f, 0.12f));
        g.setColour (studioGreen.withAlpha (0.75f));
        g.drawText (lowWord, Rectangle<float> (lo.x - 40.0f, lo.y + 9.0f, 54.0f, 18.0f), Justification::centredRight);
        g.drawText (highWord, Rectangle<float> (hi.x - 14.0f, hi.y + 9.0f, 54.0f, 18.0f), Justification::centredLeft);
    }

    // name above
    const float nameY = c.y - sr - 38.0f, nx = c.x + labelShift;
    // The underline matches the name's natural width in the same font, centred on nx along the
    // bottom of its 28 px box.
    engravedText (g, name, { nx - 90.0f, nameY, 180.0f, 28.0f }, fonts().head (28.0f, 0.22f), studioText.withAlpha (0.92f));
    g.setColour (studioGreen.withAlpha (0.5f));
    const float tw = (float) fonts().head (28.0f, 0.22f).getStringWidth (name);
    g.fillRect (nx - tw * 0.5f, nameY + 28.0f, tw, 1.5f);

    // an empty display window below (the readout is drawn by the editor)
    if (lcd.getWidth() > 0.0f)
        displayWindow (g, lcd, 3.0f, Colour (0xff0a130a), 0.24f * lcd.getHeight());
}

// Every studio label shares one style: the heading face with wide kerning, engraved in the studio
// text colour at the given alpha.
void studioLabel (Graphics& g, const String& text, Rectangle<float> r, float height, Justification j = Justification::centred, float alpha = 0.9f)
{
    engravedText (g, text, r, fonts().head (height, 0.22f), studioText.withAlpha (alpha), j);
}

//==============================================================================
Image paintStudio (const Layout& L)
{
    // Same order as the lab panel: face, frame, title, bays, then the surrounds of each layout
    // component, fixed decorations, a warning plate and a gentler light at 0.8. No rust bias,
    // seams or pipes here.
    Image img = makeMetal (panelW, panelH, studioCoat);
    Graphics g (img);

    // fine horizontal machining lines over the whole face
    for (int y = 0; y < panelH; y += 3)
    {
        g.setColour (Colours::white.withAlpha (y % 6 == 0 ? 0.012f : 0.0f));
        g.fillRect (0, y, panelW, 1);
    }

    // outer frame: a raised lip all round with screws
    {
        Path outer, inner;
        outer.addRectangle (0.0f, 0.0f, (float) panelW, (float) panelH);
        inner.addRoundedRectangle (18.0f, 18.0f, panelW - 36.0f, panelH - 36.0f, 14.0f);
        // The shadow falls into the face inside an 18 px border, so the face looks sunk below a
        // raised lip; the green line traces that edge half a pixel in.
        innerShadow (g, inner, 14.0f, { 0, 3 }, 0.85f);
        g.setColour (studioGreen.withAlpha (0.08f));
        g.drawRoundedRectangle (18.5f, 18.5f, panelW - 37.0f, panelH - 37.0f, 14.0f, 1.0f);
        // Six screws in the lip, 9 px from the edge: the four corners and the middles of the top
        // and bottom.
        for (auto c : { Point<float> (9.0f, 9.0f), Point<float> (panelW - 9.0f, 9.0f), Point<float> (9.0f, panelH - 9.0f), Point<float> (panelW - 9.0f, panelH - 9.0f),
                        Point<float> (panelW * 0.5f, 9.0f), Point<float> (panelW * 0.5f, panelH - 9.0f) })
            rivet (g, c, 4.0f, Colour (0xff4a4d48), 0.0f, true, c.x * 0.01f);
    }

    // --- title, tagline and the blank strip of the animation switch
    {
        paintedText (g, "VELLOMAR", { 48.0f, 26.0f, 560.0f, 80.0f }, fonts().head (86.0f, 0.16f), Colour (0xffe8f0e0),
                     Justification::centredLeft, 0.05f, 5150);
        const auto anim = rectOf (L.comp ("anim"));
        // The tagline stops 14 px short of the animation strip, or at 370 when the layout has no
        // strip.
        const float tagRight = anim.getWidth() > 0.0f ? anim.getX() - 14.0f : 370.0f;
        // a thin lit rule between name and tagline, fading out to the right
        ColourGradient rule (studioGreen.withAlpha (0.7f), 52.0f, 0.0f, studioGreen.withAlpha (0.0f), 520.0f, 0.0f, false);
        g.setGradientFill (rule);
        g.fillRect (52.0f, 103.0f, 468.0f, 1.5f);
        // A faint 7.5 px glow band centred on the rule, fading out sooner (by x 420) than the rule
        // itself (by 520).
        ColourGradient ruleGlow (studioGreen.withAlpha (0.12f), 52.0f, 0.0f, studioGreen.withAlpha (0.0f), 420.0f, 0.0f, false);
        g.setGradientFill (ruleGlow);
        g.fillRect (52.0f, 100.0f, 468.0f, 7.5f);
        g.setColour (studioGreen.withAlpha (0.85f));
        g.setFont (fonts().head (24.0f, 0.26f));
        // drawFittedText may squeeze the tagline to 70% width to keep it on one line in that
        // space.
        g.drawFittedText (String (CharPointer_UTF8 ("8 LAYERS \xe2\x80\xa2 INSTANT WALL")),
                          Rectangle<float> (52.0f, 108.0f, tagRight - 52.0f, 28.0f).toNearestInt(), Justification::centredLeft, 1, 0.7f);
        if (anim.getWidth() > 0.0f)
        {
            const auto strip = anim.expanded (6.0f, 4.0f);
            Path sp;
            sp.addRoundedRectangle (strip, 4.0f);
            g.setColour (Colour (0xff070807));
            g.fillPath (sp);
            innerShadow (g, sp, 5.0f, { 0, 2 }, 0.9f);
            g.setColour (studioGreen.withAlpha (0.12f));
            g.drawRoundedRectangle (strip, 4.0f, 1.0f);
        }
    }

    // --- bays
    studioBayPanel (g, { 40.0f, 176.0f, 466.0f, 268.0f }, 301);
    // Fixed bay panels; the knob openings from the layout are painted over them next.
    studioBayPanel (g, { 1052.0f, 176.0f, 356.0f, 268.0f }, 302);
    studioBayPanel (g, { 40.0f, 480.0f, 656.0f, 262.0f }, 303);

    // Looks up the knob and readout by name and paints the opening; lo and hi default to empty,
    // which leaves out the end words.
    const auto opening = [&] (const char* knob, const char* lcd, const String& name, const String& lo = {}, const String& hi = {}, float shift = 0.0f)
    {
        studioKnobOpening (g, knobOf (L, knob), name, lo, hi, rectOf (L.comp (lcd)), shift);
    };
    opening ("detune", "lcd_detune", "DETUNE");
    opening ("span", "lcd_span", "SPAN");
    opening ("drive", "lcd_drive", "DRIVE");
    opening ("drift", "lcd_drift", "DRIFT");
    opening ("valve", "lcd_valve", "DELAY");
    opening ("width", "lcd_width", "WIDTH", "MONO", "WIDE");
    // the layer stack sits right above the mix knob, so its name moves to the left
    opening ("mix", "lcd_mix", "MIX", "DRY", "WET", -62.0f);

    // --- the main control: a large ring with tick marks
    const auto plenk = knobOf (L, "plenk");
    if (plenk.r > 0.0f)
    {
        const Point<float> c (plenk.cx, plenk.cy);
        // Radii from the knob out: the hole 5 px beyond it and the tick ring from 12 to 36 px
        // beyond; numerals sit 12 px outside the ring.
        const float holeR = plenk.r + 5.0f, ringIn = plenk.r + 12.0f, ringOut = plenk.r + 36.0f;

        Path ring;
        ring.addEllipse (c.x - ringOut, c.y - ringOut, ringOut * 2.0f, ringOut * 2.0f);
        shadowFor (g, ring, 20.0f, { 0, 10 }, 0.9f);
        ColourGradient rg (Colour (0xff3e433b), c.x - ringOut * 0.5f, c.y - ringOut, Colour (0xff0b0c0a), c.x + ringOut * 0.4f, c.y + ringOut, false);
        g.setGradientFill (rg);
        g.fillPath (ring);
        for (float rr = ringIn; rr < ringOut; rr += 2.0f)
        {
            g.setColour (Colours::white.withAlpha (0.02f + 0.015f * std::sin (rr * 0.7f)));
            g.drawEllipse (c.x - rr, c.y - rr, rr * 2.0f, rr * 2.0f, 0.8f);
        }
        bevel (g, ring, ring.getBounds(), 2.5f, true);

        // ticks: 57 over the 280 degrees, every eighth long, plus numerals 1 to 8
        for (int i = 0; i <= 56; ++i)
        {
            // 57 ticks 5° apart from -140° to +140°, every eighth major; i / 8 + 1 numbers the
            // majors 1 to 8 at 40° steps, the same angles as the lab dome's numerals.
            const auto a = degreesToRadians (-140.0f + 5.0f * (float) i);
            const Point<float> dir (std::sin (a), -std::cos (a));
            const bool major = i % 8 == 0;
            const float r0 = ringIn + 2.0f, r1 = ringIn + (major ? 15.0f : 8.0f);
            g.setColour (studioGreen.withAlpha (major ? 0.9f : 0.45f));
            g.drawLine (c.x + dir.x * r0, c.y + dir.y * r0, c.x + dir.x * r1, c.y + dir.y * r1, major ? 2.4f : 1.2f);
            // A numeral whose box would overlap the readout holder, the readout grown by the same
            // 10 and 7 px as the holder drawn below, is skipped.
            const auto lcd = rectOf (L.comp ("lcd_plenk")).expanded (10.0f, 7.0f);
            const Point<float> np = c + dir * (ringOut + 12.0f);
            if (major && ! lcd.intersects (Rectangle<float> (np.x - 10.0f, np.y - 9.0f, 20.0f, 18.0f)))
            {
                const Point<float> p = np;
                g.setFont (fonts().head (19.0f, 0.0f));
                g.setColour (studioText.withAlpha (0.9f));
                g.drawText (String (i / 8 + 1), Rectangle<float> (p.x - 10.0f, p.y - 9.0f, 20.0f, 18.0f), Justification::centred);
            }
        }

        // The hole is cut after the ticks, with a dim green ring 2 px outside it.
        Path hole;
        hole.addEllipse (c.x - holeR, c.y - holeR, holeR * 2.0f, holeR * 2.0f);
        g.setColour (Colour (0xff020302));
        g.fillPath (hole);
        innerShadow (g, hole, 14.0f, { 0, 5 }, 1.0f);
        g.setColour (studioGreen.withAlpha (0.25f));
        g.drawEllipse (c.x - holeR - 2.0f, c.y - holeR - 2.0f, holeR * 2.0f + 4.0f, holeR * 2.0f + 4.0f, 1.2f);

        // PLENK name on the ring's lower arc
        engravedText (g, "PLENK", { c.x - 60.0f, c.y + ringIn + 1.0f, 120.0f, ringOut - ringIn }, fonts().head (24.0f, 0.35f), studioGreen.withAlpha (0.95f));
    }

    // main readout: its holder interrupts the top of the ring
    {
        const auto lcd = rectOf (L.comp ("lcd_plenk"));
        if (lcd.getWidth() > 0.0f)
        {
            // Drawn after the ring, so the holder covers the ring wherever they overlap.
            const auto holder = lcd.expanded (10.0f, 7.0f);
            Path hp;
            hp.addRoundedRectangle (holder, 7.0f);
            shadowFor (g, hp, 8.0f, { 0, 3 }, 0.8f);
            g.setColour (Colour (0xff1a1c19));
            g.fillPath (hp);
            bevel (g, hp, holder, 1.5f, true);
            displayWindow (g, lcd, 2.0f, Colour (0xff0a130a), 0.24f * lcd.getHeight());
        }
    }

    // --- layer stack: eight small windows numbered 1 to 8
    {
        const auto ls = rectOf (L.comp ("layer_stack"));
        if (ls.getWidth() > 0.0f)
        {
            const bool vertical = ls.getHeight() > ls.getWidth();
            // Holder 10 px beyond the stack at the sides and 8 above, and 26 below to hold the
            // numbers under the windows.
            const auto holder = ls.expanded (10.0f, 8.0f).withTrimmedBottom (-18.0f);
            Path hp;
            hp.addRoundedRectangle (holder, 6.0f);
            shadowFor (g, hp, 8.0f, { 0, 3 }, 0.8f);
            g.setColour (Colour (0xff161815));
            g.fillPath (hp);
            bevel (g, hp, holder, 1.4f, true);

            const float cell = jmax (ls.getWidth(), ls.getHeight()) / 8.0f;
            // Each cell holds one window, with 18% of the cell as a gap at each end. Example: a 30
            // px cell gives 5.4 px gaps and a 19.2 px window; across the stack, the window takes
            // the middle 60% of the short side.
            const float gap = 0.18f * cell, seg = cell - 2.0f * gap;
            for (int i = 0; i < 8; ++i)
            {
                Rectangle<float> w;
                if (vertical)
                {
                    const float pad = 0.2f * ls.getWidth();
                    w = { ls.getX() + pad, ls.getY() + (float) i * cell + gap, ls.getWidth() - 2.0f * pad, seg };
                }
                else
                {
                    const float pad = 0.2f * ls.getHeight();
                    w = { ls.getX() + (float) i * cell + gap, ls.getY() + pad, seg, ls.getHeight() - 2.0f * pad };
                }
                displayWindow (g, w, 2.0f, Colour (0xff141c0c), 3.0f);
                g.setFont (fonts().body (11.0f, 0.0f));
                g.setColour (studioText.withAlpha (0.75f));
                // Numbers go just below the stack; a vertical stack counts 8 at the top down to 1.
                g.drawText (String (vertical ? 8 - i : i + 1), Rectangle<float> (w.getX() - 4.0f, ls.getBottom() + 1.0f, w.getWidth() + 8.0f, 16.0f),
                            Justification::centred);
            }
            // The label sits 12 px to the right of the holder, centred on the stack's height.
            studioLabel (g, "LAYER STACK", { holder.getRight() + 12.0f, ls.getY() - 2.0f, 140.0f, ls.getHeight() + 4.0f }, 22.0f,
                         Justification::centredLeft);
        }
    }

    // --- input meter slot
    {
        const auto im = rectOf (L.comp ("input_meter"));
        if (im.getWidth() > 0.0f)
        {
            displayWindow (g, im, 4.0f, Colour (0xff0b1208), 4.0f);
            // 13 ticks on each side of the meter; every third, at 0, 3, 6, 9 and 12, is longer and
            // brighter.
            for (int i = 0; i <= 12; ++i)
            {
                const auto y = im.getY() + 6.0f + (im.getHeight() - 12.0f) * (float) i / 12.0f;
                g.setColour (studioGreen.withAlpha (i % 3 == 0 ? 0.7f : 0.3f));
                g.drawLine (im.getX() - 14.0f, y, im.getX() - (i % 3 == 0 ? 6.0f : 9.0f), y, 1.2f);
                g.drawLine (im.getRight() + 6.0f, y, im.getRight() + (i % 3 == 0 ? 14.0f : 11.0f), y, 1.2f);
            }
            studioLabel (g, "INPUT", { im.getCentreX() - 40.0f, im.getY() - 34.0f, 80.0f, 24.0f }, 22.0f);
        }
    }

    // --- lab mode switch and the options plate under it
    {
        const auto mt = rectOf (L.comp ("mode_toggle"));
        if (mt.getWidth() > 0.0f)
        {
            Path p;
            p.addRoundedRectangle (mt, 6.0f);
            shadowFor (g, p, 8.0f, { 0, 4 }, 0.85f);
            ColourGradient bg (Colour (0xff3a3f37), mt.getX(), mt.getY(), Colour (0xff121411), mt.getX(), mt.getBottom(), false);
            g.setGradientFill (bg);
            g.fillPath (p);
            bevel (g, p, mt, 1.5f, true);
            // An unlit LED 16 px in from the left end; the label takes the rest of the switch.
            const Point<float> led (mt.getX() + 16.0f, mt.getCentreY());
            g.setColour (Colour (0xff1e2a10));
            g.fillEllipse (led.x - 5.0f, led.y - 5.0f, 10.0f, 10.0f);
            g.setColour (studioGreen.withAlpha (0.35f));
            g.drawEllipse (led.x - 5.0f, led.y - 5.0f, 10.0f, 10.0f, 1.0f);
            studioLabel (g, "LAB MODE", mt.withTrimmedLeft (24.0f).withTrimmedRight (4.0f).translated (0.0f, 1.0f), 18.0f);
        }
        const auto op = rectOf (L.comp ("options"));
        if (op.getWidth() > 0.0f)
        {
            Path p;
            p.addRoundedRectangle (op, 7.0f);
            shadowFor (g, p, 6.0f, { 0, 3 }, 0.7f);
            g.setColour (Colour (0xff191b18));
            g.fillPath (p);
            bevel (g, p, op, 1.2f, true, 0.7f);
        }
    }

    // --- wall visualiser window
    {
        const auto vz = rectOf (L.comp ("visualizer"));
        if (vz.getWidth() > 0.0f)
        {
            const auto frame = vz.expanded (12.0f);
            Path fp;
            fp.addRoundedRectangle (frame, 10.0f);
            shadowFor (g, fp, 14.0f, { 0, 6 }, 0.85f);
            ColourGradient fg (Colour (0xff3a3e37), frame.getX(), frame.getY(), Colour (0xff0d0e0c), frame.getX(), frame.getBottom(), false);
            g.setGradientFill (fg);
            g.fillPath (fp);
            bevel (g, fp, frame, 1.6f, true);
            displayWindow (g, vz, 2.0f, Colour (0xff0c140a), 6.0f);
            {
                Graphics::ScopedSaveState save (g);
                // Grid lines at each quarter of the height and each eighth of the width; the loops
                // stop 2 px before the far edge so no line lands on the border.
                g.reduceClipRegion (vz.toNearestInt());
                g.setColour (studioGreen.withAlpha (0.05f));
                for (float y = vz.getY() + vz.getHeight() * 0.25f; y < vz.getBottom() - 2.0f; y += vz.getHeight() * 0.25f)
                    g.drawLine (vz.getX(), y, vz.getRight(), y, 1.0f);
                for (float x = vz.getX() + vz.getWidth() / 8.0f; x < vz.getRight() - 2.0f; x += vz.getWidth() / 8.0f)
                    g.drawLine (x, vz.getY(), x, vz.getBottom(), 1.0f);
            }
            studioLabel (g, "WALL VISUALISER", { vz.getX(), frame.getY() - 32.0f, 300.0f, 26.0f }, 24.0f, Justification::centredLeft);
            for (auto p : { frame.getTopLeft() + Point<float> (6.0f, 6.0f), frame.getTopRight() + Point<float> (-6.0f, 6.0f),
                            frame.getBottomLeft() + Point<float> (6.0f, -6.0f), frame.getBottomRight() + Point<float> (-6.0f, -6.0f) })
                rivet (g, p, 3.0f, Colour (0xff4a4d48), 0.0f, true, p.x);
        }
    }

    // --- preset display with its two side windows (the arrows' places)
    {
        const auto pr = rectOf (L.comp ("preset"));
        if (pr.getWidth() > 0.0f)
        {
            const auto frame = pr.expanded (12.0f, 10.0f);
            Path fp;
            fp.addRoundedRectangle (frame, 10.0f);
            shadowFor (g, fp, 12.0f, { 0, 5 }, 0.85f);
            ColourGradient fg (Colour (0xff3a3e37), frame.getX(), frame.getY(), Colour (0xff0d0e0c), frame.getX(), frame.getBottom(), false);
            g.setGradientFill (fg);
            g.fillPath (fp);
            bevel (g, fp, frame, 1.6f, true);

            // The preset area splits into three windows: left and right ones at most 95% of the
            // height wide, the middle taking the rest. Example: 300 × 40 gives 38, 224 and 38 px;
            // an area narrower than its height gives all its width to the left window.
            const float a = jmin (pr.getWidth(), 0.95f * pr.getHeight());
            const float b = jmin (pr.getWidth() - a, 0.95f * pr.getHeight());
            const Rectangle<float> left (pr.getX(), pr.getY(), a, pr.getHeight()), right (pr.getRight() - b, pr.getY(), b, pr.getHeight());
            const Rectangle<float> middle (pr.getX() + a, pr.getY(), pr.getWidth() - a - b, pr.getHeight());
            // Each window is narrowed 3 or 4 px at the sides, leaving frame between neighbours.
            displayWindow (g, left.reduced (3.0f, 0.0f), 2.0f, Colour (0xff0b1309), 5.0f);
            displayWindow (g, right.reduced (3.0f, 0.0f), 2.0f, Colour (0xff0b1309), 5.0f);
            displayWindow (g, middle.reduced (4.0f, 0.0f), 2.0f, Colour (0xff0b1309), 5.0f);
            studioLabel (g, "PRESET", { pr.getX(), frame.getY() - 30.0f, 200.0f, 26.0f }, 24.0f, Justification::centredLeft);
        }
    }

    // --- freeze button, unlit
    {
        const auto fr = rectOf (L.comp ("freeze"));
        if (fr.getWidth() > 0.0f)
        {
            const auto place = freezePlace (fr);
            Path p;
            p.addRectangle (place);
            shadowFor (g, p, 12.0f, { 0, 6 }, 0.85f);
            freezeButton (g, place, false, fonts());
        }
    }

    // --- vent grille in the open middle right, and the maker's plate and a warning
    {
        // A fixed vent with seven louvre slots 24 px apart, inset 36 px at the sides; the last
        // ends 30 px above the vent's bottom.
        const Rectangle<float> vent (740.0f, 512.0f, 656.0f, 214.0f);
        studioBayPanel (g, vent, 304);
        for (int row = 0; row < 7; ++row)
        {
            const Rectangle<float> slot (vent.getX() + 36.0f, vent.getY() + 30.0f + (float) row * 24.0f, vent.getWidth() - 72.0f, 10.0f);
            Path sp;
            sp.addRoundedRectangle (slot, 5.0f);
            // the machine's insides glow faintly green through the louvres, strongest in the middle
            ColourGradient inside (Colour (0xff2b4a10), slot.getCentreX(), slot.getCentreY(), Colour (0xff020302), slot.getX(), slot.getCentreY(), true);
            g.setGradientFill (inside);
            g.fillPath (sp);
            innerShadow (g, sp, 4.0f, { 0, 2 }, 1.0f);
            g.setColour (Colours::white.withAlpha (0.06f));
            // A faint lit line just under each slot forms its lower lip.
            g.drawLine (slot.getX() + 5.0f, slot.getBottom() + 1.0f, slot.getRight() - 5.0f, slot.getBottom() + 1.0f, 1.0f);
        }
    }
    {
        // Maker's plate with the lab logo's mark at a smaller scale: ring radius 19, bars stepping
        // 3 px right, 7.5 down and 6 narrower.
        const Rectangle<float> maker (1070.0f, 900.0f, 326.0f, 62.0f);
        Path p;
        p.addRoundedRectangle (maker, 6.0f);
        shadowFor (g, p, 8.0f, { 0, 3 }, 0.7f);
        g.setColour (Colour (0xff121411));
        g.fillPath (p);
        bevel (g, p, maker, 1.2f, true, 0.7f);
        const Point<float> m (maker.getX() + 34.0f, maker.getCentreY());
        g.setColour (studioGreen.withAlpha (0.85f));
        g.drawEllipse (m.x - 19.0f, m.y - 19.0f, 38.0f, 38.0f, 3.0f);
        for (int i = 0; i < 3; ++i)
            g.fillRoundedRectangle (m.x - 11.0f + (float) i * 3.0f, m.y - 10.0f + (float) i * 7.5f, 22.0f - (float) i * 6.0f, 5.0f, 1.5f);
        studioLabel (g, "OSTRELL", { maker.getX() + 66.0f, maker.getY() + 8.0f, 240.0f, 46.0f }, 46.0f, Justification::centredLeft, 0.95f);
    }
    // A single-line warning plate under the maker's plate.
    warningPlate (g, { 1070.0f, 972.0f, 326.0f, 80.0f }, { String (CharPointer_UTF8 ("CAUTION \xe2\x80\x94 HIGH VOLTAGE")) }, 903, false);

    // A weaker overall light than the lab panel's.
    lighting (g, 0.8f);
    return img;
}
} // namespace

// Checks arguments, reads the layout file once, parses it into two skins, then paints and writes
// five pictures into the output folder. Exit code 2 means bad usage; 1 means an unreadable layout,
// a missing skin or any failed write; 0 means success.
int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: vellomar_artwork <layout.json> <output folder>" << std::endl;
        return 2;
    }

    const auto cwd = File::getCurrentWorkingDirectory();
    // Relative arguments resolve against the working directory; both are read as UTF-8.
    const File layoutFile = cwd.getChildFile (String (CharPointer_UTF8 (argv[1])));
    const File outDir = cwd.getChildFile (String (CharPointer_UTF8 (argv[2])));

    MemoryBlock json;
    if (! layoutFile.loadFileAsData (json))
    {
        std::cerr << "cannot read " << layoutFile.getFullPathName() << std::endl;
        return 1;
    }

    // The same bytes feed both loads, each selecting one named skin; a skin with no components
    // counts as absent and stops the run before anything is painted.
    Layout lab, studio;
    lab.load (static_cast<const char*> (json.getData()), (int) json.getSize(), "OrlixLab");
    studio.load (static_cast<const char*> (json.getData()), (int) json.getSize(), "OrlixStudio");
    if (lab.comps.empty() || studio.comps.empty())
    {
        std::cerr << "the layout has no OrlixLab or OrlixStudio skin" << std::endl;
        return 1;
    }

    // Only the heading face is reported; a missing small-print face falls back without a message.
    if (fonts().display == nullptr)
        std::cerr << "note: Bebas Neue not found (Debian package fonts-bebas-neue); using a fallback face" << std::endl;

    // Its result is not checked; if the folder cannot be made, the writes below fail and report
    // it.
    outDir.createDirectory();
    bool ok = true;
    // ok is combined after each call, so every picture is still attempted after a failure. The
    // panels and the freeze picture are flattened to RGB; the two wheels are written with their
    // alpha.
    ok = writePng (toRGB (paintLab (lab)), outDir.getChildFile ("orlix-lab-mode-rig.png")) && ok;
    ok = writePng (toRGB (paintStudio (studio)), outDir.getChildFile ("studio-orlix-rig.png")) && ok;
    ok = writePng (paintWheel (true), outDir.getChildFile ("valve_plenk.png")) && ok;
    ok = writePng (paintWheel (false), outDir.getChildFile ("valve1.png")) && ok;
    ok = writePng (toRGB (paintFreezePressed()), outDir.getChildFile ("freeze-pushed.png")) && ok;
    return ok ? 0 : 1;
}
