// Seeded mutation runs over the guard and JUCE's readers behind it. Every text the guard
// accepts goes on to JUCE, which must read it; an XML document JUCE's writer makes of it must
// pass the guard again and read back the same. In the sanitizer build any read past a
// buffer or overflow in JUCE on accepted text fails the run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <BinaryData.h>
#include <juce_core/juce_core.h>

#include "guard/InputGuard.h"
#include "support/HostileDocuments.h"
#include "support/Mutator.h"

namespace
{
using InputGuard::Problem;

// A short run by default; VELLOMAR_MUTATION_ITERATIONS and VELLOMAR_MUTATION_SEED make a
// longer or different one by hand.
int envOr (const char* name, int fallback)
{
    const char* value = std::getenv (name);
    return value != nullptr ? std::atoi (value) : fallback;
}

const int iterations = envOr ("VELLOMAR_MUTATION_ITERATIONS", 20000);
const std::uint32_t seedOffset = static_cast<std::uint32_t> (envOr ("VELLOMAR_MUTATION_SEED", 0));

// A parameter document as the product writes it.
juce::XmlElement productDocument()
{
    juce::XmlElement root ("PARAMS");
    const std::pair<const char*, double> values[] = {
        { "plenk", 3.0 },      { "detune", 0.3f }, { "span", 0.6f },  { "valve", 0.0 },   { "width", 0.6f },   { "mix", 0.85f },
        { "drive", 0.0 },      { "drift", 0.0 },   { "freeze", 0.0 }, { "animate", 1.0 }, { "bypass", 0.0 },   { "studio", 0.0 },
    };
    for (const auto& [id, value] : values)
    {
        auto* child = root.createNewChildElement ("PARAM");
        child->setAttribute ("id", id);
        child->setAttribute ("value", value);
    }
    return root;
}

std::string toStd (const juce::String& s) { return std::string (s.toRawUTF8(), s.getNumBytesAsUTF8()); }

// Grows a pool from the seeds with the inputs the guard accepted, so mutations reach deeper
// into the accepted grammar than mutations of the seeds alone would.
template <typename Check, typename OnAccepted>
int run (std::vector<std::string> pool, std::uint32_t seed, Check&& check, OnAccepted&& onAccepted)
{
    vtest::Mutator mutator (seed + seedOffset);
    int accepted = 0;

    for (int i = 0; i < iterations; ++i)
    {
        const auto& parent = pool[static_cast<size_t> (mutator.below (static_cast<int> (pool.size())))];
        const auto text = mutator.mutate (parent);

        if (check (text) != Problem::none)
            continue;

        ++accepted;
        onAccepted (text);
        if (testing::Test::HasFatalFailure())
            return accepted;

        if (pool.size() < 500)
            pool.push_back (text);
        else
            pool[static_cast<size_t> (mutator.below (500))] = text;
    }

    return accepted;
}

TEST (GuardMutation, AcceptedXmlReadsInJuceAndSurvivesItsWriter)
{
    const auto document = productDocument();
    std::vector<std::string> seeds { toStd (document.toString()),
                                     toStd (document.toString (juce::XmlElement::TextFormat().singleLine())),
                                     "<PARAMS><PARAM id=\"a\" value=\"&#233;&amp;1e5\"/><!-- c --></PARAMS>" };
    for (const auto& hostile : vtest::hostileXml())
        if (hostile.text.size() < 4096)
            seeds.push_back (hostile.text);

    const auto check = [] (const std::string& t) { return InputGuard::checkXmlText (t.data(), t.size()); };

    const int accepted = run (seeds, 20251213, check, [&check] (const std::string& text)
    {
        const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
        ASSERT_NE (xml, nullptr) << text;

        for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
        {
            const auto written = toStd (xml->toString (format));
            const auto p = check (written);
            if (p == Problem::tooLarge)
                continue;
            ASSERT_EQ (p, Problem::none) << InputGuard::describe (p) << "\nread: " << text << "\nwritten: " << written;

            const auto back = juce::parseXML (juce::String::fromUTF8 (written.data(), (int) written.size()));
            ASSERT_NE (back, nullptr) << written;
            ASSERT_TRUE (back->isEquivalentTo (xml.get(), false)) << written;
        }
    });

    testing::Test::RecordProperty ("accepted", accepted);
    // The run must reach the reader often enough to mean something.
    EXPECT_GT (accepted, iterations / 20);
}

TEST (GuardMutation, AcceptedJsonReadsInJuce)
{
    std::vector<std::string> seeds { std::string (BinaryData::layout_json, (size_t) BinaryData::layout_jsonSize),
                                     "{ \"S\": { \"knobs\": { \"k\": { \"center\": [ 1.5e3, -2 ], \"r\": \"7\" } } } }" };
    for (const auto& hostile : vtest::hostileJson())
        if (hostile.text.size() < 4096)
            seeds.push_back (hostile.text);

    const auto check = [] (const std::string& t) { return InputGuard::checkJsonText (t.data(), t.size()); };

    const int accepted = run (seeds, 7, check, [] (const std::string& text)
    {
        juce::var result;
        ASSERT_TRUE (juce::JSON::parse (juce::String::fromUTF8 (text.data(), (int) text.size()), result).wasOk()) << text;
    });

    testing::Test::RecordProperty ("accepted", accepted);
    EXPECT_GT (accepted, iterations / 20);
}
} // namespace
