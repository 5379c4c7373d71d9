#include "vela/Exception.h"
#include "base/EngineInternal.h"

#include "vela/ExceptionStackWalker.h"
#include "vela/LogManager.h"

#include "plat/thread.h"

namespace Vela
{
namespace
{

void takeDumps()
{
    LogManager* manager = LogManager::getSingletonPtr();
    if (!manager)
        return;
    bool dump = manager->getMiniDumpOnException();
    bool stack = manager->getCallStackLogOnException();
    if (dump || stack)
    {
        ExceptionStackWalker walker(plat::getCurrentProcessId());
        walker.writeReport(dump, stack);
    }
}

} // namespace

Exception::Exception(int number, const String& description, const String& source, const char* typeName,
                     const char* file, int line)
    : line(line), number(number), typeName(typeName ? typeName : ""), description(description), source(source),
      file(file ? file : "")
{
    // The manager's logMessage takes its lock.
    detail::logDefault(getFullDescription(), LML_ERROR, true);
    takeDumps();
}

Exception::Exception(int number, const String& description, const String& source)
    : line(0), number(number), description(description), source(source)
{
    takeDumps();
}

Exception::Exception(const Exception& other)
    : std::exception(other), line(other.line), number(other.number), typeName(other.typeName),
      description(other.description), source(other.source), file(other.file)
{
}

Exception& Exception::operator=(const Exception& other)
{
    if (this != &other)
    {
        description = other.description;
        number = other.number;
        source = other.source;
        file = other.file;
        line = other.line;
        typeName = other.typeName;
        // A description cached from the old fields would be stale.
        fullDesc.clear();
    }
    return *this;
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept
{
    return getFullDescription().c_str();
}

const String& Exception::getFullDescription() const
{
    if (fullDesc.empty())
    {
        String desc =
            "VELA EXCEPTION(" + std::to_string(number) + ":" + typeName + "): " + description + " in " + source;
        if (line > 0)
            desc += " at " + file + " (line " + std::to_string(line) + ")";
        fullDesc = std::move(desc);
    }
    return fullDesc;
}

int Exception::getNumber() const noexcept
{
    return number;
}

const String& Exception::getSource() const
{
    return source;
}

const String& Exception::getFile() const
{
    return file;
}

int Exception::getLine() const
{
    return line;
}

const String& Exception::getDescription() const
{
    return description;
}

IOException::~IOException() = default;
InvalidStateException::~InvalidStateException() = default;
InvalidParametersException::~InvalidParametersException() = default;
RenderingAPIException::~RenderingAPIException() = default;
ItemIdentityException::~ItemIdentityException() = default;
FileNotFoundException::~FileNotFoundException() = default;
InternalErrorException::~InternalErrorException() = default;
RuntimeAssertionException::~RuntimeAssertionException() = default;
UnimplementedException::~UnimplementedException() = default;
CrashException::~CrashException() = default;

} // namespace Vela
