#include "tools/levels/source_limits.h"

namespace quelbrin::levels_tool {

bool CheckSourceLimits(std::string_view text, SourceProblem& problem) {
    int line = 1;
    int depth = 0;        // open arrays and inline tables of values
    int dots = 0;         // dots outside texts since the last '=', ',', bracket, brace or line end
    int dotsLine = 1;     // where that run of dots began
    bool lineStart = true;
    bool inHeader = false;
    auto fail = [&](int at, std::string message) {
        problem = {at, std::move(message)};
        return false;
    };
    auto endSegment = [&] {
        // A number has one point at most: more than the limit can only be a key of too many parts.
        const bool ok = dots < kMaxSourceKeyParts;
        dots = 0;
        dotsLine = line;
        return ok;
    };
    const std::string tooManyParts =
        "a key or table name of more than " + std::to_string(kMaxSourceKeyParts) + " dotted parts";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            if (!endSegment()) return fail(dotsLine, tooManyParts);
            ++line;
            dotsLine = line;
            lineStart = true;
            inHeader = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') continue;
        const bool atLineStart = lineStart;
        lineStart = false;
        if (c == '#') {  // a comment runs to the line's end
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
            continue;
        }
        if (c == '"' || c == '\'') {  // a text, perhaps over several lines; nothing inside it counts
            const bool multi = text.substr(i, 3) == std::string(3, c);
            const std::string_view close = multi ? text.substr(i, 3) : text.substr(i, 1);
            i += close.size();
            for (; i < text.size(); ++i) {
                if (c == '"' && text[i] == '\\') {
                    if (i + 1 < text.size() && text[i + 1] == '\n') ++line;
                    ++i;
                    continue;
                }
                if (text[i] == '\n') {
                    if (!multi) break;  // an unclosed text: the parser says so
                    ++line;
                    continue;
                }
                if (text.substr(i, close.size()) == close) break;
            }
            if (i < text.size() && text[i] == '\n') --i;  // let the loop count the line's end
            else if (multi) i += 2;
            continue;
        }
        if (c == '.') {
            ++dots;
            continue;
        }
        if (c == '[' && (inHeader || (atLineStart && depth == 0))) {  // a table header: [a.b] or [[a.b]]
            inHeader = true;
            if (!endSegment()) return fail(dotsLine, tooManyParts);
            continue;
        }
        if (c == '[' || c == '{') {
            if (!endSegment()) return fail(dotsLine, tooManyParts);
            if (++depth > kMaxSourceNesting)
                return fail(line, "values nested more than " + std::to_string(kMaxSourceNesting) + " deep");
            continue;
        }
        if (c == ']' || c == '}' || c == '=' || c == ',') {
            if (!endSegment()) return fail(dotsLine, tooManyParts);
            if ((c == ']' && !inHeader) || c == '}') depth = depth > 0 ? depth - 1 : 0;
            if (c == '=') inHeader = false;
            continue;
        }
    }
    if (!endSegment()) return fail(dotsLine, tooManyParts);
    return true;
}

}  // namespace quelbrin::levels_tool
