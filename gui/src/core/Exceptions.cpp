#include "weft/Exceptions.h"

#include "weft/Logger.h"

#include "plat/text.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace Weft
{

Exception::Exception(const String& message, const String& name, const String& filename, int line)
    : d_message(message), d_filename(filename), d_name(name), d_line(line)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", line);
    d_what = d_name + " in file " + d_filename + "(" + number + ") : " + d_message;
    d_utf8 = d_what.toUtf8();
    Logger::log(d_what, Errors);
    std::cerr << d_utf8 << std::endl;
}

Exception::Exception(const Exception& other)
    : std::exception(other), d_message(other.d_message), d_filename(other.d_filename), d_name(other.d_name),
      d_line(other.d_line), d_what(other.d_what), d_utf8(other.d_utf8)
{
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept
{
    return d_utf8.c_str();
}

#define WEFT_DEFINE_EXCEPTION(Class)                                                                                   \
    Class::Class(const String& message, const String& filename, int line)                                              \
        : Exception(message, "Weft::" #Class, filename, line)                                                          \
    {                                                                                                                  \
    }

WEFT_DEFINE_EXCEPTION(GenericException)
WEFT_DEFINE_EXCEPTION(UnknownObjectException)
WEFT_DEFINE_EXCEPTION(InvalidRequestException)
WEFT_DEFINE_EXCEPTION(FileIOException)
WEFT_DEFINE_EXCEPTION(AlreadyExistsException)
WEFT_DEFINE_EXCEPTION(NullObjectException)
WEFT_DEFINE_EXCEPTION(RendererException)
WEFT_DEFINE_EXCEPTION(ScriptException)

#undef WEFT_DEFINE_EXCEPTION

String addressText(const void* address)
{
    char text[32];
    plat::snprintf(text, sizeof text, "(%p)", address);
    return String(text);
}

void assertionFailed(const char* expression, const char* file, int line)
{
    char text[512];
    std::snprintf(text, sizeof text, "Assertion failed: %s, file %s, line %d", expression, file, line);
    Logger::log(String(text), Errors);
    std::cerr << text << std::endl;
    std::abort();
}

} // namespace Weft
