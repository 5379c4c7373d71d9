// The engine's numbered exceptions. Building one writes its full description to the default log and, when the
// log manager's switches ask for it, a dump and the call stack; throw sites use VELA_EXCEPT.
#pragma once

#include "vela/String.h"

#include <exception>

namespace Vela
{

class Exception : public std::exception
{
public:
    enum ExceptionCodes
    {
        ERR_CANNOT_WRITE_TO_FILE = 0,
        ERR_INVALID_STATE = 1,
        ERR_INVALIDPARAMS = 2,
        ERR_RENDERINGAPI_ERROR = 3,
        ERR_DUPLICATE_ITEM = 4,
        ERR_ITEM_NOT_FOUND = 5,
        ERR_FILE_NOT_FOUND = 6,
        ERR_INTERNAL_ERROR = 7,
        ERR_RT_ASSERTION_FAILED = 8,
        ERR_NOT_IMPLEMENTED = 9,
        ERR_CRASH_RENDER_WINDOW = 10,
        ERR_CRASH_ARCHIVE = 11,
        ERR_CRASH = 12,
        ERR_CRASH_RENDER_SYSTEM = 13
    };

    Exception(int number, const String& description, const String& source, const char* typeName, const char* file,
              int line);
    // Not logged; only the dumps are taken when switched on.
    Exception(int number, const String& description, const String& source);
    Exception(const Exception& other);
    Exception& operator=(const Exception& other);
    ~Exception() override;

    const char* what() const noexcept override;
    virtual const String& getFullDescription() const;
    virtual int getNumber() const noexcept;
    virtual const String& getSource() const;
    virtual const String& getFile() const;
    virtual int getLine() const;
    virtual const String& getDescription() const;

protected:
    int line;
    int number;
    String typeName;
    String description;
    String source;
    String file;
    mutable String fullDesc;
};

#define VELA_DECLARE_EXCEPTION(Name)                                                                                   \
    class Name : public Exception                                                                                      \
    {                                                                                                                  \
    public:                                                                                                            \
        using Exception::Exception;                                                                                    \
        ~Name() override;                                                                                              \
    }

VELA_DECLARE_EXCEPTION(IOException);
VELA_DECLARE_EXCEPTION(InvalidStateException);
VELA_DECLARE_EXCEPTION(InvalidParametersException);
VELA_DECLARE_EXCEPTION(RenderingAPIException);
VELA_DECLARE_EXCEPTION(ItemIdentityException);
VELA_DECLARE_EXCEPTION(FileNotFoundException);
VELA_DECLARE_EXCEPTION(InternalErrorException);
VELA_DECLARE_EXCEPTION(RuntimeAssertionException);
VELA_DECLARE_EXCEPTION(UnimplementedException);
VELA_DECLARE_EXCEPTION(CrashException);

#undef VELA_DECLARE_EXCEPTION

// The class and type text that belong to each exception code.
template <int code>
struct ExceptionCodeType;

#define VELA_EXCEPTION_CODE(code, Class, text)                                                                         \
    template <>                                                                                                        \
    struct ExceptionCodeType<code>                                                                                     \
    {                                                                                                                  \
        using Type = Class;                                                                                            \
        static constexpr const char* typeName = text;                                                                  \
    }

VELA_EXCEPTION_CODE(0, IOException, "IOException");
VELA_EXCEPTION_CODE(1, InvalidStateException, "InvalidStateException");
VELA_EXCEPTION_CODE(2, InvalidParametersException, "InvalidParametersException");
VELA_EXCEPTION_CODE(3, RenderingAPIException, "RenderingAPIException");
VELA_EXCEPTION_CODE(4, ItemIdentityException, "ItemIdentityException");
VELA_EXCEPTION_CODE(5, ItemIdentityException, "ItemIdentityException");
VELA_EXCEPTION_CODE(6, FileNotFoundException, "FileNotFoundException");
VELA_EXCEPTION_CODE(7, InternalErrorException, "InternalErrorException");
VELA_EXCEPTION_CODE(8, RuntimeAssertionException, "RuntimeAssertionException");
VELA_EXCEPTION_CODE(9, UnimplementedException, "UnimplementedException");
VELA_EXCEPTION_CODE(10, CrashException, "RuntimeAssertionException");
VELA_EXCEPTION_CODE(11, CrashException, "RuntimeAssertionException");
VELA_EXCEPTION_CODE(12, CrashException, "RuntimeAssertionException");
VELA_EXCEPTION_CODE(13, CrashException, "RuntimeAssertionException");

#undef VELA_EXCEPTION_CODE

class ExceptionFactory
{
public:
    // The exception class of the code, with its type text, the description, source and throw site.
    template <int code>
    static typename ExceptionCodeType<code>::Type create(const String& description, const String& source,
                                                         const char* file, int line)
    {
        if constexpr (code == Exception::ERR_CRASH_RENDER_WINDOW)
        {
            // The render window reports one fixed site.
            file = "..\\src\\VelaD3D9RenderWindow";
            line = 732;
        }
        return typename ExceptionCodeType<code>::Type(code, description, source, ExceptionCodeType<code>::typeName,
                                                      file, line);
    }
};

} // namespace Vela

// Throws the exception of a code with the throw site's file and line, for example
// VELA_EXCEPT(Vela::Exception::ERR_INVALIDPARAMS, "Log not found. ", "LogManager::getLog").
#define VELA_EXCEPT(code, description, source)                                                                         \
    throw ::Vela::ExceptionFactory::create<code>((description), (source), __FILE__, __LINE__)
