#pragma once

// A small seeded mutator for the guarded readers' mutation tests: the same seed gives the
// same inputs on every machine, so a failure found once is found again. Each step applies a
// few byte-level edits (bit flips, byte swaps, cuts, splices) and insertions of tokens that
// the XML and JSON readers treat specially.

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace vtest
{
class Mutator
{
public:
    explicit Mutator (std::uint32_t seed) : random (seed) {}

    std::string mutate (std::string text)
    {
        const int edits = 1 + below (4);
        for (int i = 0; i < edits; ++i)
            edit (text);
        return text;
    }

    int below (int n) { return n <= 1 ? 0 : static_cast<int> (random() % static_cast<std::uint32_t> (n)); }

private:
    std::size_t position (const std::string& text) { return static_cast<std::size_t> (below (static_cast<int> (text.size()) + 1)); }

    void edit (std::string& text)
    {
        static const char* const tokens[] = {
            "<", ">", "/>", "</", "<?", "?>", "<?xml ", "<!--", "-->", "<!DOCTYPE a [", "<!ENTITY e \"&e;\">", "]>",
            "<![CDATA[", "]]>", "&", ";", "&amp;", "&lt;", "&#", "&#x", "&#1114111;", "&#0;", "&e;", "=", "\"", "'",
            " ", "\r\n", "\t", "e", "E", "e+", "e-", ".", "-", "9999999999", "99999999999999999999", "0", "1e1234567890",
            "{", "}", "[", "]", ",", ":", "\\", "\\u", "\\u0000", "\\uD800", "true", "null", "PARAM", "PARAMS",
            "id=\"mix\"", "value=\"", "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xC3\xA9", "\xEF\xBB\xBF", "\x80", "\xFF",
        };

        if (text.empty())
        {
            text = tokens[below (static_cast<int> (std::size (tokens)))];
            return;
        }

        const auto at = position (text) % text.size();

        switch (below (7))
        {
            case 0: text[at] = static_cast<char> (text[at] ^ (1 << below (8))); break;
            case 1: text[at] = static_cast<char> (below (256)); break;
            case 2: text.insert (position (text), tokens[below (static_cast<int> (std::size (tokens)))]); break;
            case 3: text.erase (at, static_cast<std::size_t> (1 + below (16))); break;
            case 4:
            {
                const auto length = static_cast<std::size_t> (1 + below (64));
                text.insert (position (text), text.substr (at, length));
                break;
            }
            case 5: text.resize (at); break;
            default:
            {
                // Repeats a stretch many times: deep nesting, long runs, many attributes.
                const auto piece = text.substr (at, static_cast<std::size_t> (1 + below (12)));
                std::string repeated;
                for (int i = below (200); i >= 0; --i)
                    repeated += piece;
                text.insert (position (text), repeated);
                break;
            }
        }
    }

    std::mt19937 random;
};
} // namespace vtest
