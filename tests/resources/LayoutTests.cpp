/*
 * Tests the loader that turns a JSON skin description into a Layout's knob, component and image
 * tables. The compiled-in document is checked against fixed tables for both skins. Hand-written
 * documents pin down how empty, malformed, partial, duplicated and non-ASCII input is read.
 * Hostile and mutated documents check that bad input leaves the layout empty and never breaks the
 * load. Every check loads into a fresh Layout through the helpers below and reads the result
 * through its public maps or the knob and comp lookups.
 */
#include <gtest/gtest.h>

#include <BinaryData.h>

#include "skin/Layout.h"
#include "support/HostileDocuments.h"
#include "support/Mutator.h"

#include <string>
#include <vector>

namespace
{
// Passes the string's bytes with an explicit length, so the loader is tested on counted text. An
// empty string still gives a valid pointer with size 0.
Layout loadText (const std::string& text, const juce::String& skin)
{
    Layout layout;
    layout.load (text.data(), (int) text.size(), skin);
    return layout;
}

// Loads the same embedded bytes the editor uses, selecting one skin by name.
Layout loadCompiledIn (const juce::String& skin)
{
    Layout layout;
    layout.load (BinaryData::layout_json, BinaryData::layout_jsonSize, skin);
    return layout;
}

// One expected knob: the name is both the map key looked up and the trace label, and cx, cy, r are
// compared exactly.
struct KnobRow
{
    const char* name;
    float cx, cy, r;
};

// One expected rectangle, compared field by field with the loaded Layout::Rect.
struct RectRow
{
    const char* name;
    float x, y, w, h;
};

// The editor's placement and hit-testing rely on these exact numbers; a slip in the
// document would put a live element beside its painted place.
const std::vector<KnobRow> labKnobs {
    { "plenk", 721, 325, 119 }, { "detune", 212, 811, 36 }, { "span", 326, 809, 36 },
    { "valve", 439, 810, 36 },  { "width", 313, 984, 36 },  { "mix", 425, 985, 36 },
    { "drive", 1012, 808, 36 }, { "drift", 1124, 809, 36 },
};

// Twenty entries; the lab skin has four fluid gauges and a chamber that the studio skin lacks.
const std::vector<RectRow> labComps {
    { "detune_fluid", 60, 334, 161, 276 }, { "span_fluid", 314, 336, 161, 276 },
    { "drive_fluid", 974, 335, 161, 278 }, { "drift_fluid", 1218, 339, 155, 273 },
    { "chamber", 566, 529, 317, 307 },     { "preset", 516, 975, 354, 45 },
    { "freeze", 1098, 923, 109, 128 },     { "input_meter", 1327, 765, 39, 275 },
    { "layer_stack", 1239, 740, 41, 278 }, { "mode_toggle", 1149, 33, 143, 40 },
    { "anim", 45, 145, 138, 24 },          { "lcd_plenk", 657, 460, 122, 35 },
    { "lcd_detune", 183, 862, 58, 20 },    { "lcd_span", 295, 862, 58, 20 },
    { "lcd_valve", 410, 862, 58, 20 },     { "lcd_width", 284, 1033, 58, 20 },
    { "lcd_mix", 393, 1032, 58, 20 },      { "lcd_drive", 984, 862, 58, 20 },
    { "lcd_drift", 1086, 862, 58, 20 },    { "options", 1196, 108, 132, 34 },
};

// The same eight knob names as the lab table, but each with its own centre and radius.
const std::vector<KnobRow> studioKnobs {
    { "detune", 166, 309, 64 }, { "span", 401, 310, 63 },  { "plenk", 718, 291, 114 },
    { "drive", 1137, 313, 60 }, { "drift", 1302, 313, 62 }, { "valve", 152, 600, 59 },
    { "width", 363, 600, 59 },  { "mix", 584, 599, 60 },
};

// Sixteen entries; a visualizer takes the place of the lab's fluid gauges and chamber.
const std::vector<RectRow> studioComps {
    { "visualizer", 54, 804, 744, 177 },  { "preset", 874, 799, 523, 53 },
    { "freeze", 913, 892, 123, 135 },     { "input_meter", 1009, 101, 29, 257 },
    { "layer_stack", 585, 451, 267, 31 }, { "mode_toggle", 1123, 42, 120, 32 },
    { "anim", 383, 110, 122, 23 },        { "lcd_detune", 136, 407, 58, 22 },
    { "lcd_span", 369, 409, 58, 22 },     { "lcd_plenk", 679, 122, 84, 33 },
    { "lcd_drive", 1108, 407, 58, 22 },   { "lcd_drift", 1272, 407, 58, 22 },
    { "lcd_valve", 126, 692, 58, 22 },    { "lcd_width", 335, 695, 58, 22 },
    { "lcd_mix", 556, 694, 58, 22 },      { "options", 1188, 111, 132, 34 },
};

// The size checks come first, so an extra entry in the document fails even when every listed entry
// matches. The compiled-in skins are also required to carry no images.
void expectSkin (const Layout& layout, const std::vector<KnobRow>& knobs, const std::vector<RectRow>& comps)
{
    EXPECT_EQ (layout.knobs.size(), knobs.size());
    EXPECT_EQ (layout.comps.size(), comps.size());
    EXPECT_TRUE (layout.images.empty());

    for (const auto& row : knobs)
    {
        SCOPED_TRACE (row.name);
        // A fatal assertion inside this void helper leaves only the helper, so a missing entry
        // stops the remaining rows rather than the whole test. Checking count first matters
        // because knob() on an unknown name returns zeros instead of failing.
        ASSERT_EQ (layout.knobs.count (row.name), 1u);
        const auto knob = layout.knob (row.name);
        EXPECT_EQ (knob.cx, row.cx);
        EXPECT_EQ (knob.cy, row.cy);
        EXPECT_EQ (knob.r, row.r);
    }

    for (const auto& row : comps)
    {
        SCOPED_TRACE (row.name);
        ASSERT_EQ (layout.comps.count (row.name), 1u);
        const auto rect = layout.comp (row.name);
        EXPECT_EQ (rect.x, row.x);
        EXPECT_EQ (rect.y, row.y);
        EXPECT_EQ (rect.w, row.w);
        EXPECT_EQ (rect.h, row.h);
    }
}

// Unknown or non-object entries are required to read as an all-zero rectangle.
void expectZero (const Layout::Rect& rect)
{
    EXPECT_EQ (rect.x, 0.0f);
    EXPECT_EQ (rect.y, 0.0f);
    EXPECT_EQ (rect.w, 0.0f);
    EXPECT_EQ (rect.h, 0.0f);
}

void expectEmpty (const Layout& layout)
{
    EXPECT_TRUE (layout.knobs.empty());
    EXPECT_TRUE (layout.comps.empty());
    EXPECT_TRUE (layout.images.empty());
}
} // namespace

