// String operations over GBK text and its UTF-16 and UTF-8 forms. Bytes of double-byte GBK characters are
// never taken for separators or folded as letters.
#pragma once

#include "vela/String.h"

#include <cstddef>

namespace Vela
{

class StringUtil
{
public:
    static void toLowerCase(String& str);
    static void toUpperCase(String& str);
    // False for an empty pattern or one longer than str; lowerCase lower-cases str's part, not the pattern.
    static bool startsWith(const String& str, const String& pattern, bool lowerCase = true);
    static bool endsWith(const String& str, const String& pattern, bool lowerCase = true);
    // Wildcard match ignoring case; only '*' is special.
    static bool match(const String& str, const String& pattern);
    // Removes " \t\r" from the chosen ends.
    static void trim(String& str, bool left = true, bool right = true);
    // Pieces between runs of delims; with maxSplits the last piece holds the rest.
    static StringVector split(const String& str, const String& delims = "\t\n ", unsigned int maxSplits = 0);
    // As split, but a piece opening with a character of doubleDelims runs to the next same character.
    static StringVector tokenise(const String& str, const String& singleDelims = "\t\n ",
                                 const String& doubleDelims = "\"", unsigned int maxSplits = 0);
    static String replaceAll(const String& source, const String& what, const String& with);
    // printf-style with the Windows conversions (plat::vsnprintf).
    static String format(const char* fmt, ...);

    // "dir\\sub\\file.txt" gives the path "dir/sub/" and the base "file.txt".
    static void splitFilename(const String& qualified, String& outBase, String& outPath);
    // Split at the last '.'; the extension excludes it.
    static void splitBaseFilename(const String& fullName, String& outBase, String& outExt);
    static void splitFullFilename(const String& qualified, String& outBase, String& outExt, String& outPath);
    // '\\' becomes '/', and a non-empty result ends with '/'.
    static String standardisePath(const String& init);
    // The absolute form of a path with "." and ".." resolved (see the source for this platform's form).
    static String normalizePath(const String& path);
    // The path relative to the current folder, with '/' separators.
    static String toRelativePath(const String& path, bool isDirectory);

    // GBK to UTF-16 up to the first zero, in room for length + 1 units; empty when it does not fit.
    static WString ansiToWide(const char* text, size_t length);
    static WString ansiToWide(const String& text);
    // UTF-16 to GBK up to the first zero, in 2 * length + 1 bytes; empty when it does not fit.
    static String wideToAnsi(const char16_t* text, size_t length);
    static String wideToAnsi(const char16_t* text);
    static String wideToAnsi(const WString& text);
    // One unit to at most two GBK bytes (out[1] is 0 for a one-byte result); false when it has no GBK form.
    static bool wideCharToAnsi(char* out, char16_t unit);
    // One GBK character (one or two bytes) to one unit; 0 when it has no UTF-16 form.
    static char16_t ansiCharToWide(const char* bytes);

    static size_t utf8CharLength(char16_t unit);
    static size_t utf8Length(const char16_t* units, size_t count);
    static size_t utf8Length(const char16_t* units);
    // Encodes count units (0: up to the zero unit), stopping before one that does not fit; no terminator.
    static size_t utf8Encode(char* dest, size_t capacity, const char16_t* units, size_t count);
    // Decodes one character of at most count bytes (0: up to the zero byte) into out; 1 when one was decoded.
    // A four-byte character yields the low 16 bits of its code point.
    static int utf8DecodeChar(size_t count, const char* src, char16_t& out);
};

} // namespace Vela
