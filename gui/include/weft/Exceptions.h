// The GUI's exceptions. Building one reports it at once: its full text goes to the GUI log (when a logger
// exists) as an error and to the standard error stream, whether or not anyone catches it. Copies report
// nothing.
#pragma once

#include "weft/String.h"

#include <exception>

namespace Weft
{

class Exception : public std::exception
{
public:
    Exception(const String& message, const String& name, const String& filename, int line);
    Exception(const Exception& other);
    Exception& operator=(const Exception&) = delete;
    ~Exception() override;

    // The full text in UTF-8.
    const char* what() const noexcept override;

    const String& getMessage() const { return d_message; }
    const String& getName() const { return d_name; }
    const String& getFileName() const { return d_filename; }
    int getLine() const { return d_line; }
    const String& getFullText() const { return d_what; }

protected:
    String d_message;
    String d_filename;
    String d_name;
    int d_line;
    String d_what;
    std::string d_utf8;
};

#define WEFT_DECLARE_EXCEPTION(Class)                                                                                  \
    class Class : public Exception                                                                                     \
    {                                                                                                                  \
    public:                                                                                                            \
        Class(const String& message, const String& filename, int line);                                                \
    }

WEFT_DECLARE_EXCEPTION(GenericException);
WEFT_DECLARE_EXCEPTION(UnknownObjectException);
WEFT_DECLARE_EXCEPTION(InvalidRequestException);
WEFT_DECLARE_EXCEPTION(FileIOException);
WEFT_DECLARE_EXCEPTION(AlreadyExistsException);
WEFT_DECLARE_EXCEPTION(NullObjectException);
WEFT_DECLARE_EXCEPTION(RendererException);
WEFT_DECLARE_EXCEPTION(ScriptException);

#undef WEFT_DECLARE_EXCEPTION

} // namespace Weft

// Throws Class with the message and the raising file's source name (a constant kSource in scope) and line.
#define WEFT_THROW(Class, message) throw Class((message), kSource, __LINE__)