TEST (CompiledInLayout, LabSkinHoldsExactlyTheTableEntries)
{
    expectSkin (loadCompiledIn ("OrlixLab"), labKnobs, labComps);
}

TEST (CompiledInLayout, StudioSkinHoldsExactlyTheTableEntries)
{
    expectSkin (loadCompiledIn ("OrlixStudio"), studioKnobs, studioComps);
}

// The lookups are exact: "Options" reads as zero while "options" has a positive width, and "Plenk"
// is absent while "plenk" is present.
TEST (CompiledInLayout, NamesAreCaseSensitiveAndUnknownNamesReadAsZero)
{
    for (const char* skin : { "OrlixLab", "OrlixStudio" })
    {
        SCOPED_TRACE (skin);
        const auto layout = loadCompiledIn (skin);
        expectZero (layout.comp ("preset_arrow"));
        expectZero (layout.comp ("Options"));
        expectZero (layout.comp (""));
        EXPECT_GT (layout.comp ("options").w, 0.0f);
        EXPECT_EQ (layout.knobs.count ("Plenk"), 0u);
        EXPECT_EQ (layout.knobs.count ("plenk"), 1u);
        const auto unknown = layout.knob ("Plenk");
        EXPECT_EQ (unknown.cx, 0.0f);
        EXPECT_EQ (unknown.cy, 0.0f);
        EXPECT_EQ (unknown.r, 0.0f);
        EXPECT_GT (layout.knob ("plenk").r, 0.0f);
    }

    // Skin names are case-sensitive too.
    expectEmpty (loadCompiledIn ("orlixlab"));
    // A trailing blank is not trimmed, so this name matches no skin and the layout stays empty.
    expectEmpty (loadCompiledIn ("OrlixLab "));
}

