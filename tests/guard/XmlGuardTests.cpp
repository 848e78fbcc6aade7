#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <juce_core/juce_core.h>

#include "guard/InputGuard.h"
#include "support/HostileDocuments.h"

namespace
{
using InputGuard::Problem;

Problem check (const std::string& text)
{
    return InputGuard::checkXmlText (text.data(), text.size());
}

TEST (XmlGuard, RefusesEachKindOfHostileDocumentForItsReason)
{
    for (const auto& doc : vtest::hostileXml())
    {
        SCOPED_TRACE (doc.what);
        EXPECT_EQ (check (doc.text), doc.problem);
    }
}

TEST (XmlGuard, RefusesWhatIsNotWellFormed)
{
    const char* cases[] = {
        "",
        "   ",
        "<!-- only a comment -->",
        "text",
        "text<PARAMS/>",
        "<PARAMS/><PARAMS/>",
        "<PARAMS/>trailing",
        "<PARAMS>",
        "<PARAMS></PARAM>",
        "<PARAMS><PARAM></PARAMS></PARAM>",
        "<PARAMS>text</PARAMS>",
        "<PARAMS><PARAM id=mix/></PARAMS>",
        "<PARAMS><PARAM id/></PARAMS>",
        "<PARAMS><PARAM id=\"mix\"value=\"1\"/></PARAMS>",
        "<PARAMS><PARAM id=\"mix\" value=\"1/></PARAMS>",
        "<PARAMS><PARAM id=\"a<b\"/></PARAMS>",
        "<PARAMS><PARAM id=\"&amp\"/></PARAMS>",
        "<PARAMS><PARAM id=\"&#;\"/></PARAMS>",
        "<PARAMS><PARAM id=\"&#X41;\"/></PARAMS>",
        "<PARAMS><PARAM id=\"&#00000065;\"/></PARAMS>",
        "<PARAMS><PARAM id=\"&#x0000041;\"/></PARAMS>",
        "<PARAMS><PARAM id=\"&#65\"/></PARAMS>",
        "<PARAMS><PARAM id=\"& x;\"/></PARAMS>",
        "<PARAMS><![CDATA[x]]></PARAMS>",
        "<PARAMS><!- x --></PARAMS>",
        "<PARAMS><!-- unclosed </PARAMS>",
        "< PARAMS/>",
        "<1PARAMS/>",
        "<PA:RAMS/>",
        "<PARAMS xmlns:a=\"b\"/>",
        "<PARAMS a.b=\"c\"/>",
        "<PARAMS/ >",
        "<?xml version=\"1.0\"><PARAMS/>",
        "<?xml version=\"1.0\" encoding=\"\xC3\xA9\"?><PARAMS/>",
        "\xEF\xBB\xBF<PARAMS/>", // the caller takes a byte order mark off first
    };

    for (const char* text : cases)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (check (text), Problem::malformed);
    }

    EXPECT_EQ (InputGuard::checkXmlText (nullptr, 0), Problem::malformed);
    // JUCE's reader would take an upper-case "&AMP;"; here only the five entities as XML
    // spells them are known.
    EXPECT_EQ (check ("<PARAMS><PARAM id=\"&AMP;\"/></PARAMS>"), Problem::entityReference);
}

TEST (XmlGuard, AcceptsTheGrammarItPromises)
{
    const std::string cases[] = {
        "<PARAMS/>",
        "<PARAMS></PARAMS>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PARAMS/>",
        "<?xml version=\"1.0\"?>\r\n\r\n<PARAMS>\r\n  <PARAM id=\"mix\" value=\"0.5\"/>\r\n</PARAMS>\r\n",
        "<!-- before --><PARAMS><!-- inside --></PARAMS><!-- after -->\n",
        "<PARAMS ><PARAM\n  id = 'mix'\n\tvalue=\"0.5\" /></PARAMS >",
        "<PARAMS><PARAM id=\"&amp;&lt;&gt;&quot;&apos;\" value=\"&#49;&#x2E;&#x35;\"/></PARAMS>",
        "<PARAMS><PARAM id=\"&#1114111;&#x10FFFF;&#9;&#10;&#13;\" value=\"1\"/></PARAMS>",
        "<PARAMS><PARAM id=\"gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80\" value=\"'>\"/></PARAMS>",
        "<PARAMS><PARAM id=\"mix\" value=\"1.0e-05\"/><PARAM id=\"x\" value=\"1.234567890123457e+20\"/></PARAMS>",
        "<PARAMS><PARAM id=\"mix\" value=\"1e-9999\"/><PARAM id=\"x\" value=\"" + std::string (InputGuard::maxDigitRun, '9') + "\"/></PARAMS>",
        "<PARAMS><PARAM id=\"mix\" value=\"e1234567890 E-99999 xe12345\"/></PARAMS>", // no digit or point before the e
        "<_a-1 b_-2=\"\"/>",
        "<PARAMS>" + vtest::nested ("<a>", "</a>", InputGuard::maxDepth - 1) + "</PARAMS>",
    };

    for (const auto& text : cases)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (check (text), Problem::none);
        // And JUCE's reader reads it.
        EXPECT_NE (juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size())), nullptr);
    }

    // Exactly the size limit is still allowed.
    std::string full = "<PARAMS/>";
    full.append (InputGuard::maxXmlBytes - full.size(), ' ');
    EXPECT_EQ (check (full), Problem::none);
}

// The writer the product saves with must produce text the guard takes, whatever a tree the
// guard let in holds: JUCE writes every character outside a small ASCII set as a numeric
// reference, so what it writes stays inside the accepted grammar. (Only its size can grow
// past the limit; the processor then writes its parameters alone.)
TEST (XmlGuard, AcceptsWhatJucesWriterMakesOfAnyAcceptedTree)
{
    juce::XmlElement root ("PARAMS");
    const char* values[] = { "3.0", "0.8500000238418579", "0.001000000047497451", "1.0e-05", "0.0",
                             "1.234567890123457e+20", "0.00001234567890123457" };
    for (int i = 0; i < (int) std::size (values); ++i)
    {
        auto* child = root.createNewChildElement ("PARAM");
        child->setAttribute ("id", "p" + juce::String (i));
        child->setAttribute ("value", values[i]);
    }

    // A foreign entry with every awkward kind of character.
    auto* foreign = root.createNewChildElement ("PARAM");
    foreign->setAttribute ("id", juce::String (juce::CharPointer_UTF8 ("\"quotes\" & 'apostrophes' <tags> \t tab \r\n line "
                                                                       "gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBD \x7F")));
    foreign->setAttribute ("value", "not a number");
    foreign->createNewChildElement ("nested")->setAttribute ("deep", "1");

    const juce::XmlElement::TextFormat formats[] = { {}, juce::XmlElement::TextFormat().singleLine() };
    for (const auto& format : formats)
    {
        const auto text = root.toString (format);
        SCOPED_TRACE (text.toStdString());
        EXPECT_EQ (InputGuard::checkXmlText (text.toRawUTF8(), text.getNumBytesAsUTF8()), Problem::none);

        const auto back = juce::parseXML (text);
        ASSERT_NE (back, nullptr);
        EXPECT_TRUE (back->isEquivalentTo (&root, false));
    }
}
} // namespace
