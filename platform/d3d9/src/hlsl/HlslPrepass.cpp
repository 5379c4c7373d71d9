#include "hlsl/HlslPrepass.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace plat::d3d9
{

namespace
{

struct Token
{
    enum Kind
    {
        Identifier,
        Number,
        Punct,
        String
    } kind;
    size_t begin;
    size_t end;
    int depth; // brace depth before the token
};

bool identStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool identChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::vector<Token> tokenize(std::string_view s)
{
    std::vector<Token> out;
    int depth = 0;
    size_t i = 0;
    while (i < s.size())
    {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/')
        {
            while (i < s.size() && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*')
        {
            const size_t e = s.find("*/", i + 2);
            i = e == std::string_view::npos ? s.size() : e + 2;
            continue;
        }
        if (c == '#')
        {
            // Directives left by the preprocessor (#line, #pragma) run to the end of the line.
            while (i < s.size() && s[i] != '\n')
                ++i;
            continue;
        }
        const size_t b = i;
        Token::Kind kind = Token::Punct;
        if (identStart(c))
        {
            while (i < s.size() && identChar(s[i]))
                ++i;
            kind = Token::Identifier;
        }
        else if (std::isdigit(static_cast<unsigned char>(c)))
        {
            while (i < s.size() && (identChar(s[i]) || s[i] == '.'))
                ++i;
            kind = Token::Number;
        }
        else if (c == '"')
        {
            ++i;
            while (i < s.size() && s[i] != '"' && s[i] != '\n')
                i += s[i] == '\\' && i + 1 < s.size() ? 2 : 1;
            if (i < s.size() && s[i] == '"')
                ++i;
            kind = Token::String;
        }
        else
            ++i;
        out.push_back({kind, b, i, depth});
        if (kind == Token::Punct && c == '{')
            ++depth;
        else if (kind == Token::Punct && c == '}' && depth > 0)
            --depth;
    }
    return out;
}

std::string lower(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

class Prepass
{
public:
    Prepass(std::string_view text, std::string_view entry, bool pixel)
        : src_(text), entry_(entry), pixel_(pixel), tokens_(tokenize(text))
    {
        out_.text.assign(text);
    }

    HlslPrepassResult run();

private:
    std::string_view text(size_t t) const { return src_.substr(tokens_[t].begin, tokens_[t].end - tokens_[t].begin); }
    bool is(size_t t, std::string_view s) const { return t < tokens_.size() && text(t) == s; }
    // Blanks a range of the text, keeping its line breaks.
    void blank(size_t from, size_t to)
    {
        for (size_t i = from; i < to && i < out_.text.size(); ++i)
            if (out_.text[i] != '\n')
                out_.text[i] = ' ';
    }
    // Index of the token closing the bracket opened at t, or tokens_.size().
    size_t closing(size_t t, char open, char close) const
    {
        int level = 0;
        for (size_t i = t; i < tokens_.size(); ++i)
        {
            if (tokens_[i].kind != Token::Punct)
                continue;
            const char c = src_[tokens_[i].begin];
            if (c == open)
                ++level;
            else if (c == close && --level == 0)
                return i;
        }
        return tokens_.size();
    }
    void samplerStates();
    void textures();
    void techniques();
    void registers();
    void entryParameters();

    std::string_view src_;
    std::string_view entry_;
    bool pixel_;
    std::vector<Token> tokens_;
    HlslPrepassResult out_;
};

void Prepass::samplerStates()
{
    // "= sampler_state { ... }" (also on array elements): the initialiser goes, the declaration stays.
    for (size_t t = 0; t + 1 < tokens_.size(); ++t)
    {
        if (!(tokens_[t].kind == Token::Identifier && lower(text(t)) == "sampler_state"))
            continue;
        const size_t open = t + 1;
        if (!is(open, "{"))
            continue;
        const size_t close = closing(open, '{', '}');
        if (close >= tokens_.size())
            return;
        size_t from = tokens_[t].begin;
        if (t > 0 && is(t - 1, "="))
            from = tokens_[t - 1].begin;
        blank(from, tokens_[close].end);
        t = close;
    }
}

void Prepass::textures()
{
    // Effect texture objects (texture, texture2D...) at file scope: only sampler states name them.
    for (size_t t = 0; t < tokens_.size(); ++t)
    {
        if (tokens_[t].depth != 0 || tokens_[t].kind != Token::Identifier)
            continue;
        if (t > 0 && !is(t - 1, ";") && !is(t - 1, "}"))
            continue;
        const std::string w = lower(text(t));
        if (w != "texture" && w != "texture1d" && w != "texture2d" && w != "texture3d" && w != "texturecube")
            continue;
        // Direct3D 10 style Texture2D objects with methods are left to the front end.
        if (text(t) == "Texture2D" || text(t) == "Texture3D" || text(t) == "TextureCube" || text(t) == "Texture1D")
            continue;
        size_t end = t;
        int angle = 0;
        while (end < tokens_.size() && !(angle == 0 && is(end, ";")))
        {
            if (is(end, "<"))
                ++angle;
            else if (is(end, ">") && angle > 0)
                --angle;
            else if (is(end, "{"))
                end = closing(end, '{', '}');
            ++end;
        }
        if (end >= tokens_.size())
            return;
        blank(tokens_[t].begin, tokens_[end].end);
        t = end;
    }
}

void Prepass::techniques()
{
    // Effect techniques at file scope ("technique Name < annotations > { pass ... }") describe passes, not code.
    for (size_t t = 0; t < tokens_.size(); ++t)
    {
        if (tokens_[t].depth != 0 || tokens_[t].kind != Token::Identifier || lower(text(t)) != "technique")
            continue;
        size_t open = t + 1;
        int angle = 0;
        while (open < tokens_.size() && !is(open, "{") && !(angle == 0 && is(open, ";")))
        {
            if (is(open, "<"))
                ++angle;
            else if (is(open, ">") && angle > 0)
                --angle;
            ++open;
        }
        if (!is(open, "{"))
            continue;
        const size_t close = closing(open, '{', '}');
        if (close >= tokens_.size())
            return;
        blank(tokens_[t].begin, tokens_[close].end);
        t = close;
    }
}

void Prepass::registers()
{
    // name [dims] : register([profile,] x#[.c]) and packoffset(c#[.c]) inside constant buffers.
    for (size_t t = 0; t + 3 < tokens_.size(); ++t)
    {
        const std::string w = tokens_[t].kind == Token::Identifier ? lower(text(t)) : std::string();
        if ((w != "register" && w != "packoffset") || !is(t + 1, "(") || t < 2 || !is(t - 1, ":"))
            continue;
        const size_t close = closing(t + 1, '(', ')');
        if (close >= tokens_.size())
            return;
        // Arguments: tokens between the brackets, split at the comma.
        std::string profile, reg;
        for (size_t i = t + 2; i < close; ++i)
        {
            if (is(i, ","))
            {
                profile = reg;
                reg.clear();
                continue;
            }
            reg += text(i);
        }
        reg = lower(reg);
        if (!profile.empty())
        {
            const std::string p = lower(profile);
            const bool forPixel = p.rfind("ps", 0) == 0;
            const bool forVertex = p.rfind("vs", 0) == 0;
            if ((pixel_ && !forPixel) || (!pixel_ && !forVertex))
            {
                blank(tokens_[t - 1].begin, tokens_[close].end);
                t = close;
                continue;
            }
        }
        // Registers are placed by the adapter from what is recorded here, not by the front end.
        blank(tokens_[t - 1].begin, tokens_[close].end);
        // The declared name: the identifier before the colon, past any array dimensions.
        size_t n = t - 2;
        while (n > 0 && is(n, "]"))
        {
            size_t i = n;
            while (i > 0 && !is(i, "["))
                --i;
            if (i == 0)
                break;
            n = i - 1;
        }
        if (tokens_[n].kind != Token::Identifier || reg.size() < 2 || !std::isdigit(static_cast<unsigned char>(reg[1])))
            continue;
        HlslRegister r;
        r.file = reg[0];
        r.number = unsigned(std::strtoul(reg.c_str() + 1, nullptr, 10));
        if (r.file == 'c' || r.file == 'i' || r.file == 'b' || r.file == 's')
            out_.registers[std::string(text(n))] = r;
        t = close;
    }
}

void Prepass::entryParameters()
{
    for (size_t t = 0; t + 1 < tokens_.size(); ++t)
    {
        if (tokens_[t].depth != 0 || text(t) != entry_ || !is(t + 1, "("))
            continue;
        const size_t close = closing(t + 1, '(', ')');
        if (close >= tokens_.size() || !(is(close + 1, "{") || is(close + 1, ":")))
            continue;
        bool uniform = false;
        std::string last;
        bool pastSemantic = false;
        int nested = 0;
        for (size_t i = t + 2; i <= close; ++i)
        {
            if (is(i, "(") || is(i, "[") || is(i, "<"))
                ++nested;
            else if ((is(i, ")") || is(i, "]") || is(i, ">")) && i != close)
                --nested;
            if (nested == 0 && (is(i, ",") || i == close))
            {
                if (uniform && !last.empty())
                    out_.uniformParameters.insert(last);
                uniform = pastSemantic = false;
                last.clear();
                continue;
            }
            if (nested != 0)
                continue;
            if (is(i, ":") || is(i, "="))
                pastSemantic = true;
            else if (tokens_[i].kind == Token::Identifier && !pastSemantic)
            {
                if (text(i) == "uniform")
                    uniform = true;
                last = std::string(text(i));
            }
        }
        return;
    }
}

HlslPrepassResult Prepass::run()
{
    samplerStates();
    textures();
    techniques();
    registers();
    entryParameters();
    return std::move(out_);
}

} // namespace

HlslPrepassResult hlslPrepass(std::string_view text, std::string_view entryPoint, bool pixel)
{
    Prepass p(text, entryPoint, pixel);
    return p.run();
}

} // namespace plat::d3d9
