#include "scriptserver/ScriptParser.h"

#include "Gbk.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace scriptserver
{

namespace
{

struct Token
{
    std::string text;
    bool quoted = false;
};

struct Line
{
    std::vector<Token> tokens;
    std::string source; // without comment and outer blanks, for reports
};

// Empty when the line is fine, otherwise what is wrong with it.
std::string tokenize(std::string_view line, Line& out)
{
    size_t end = line.size();
    size_t i = 0;
    while (i < line.size())
    {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }
        if (c == '#')
        {
            end = i;
            break;
        }
        Token t;
        if (c == '"')
        {
            t.quoted = true;
            ++i;
            for (;;)
            {
                if (i >= line.size())
                    return "a text without its closing quote";
                if (line[i] == '"')
                    break;
                if (line[i] == '\\')
                {
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\'))
                        return "only \\\" and \\\\ may follow a backslash in a text";
                    ++i;
                }
                t.text += line[i++];
            }
            ++i;
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                return "a closing quote followed by more than a blank";
        }
        else
        {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#' &&
                   line[i] != '"')
                t.text += line[i++];
        }
        out.tokens.push_back(std::move(t));
    }
    std::string_view source = line.substr(0, end);
    while (!source.empty() && (source.back() == ' ' || source.back() == '\t' || source.back() == '\r'))
        source.remove_suffix(1);
    while (!source.empty() && (source.front() == ' ' || source.front() == '\t'))
        source.remove_prefix(1);
    out.source = source;
    return {};
}

std::optional<uint64_t> parseUnsigned(std::string_view s, uint64_t max)
{
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    {
        s.remove_prefix(2);
        base = 16;
    }
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value > max)
        return std::nullopt;
    return value;
}

std::optional<int32_t> parseI32(std::string_view s)
{
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        s.remove_prefix(1);
    const auto magnitude = parseUnsigned(s, negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (!magnitude)
        return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude));
}

std::optional<float> parseF32(std::string_view s)
{
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

bool isHexToken(std::string_view s)
{
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '?')
            return false;
    return !s.empty();
}

// Items from tokens[first] on into payload. Empty when fine, otherwise what is wrong.
std::string parseItems(const std::vector<Token>& tokens, size_t first, bool expect, Payload& payload)
{
    auto quote = [](const Token& t) { return "\"" + t.text + "\""; };
    try
    {
        for (size_t i = first; i < tokens.size(); ++i)
        {
            const Token& t = tokens[i];
            if (t.quoted)
                return "a text " + quote(t) + " without \"text\" before it";
            const std::string& k = t.text;
            if (k == "...")
            {
                if (!expect)
                    return "\"...\" only in expect lines";
                if (i + 1 != tokens.size())
                    return "\"...\" only at the end";
                payload.rest();
                continue;
            }
            const bool number = k == "u8" || k == "u16" || k == "u32" || k == "i32" || k == "f32";
            if (number)
            {
                if (i + 1 >= tokens.size() || tokens[i + 1].quoted)
                    return k + " without its value";
                const std::string& v = tokens[++i].text;
                const size_t size = k == "u8" ? 1 : k == "u16" ? 2 : 4;
                if (v == "?")
                {
                    if (!expect)
                        return "\"?\" only in expect lines";
                    payload.any(size);
                    continue;
                }
                bool ok = true;
                if (k == "i32")
                {
                    const auto x = parseI32(v);
                    if ((ok = x.has_value()))
                        payload.i32(*x);
                }
                else if (k == "f32")
                {
                    const auto x = parseF32(v);
                    if ((ok = x.has_value()))
                        payload.f32(*x);
                }
                else
                {
                    const auto x = parseUnsigned(v, (uint64_t{1} << (8 * size)) - 1);
                    if ((ok = x.has_value()))
                    {
                        if (size == 1)
                            payload.u8(static_cast<uint8_t>(*x));
                        else if (size == 2)
                            payload.u16(static_cast<uint16_t>(*x));
                        else
                            payload.u32(static_cast<uint32_t>(*x));
                    }
                }
                if (!ok)
                    return "\"" + v + "\" is not a " + k + " value";
                continue;
            }
            if (k == "text")
            {
                std::optional<uint64_t> size;
                if (i + 1 < tokens.size() && !tokens[i + 1].quoted &&
                    std::isdigit(static_cast<unsigned char>(tokens[i + 1].text[0])))
                {
                    size = parseUnsigned(tokens[i + 1].text, maxFramePayload);
                    if (!size)
                        return "\"" + tokens[i + 1].text + "\" is not a text size";
                    ++i;
                }
                if (i + 1 >= tokens.size())
                    return "text without its value";
                const Token& v = tokens[++i];
                if (!v.quoted && v.text == "?")
                {
                    if (!expect || !size)
                        return "\"?\" as a text only with a size and only in expect lines";
                    payload.any(*size);
                    continue;
                }
                if (!v.quoted)
                    return "the text " + quote(v) + " needs quotes";
                const auto gbk = utf8ToGbk(v.text);
                if (!gbk)
                    return "the text " + quote(v) + " has characters GBK cannot hold (or is not UTF-8)";
                if (size)
                    payload.text(*gbk, *size);
                else
                    payload.text(*gbk);
                continue;
            }
            if (!isHexToken(k))
                return "unknown item \"" + k + "\"";
            if (!expect && k.find('?') != std::string::npos)
                return "\"??\" only in expect lines";
            payload.hex(k);
        }
        if (payload.size() > maxFramePayload)
            return "a payload of " + std::to_string(payload.size()) + " bytes does not fit a frame";
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return {};
}

std::string joinedSources(const std::string& a, const std::string& b)
{
    return a.empty() ? b : a + "; " + b;
}

} // namespace