TEST (LayoutLoad, DocumentsThatYieldNothingLeaveTheLayoutEmpty)
{
    // One valid skin "A" with one knob and one component. The cases below pair it with a wrong
    // skin name, or cut it in half so its braces no longer balance.
    const std::string good = R"({ "A": { "knobs": { "k": { "center": [1, 2], "r": 3 } },
                                         "comps": { "c": { "x": 1, "y": 2, "w": 3, "h": 4 } } } })";
    struct Case
    {
        const char* what;
        std::string text;
        juce::String skin;
    };

    // Every case must leave all three maps empty. This covers text that does not parse, a top
    // level or skin of the wrong JSON type, and sections that are not objects.
    const std::vector<Case> cases {
        { "skin not in the document", good, "B" },
        { "empty skin name", good, "" },
        { "text that does not parse", "{ \"A\": { \"knobs\": { \"k\": ", "A" },
        { "plain garbage", "not json at all", "A" },
        { "empty text", "", "A" },
        { "top level is an array", "[ { \"knobs\": {} } ]", "A" },
        { "skin is not an object", R"({ "A": 7 })", "A" },
        { "sections are not objects", R"({ "A": { "knobs": [ 1, 2 ], "comps": "x", "images": 5 } })", "A" },
        { "text cut short by its length", good.substr (0, good.size() / 2), "A" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        expectEmpty (loadText (c.text, c.skin));
    }

    Layout layout;
    // A null pointer with a non-zero length, and a valid pointer with a negative length, must both
    // be refused without reading.
    layout.load (nullptr, 10, "A");
    expectEmpty (layout);
    layout.load (good.data(), -1, "A");
    expectEmpty (layout);
}

TEST (LayoutLoad, ReadsOnlyTheGivenBytes)
{
    // The text is not zero-terminated after its length: the loader must stop there and
    // parse only the document, not whatever follows it in memory.
    const std::string doc = R"({ "A": { "comps": { "c": { "x": 1, "y": 2, "w": 3, "h": 4 } } } })";
    std::vector<char> bytes (doc.begin(), doc.end());
    // The extra bytes follow the document without a terminating zero, so a loader that relied on a
    // terminator would run on into them.
    bytes.insert (bytes.end(), { '#', '#', '#' });

    Layout layout;
    layout.load (bytes.data(), (int) doc.size(), "A");
    EXPECT_EQ (layout.comp ("c").h, 4.0f);
}

TEST (LayoutLoad, MissingNumbersReadAsZeroAndZeroWidthEntriesAreKept)
{
    const auto layout = loadText (R"({ "S": {
        "knobs":  { "noradius": { "center": [10, 20] } },
        "comps":  { "flat": { "x": 5, "y": 6, "w": 0, "h": 9 },
                    "partial": { "x": 7 },
                    "notanobject": 12,
                    "fractional": { "x": 1.5, "y": -2.25, "w": 1e2, "h": 0.125 } },
        "images": { "img": { "x": 1, "y": 2, "w": 3, "h": 4 } } } })", "S");

    ASSERT_EQ (layout.knobs.count ("noradius"), 1u);
    EXPECT_EQ (layout.knobs.at ("noradius").cx, 10.0f);
    EXPECT_EQ (layout.knobs.at ("noradius").cy, 20.0f);
    EXPECT_EQ (layout.knobs.at ("noradius").r, 0.0f);

    ASSERT_EQ (layout.comps.count ("flat"), 1u);
    const auto flat = layout.comp ("flat");
    EXPECT_EQ (flat.x, 5.0f);
    EXPECT_EQ (flat.w, 0.0f);
    EXPECT_EQ (flat.h, 9.0f);

    const auto partial = layout.comp ("partial");
    EXPECT_EQ (partial.x, 7.0f);
    EXPECT_EQ (partial.y, 0.0f);
    EXPECT_EQ (partial.w, 0.0f);

    // A component entry that is not an object is still kept, with an all-zero rectangle, so it
    // counts in comps.
    EXPECT_EQ (layout.comps.count ("notanobject"), 1u);
    expectZero (layout.comp ("notanobject"));

    const auto fractional = layout.comp ("fractional");
    EXPECT_EQ (fractional.x, 1.5f);
    EXPECT_EQ (fractional.y, -2.25f);
    EXPECT_EQ (fractional.w, 100.0f);
    EXPECT_EQ (fractional.h, 0.125f);

    // Images go into their own map, never into comps.
    ASSERT_EQ (layout.images.size(), 1u);
    EXPECT_EQ (layout.images.at ("img").w, 3.0f);
    EXPECT_EQ (layout.comps.count ("img"), 0u);
}

