#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct Resource
{
    const char* name;
    const char* file;
    const char* data;
    int size;
};

// In the order the editor's resources are listed.
const std::vector<Resource> resources {
    { "orlixlabmoderig_png", "orlix-lab-mode-rig.png", BinaryData::orlixlabmoderig_png, BinaryData::orlixlabmoderig_pngSize },
    { "studioorlixrig_png", "studio-orlix-rig.png", BinaryData::studioorlixrig_png, BinaryData::studioorlixrig_pngSize },
    { "freezepushed_png", "freeze-pushed.png", BinaryData::freezepushed_png, BinaryData::freezepushed_pngSize },
    { "valve_plenk_png", "valve_plenk.png", BinaryData::valve_plenk_png, BinaryData::valve_plenk_pngSize },
    { "valve1_png", "valve1.png", BinaryData::valve1_png, BinaryData::valve1_pngSize },
    { "layout_json", "layout.json", BinaryData::layout_json, BinaryData::layout_jsonSize },
};

// The PNG colour type from the IHDR chunk (2 is RGB, 6 is RGBA), or -1 when the data is
// not a PNG or its channels are not 8 bits deep.
int pngColourType (const char* data, int size)
{
    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    if (size < 26 || std::memcmp (data, signature, sizeof (signature)) != 0 || std::memcmp (data + 12, "IHDR", 4) != 0)
        return -1;
    if (data[24] != 8)
        return -1;
    return (unsigned char) data[25];
}

juce::Image decode (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}
} // namespace

TEST (BinaryDataLookup, EveryResourceIsFoundByNameWithItsSizeAndFileName)
{
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) resources.size());

    for (size_t i = 0; i < resources.size(); ++i)
    {
        const auto& res = resources[i];
        SCOPED_TRACE (res.name);
        EXPECT_STREQ (BinaryData::namedResourceList[i], res.name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], res.file);

        int size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (res.name, size), res.data);
        EXPECT_EQ (size, res.size);
        EXPECT_GT (size, 0);

        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (res.name), res.file);
    }
}

TEST (BinaryDataLookup, LayoutTextComesBackWithItsLength)
{
    int size = 0;
    const char* text = BinaryData::getNamedResource ("layout_json", size);
    ASSERT_NE (text, nullptr);
    const std::string json (text, (size_t) size);
    EXPECT_EQ (json.front(), '{');
    EXPECT_EQ (json.find_last_not_of (" \r\n\t"), json.rfind ('}'));
    EXPECT_NE (json.find ("\"OrlixLab\""), std::string::npos);
    EXPECT_NE (json.find ("\"OrlixStudio\""), std::string::npos);
}

TEST (BinaryDataLookup, UnknownEmptyAndNullNamesFindNothing)
{
    for (const char* name : std::vector<const char*> { "nothing", "", "layout.json", "Layout_json", "valve1_pn", nullptr })
    {
        SCOPED_TRACE (name != nullptr ? name : "(null)");
        int size = 1234;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }

    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("nothing"), nullptr);
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("valve1.png"), nullptr);
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("VALVE1_PNG"), nullptr);
}

TEST (BinaryDataLookup, NamesAreMatchedByTheirSignedThirtyOneHashOnly)
{
    // Raising one byte by k and lowering the next by 31 k keeps hash = hash * 31 + byte.
    // With k = 4 the second byte 'a' (97) becomes 97 - 124 = -27, i.e. 0xE5 taken as a
    // signed char: the name only collides if bytes are sign-extended, as the rule says.
    int size = 0;
    EXPECT_EQ (BinaryData::getNamedResource ("wBlve1_png", size), BinaryData::valve1_png);
    EXPECT_EQ (size, BinaryData::valve1_pngSize);

    size = 0;
    EXPECT_EQ (BinaryData::getNamedResource ("z\xe5lve1_png", size), BinaryData::valve1_png);
    EXPECT_EQ (size, BinaryData::valve1_pngSize);

    // The filename lookup compares the whole name instead, so a twin finds nothing there.
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("wBlve1_png"), nullptr);
}

TEST (EmbeddedArtwork, PanelsAreOpaqueAndExactlyTheDesignSpace)
{
    for (const auto& res : { resources[0], resources[1] })
    {
        SCOPED_TRACE (res.name);
        EXPECT_EQ (pngColourType (res.data, res.size), 2);

        const auto image = decode (res.data, res.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 1448);
        EXPECT_EQ (image.getHeight(), 1086);
        EXPECT_FALSE (image.hasAlphaChannel());
    }
}

TEST (EmbeddedArtwork, PressedFreezeButtonIsAnOpaqueImageOfItsOwnSize)
{
    const auto& res = resources[2];
    EXPECT_EQ (pngColourType (res.data, res.size), 2);

    const auto image = decode (res.data, res.size);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 117);
    EXPECT_EQ (image.getHeight(), 142);
    EXPECT_FALSE (image.hasAlphaChannel());
}

TEST (EmbeddedArtwork, KnobWheelsAreTransparentAroundTheWheelAndBetweenTheSpokes)
{
    for (const auto& res : { resources[3], resources[4] })
    {
        SCOPED_TRACE (res.name);
        EXPECT_EQ (pngColourType (res.data, res.size), 6);

        const auto image = decode (res.data, res.size);
        ASSERT_TRUE (image.isValid());
        ASSERT_EQ (image.getWidth(), 395);
        ASSERT_EQ (image.getHeight(), 389);
        ASSERT_TRUE (image.hasAlphaChannel());

        const int w = image.getWidth(), h = image.getHeight();
        for (auto corner : { juce::Point<int> (0, 0), { w - 1, 0 }, { 0, h - 1 }, { w - 1, h - 1 },
                             { 12, 12 }, { w - 13, h - 13 } })
        {
            SCOPED_TRACE (corner.toString());
            EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0);
        }

        // The hub at the centre is solid.
        EXPECT_EQ (image.getPixelAt (w / 2, h / 2).getAlpha(), 255);

        // Halfway out from the hub to the rim, a circle crosses spokes (solid) and the gaps
        // between them (see-through): the wheel is not a filled disc.
        const float radius = 0.26f * (float) juce::jmin (w, h);
        int solid = 0, clear = 0;
        for (int i = 0; i < 720; ++i)
        {
            const auto angle = juce::MathConstants<float>::twoPi * (float) i / 720.0f;
            const auto alpha = image.getPixelAt (juce::roundToInt ((float) w * 0.5f + radius * std::sin (angle)),
                                                 juce::roundToInt ((float) h * 0.5f - radius * std::cos (angle))).getAlpha();
            solid += alpha == 255 ? 1 : 0;
            clear += alpha == 0 ? 1 : 0;
        }
        EXPECT_GT (solid, 720 / 10);
        EXPECT_GT (clear, 720 / 3);
    }
}