ParsedScript parseScript(std::string_view text)
{
    using ms = std::chrono::milliseconds;
    constexpr uint64_t maxMs = 3600 * 1000;
    Script script;

    struct Cut
    {
        int line = 0;
        std::vector<size_t> pieces;
        ms pause{};
        std::string source;
    };
    struct Together
    {
        int line = 0;
        size_t left = 0;
        Bytes bytes;
        std::string what;
    };
    std::optional<Cut> cut;
    std::optional<Together> together;

    int number = 0;
    ParsedScript result;
    auto fail = [&](int line, std::string why)
    {
        result.errorLine = line;
        result.error = "line " + std::to_string(line) + ": " + std::move(why);
        return std::move(result);
    };

    // A send or raw line's bytes: into the open together group, or out as a step of their own.
    auto write = [&](Bytes bytes, const std::string& source) -> std::string
    {
        std::string what = "line " + std::to_string(number) + ": " + source;
        if (together)
        {
            together->bytes += bytes;
            together->what = joinedSources(together->what, source);
            if (--together->left > 0)
                return {};
            bytes = std::move(together->bytes);
            what = "line " + std::to_string(together->line) + ": together: " + together->what;
            together.reset();
        }
        Step step{Step::Kind::Send, std::move(bytes), {}, {}, {}, std::move(what)};
        if (cut)
        {
            step.pieces = cut->pieces;
            step.pause = cut->pause;
            step.what += " (cut at line " + std::to_string(cut->line) + ": " + cut->source + ")";
            cut.reset();
        }
        try
        {
            script.add(std::move(step));
        }
        catch (const std::invalid_argument& e)
        {
            return e.what();
        }
        return {};
    };

    size_t at = 0;
    while (at <= text.size())
    {
        size_t newline = text.find('\n', at);
        if (newline == std::string_view::npos)
            newline = text.size();
        const std::string_view raw = text.substr(at, newline - at);
        at = newline + 1;
        ++number;

        Line line;
        if (std::string why = tokenize(raw, line); !why.empty())
            return fail(number, why);
        if (line.tokens.empty())
            continue;
        const std::vector<Token>& t = line.tokens;
        if (t[0].quoted)
            return fail(number, "a line starts with its step, not a text");
        const std::string& k = t[0].text;
        const std::string what = "line " + std::to_string(number) + ": " + line.source;

        const bool writes = k == "send" || k == "raw";
        if (together && !writes)
            return fail(number, "together at line " + std::to_string(together->line) + " still needs " +
                                    std::to_string(together->left) + " send or raw lines");
        if (cut && !writes && k != "together")
            return fail(number, "cut at line " + std::to_string(cut->line) + " needs a send or raw line next");

        auto noArguments = [&]() { return t.size() == 1 ? std::string() : k + " takes nothing after it"; };
        auto milliseconds = [&](const Token& v) { return v.quoted ? std::nullopt : parseUnsigned(v.text, maxMs); };

        std::string why;
        try
        {
            if (k == "send" || k == "expect")
            {
                Payload payload;
                why = parseItems(t, 1, k == "expect", payload);
                if (why.empty() && k == "send")
                    why = write(frame(payload), line.source);
                else if (why.empty())
                    script.add({Step::Kind::Expect, {}, {}, {}, std::move(payload), what});
            }
            else if (k == "raw")
            {
                Payload payload;
                for (size_t i = 1; i < t.size() && why.empty(); ++i)
                    if (t[i].quoted || !isHexToken(t[i].text) || t[i].text.find('?') != std::string::npos)
                        why = "raw takes hex bytes only, not \"" + t[i].text + "\"";
                if (why.empty() && t.size() == 1)
                    why = "raw without bytes";
                for (size_t i = 1; i < t.size() && why.empty(); ++i)
                    payload.hex(t[i].text);
                if (why.empty())
                    why = write(payload.data(), line.source);
            }
            else if (k == "cut")
            {
                if (cut)
                    return fail(number, "cut at line " + std::to_string(cut->line) + " needs a send or raw line next");
                Cut c{number, {}, {}, line.source};
                size_t i = 1;
                for (; i < t.size() && t[i].text != "pause"; ++i)
                {
                    const auto n = t[i].quoted ? std::nullopt : parseUnsigned(t[i].text, maxFramePayload + 4);
                    if (!n || *n == 0)
                        return fail(number, "\"" + t[i].text + "\" is not a piece size");
                    c.pieces.push_back(*n);
                }
                if (c.pieces.empty())
                    return fail(number, "cut without piece sizes");
                if (i < t.size())
                {
                    const auto pause = i + 2 == t.size() ? milliseconds(t[i + 1]) : std::nullopt;
                    if (!pause)
                        return fail(number, "pause takes one number of milliseconds at the end of the line");
                    c.pause = ms(*pause);
                }
                cut = std::move(c);
            }
            else if (k == "together")
            {
                const auto n = t.size() == 2 && !t[1].quoted ? parseUnsigned(t[1].text, 1000) : std::nullopt;
                if (!n || *n < 2)
                    return fail(number, "together takes a count of at least 2");
                together = Together{number, *n, {}, {}};
            }
            else if (k == "wait")
            {
                const auto n = t.size() == 2 ? milliseconds(t[1]) : std::nullopt;
                if (!n)
                    return fail(number,
                                "wait takes one number of milliseconds (at most " + std::to_string(maxMs) + ")");
                script.add({Step::Kind::Wait, {}, {}, ms(*n), {}, what});
            }
            else if (k == "connection")
            {
                why = noArguments();
                if (why.empty())
                {
                    result.connections.push_back(std::move(script));
                    script = Script();
                }
            }
            else if (k == "stop-reading" || k == "close" || k == "reset" || k == "expect-close")
            {
                why = noArguments();
                const Step::Kind kind = k == "stop-reading" ? Step::Kind::StopReading
                                        : k == "close"      ? Step::Kind::Close
                                        : k == "reset"      ? Step::Kind::Reset
                                                            : Step::Kind::ExpectClose;
                if (why.empty())
                    script.add({kind, {}, {}, {}, {}, what});
            }
            else
            {
                why = "unknown step \"" + k + "\"";
            }
        }
        catch (const std::invalid_argument& e)
        {
            why = e.what();
        }
        if (!why.empty())
            return fail(number, why);
    }
    if (together)
        return fail(together->line, "together still needs " + std::to_string(together->left) +
                                        " send or raw lines at the end of the script");
    if (cut)
        return fail(cut->line, "cut needs a send or raw line next, not the end of the script");
    result.connections.push_back(std::move(script));
    result.script = result.connections.front();
    return result;
}

} // namespace scriptserver