TEST (LayoutLoad, KnobCentresThatAreMissingOrMalformedReadAsZeroWithoutFailing)
{
    struct Case
    {
        const char* center; // JSON for the "center" property, or nullptr for none
        float cx, cy;
    };

    const std::vector<Case> cases {
        { nullptr, 0, 0 },
        { "[]", 0, 0 },
        { "[ 40 ]", 40, 0 },
        { "[ 40, 50 ]", 40, 50 },
        { "[ 40, 50, 60 ]", 40, 50 },
        { "42", 0, 0 },
        { "\"40, 50\"", 0, 0 },
        { "{ \"0\": 40, \"1\": 50 }", 0, 0 },
        { "null", 0, 0 },
        { "[ [ 1 ], { } ]", 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.center != nullptr ? c.center : "(missing)");
        // Builds the optional centre property. For "[ 40 ]" the document becomes { "S": { "knobs":
        // { "k": { "center": [ 40 ], "r": 9 } } } }, which must give cx 40 and cy 0. Elements past
        // the second are ignored, and non-numeric elements read as zero.
        const std::string center = c.center != nullptr ? std::string ("\"center\": ") + c.center + ", " : std::string();
        const auto layout = loadText ("{ \"S\": { \"knobs\": { \"k\": { " + center + "\"r\": 9 } } } }", "S");

        ASSERT_EQ (layout.knobs.count ("k"), 1u);
        EXPECT_EQ (layout.knobs.at ("k").cx, c.cx);
        EXPECT_EQ (layout.knobs.at ("k").cy, c.cy);
        // The radius must still read as 9 whatever the centre held, so a bad centre spoils only
        // its own fields.
        EXPECT_EQ (layout.knobs.at ("k").r, 9.0f);
    }
}

TEST (LayoutLoad, OnlyTheNamedSkinIsReadAndRepeatedNamesTakeTheirLastValue)
{
    const auto layout = loadText (R"({
        "One": { "comps": { "c": { "x": 1, "y": 1, "w": 1, "h": 1 } } },
        "Two": { "comps": { "c": { "x": 2, "y": 2, "w": 2, "h": 2 },
                            "c": { "x": 3, "y": 3, "w": 3, "h": 3 } },
                 "knobs": { "größe": { "center": [ 4, 5 ], "r": 6 } } } })", "Two");

    // Skin "One" is ignored and the duplicate key "c" in "Two" collapses to one entry holding the
    // later values (3).
    ASSERT_EQ (layout.comps.size(), 1u);
    EXPECT_EQ (layout.comp ("c").x, 3.0f);

    // Entry names are UTF-8, not ASCII.
    const juce::String name (juce::CharPointer_UTF8 ("gr\xc3\xb6\xc3\x9f" "e"));
    // The name is built from its UTF-8 bytes, so it matches only if the loader keeps entry names
    // as UTF-8.
    ASSERT_EQ (layout.knobs.count (name), 1u);
    EXPECT_EQ (layout.knobs.at (name).r, 6.0f);
}

// Descriptions JUCE's JSON reader cannot take (it would recurse until the stack runs out,
// overflow on a long integer or exponent, or read past a cut-off UTF-8 sequence) leave the
// layout empty, like text that does not parse.
TEST (LayoutLoad, HostileDocumentsLeaveTheLayoutEmpty)
{
    for (const auto& doc : vtest::hostileJson())
    {
        SCOPED_TRACE (doc.what);
        // Each hostile document is checked under two skin names, and each load must end with all
        // three maps empty.
        for (const char* skin : { "S", "a" })
            expectEmpty (loadText (doc.text, skin));
    }
}

// A seeded mutation run over the compiled-in description: whatever the loader makes of a
// mangled copy, it neither fails nor reads outside the text (the sanitizer build checks
// every read), and enough copies get through the check to reach JUCE's reader.
TEST (LayoutLoad, MangledDescriptionsLoadWithoutHarm)
{
    // Built from pointer and size, so the seed holds exactly the embedded bytes.
    const std::string original (BinaryData::layout_json, (size_t) BinaryData::layout_jsonSize);
    // The pool starts with the untouched document; copies that still load are added to it below.
    std::vector<std::string> pool { original };
    vtest::Mutator mutator (31);
    // Counts mangled copies from which either skin still yielded knobs or components. Because
    // ++loaded is never zero inside the condition, only `any` and the 200-entry pool cap decide
    // whether a copy joins the pool.
    int loaded = 0;

    for (int i = 0; i < 3000; ++i)
    {
        // Copied to a buffer of its own size, so a read past its end shows in the sanitizer build.
        const auto text = mutator.mutate (pool[(size_t) mutator.below ((int) pool.size())]);
        const std::vector<char> bytes (text.begin(), text.end());

        bool any = false;
        for (const char* skin : { "OrlixLab", "OrlixStudio" })
        {
            Layout layout;
            // The length is the copy's own size, so any read past it falls outside the vector's
            // allocation.
            layout.load (bytes.data(), (int) bytes.size(), skin);
            any = any || ! layout.knobs.empty() || ! layout.comps.empty();
        }

        // What still loads breeds the next copies, so the run stays near the grammar.
        if (any && ++loaded && pool.size() < 200)
            pool.push_back (text);
    }

    // More than 100 of the 3000 copies must still load, so the run exercises JUCE's reader rather
    // than only the loader's rejection of unparseable text.
    EXPECT_GT (loaded, 100);
}
