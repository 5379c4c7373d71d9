// The engine's readers of outside text, on arbitrary bytes: every StringConverter parser; a property path parsed,
// printed and resolved on an object with a property of every kind; property values assigned from text through
// such paths (the part before the first '=' names the property, the rest is the value); and the line readers
// (readLine, getLine, skipLine) of a memory stream and of a file stream with several delimiters and sizes.
// Only the engine's exceptions may come out.
#include "CrtAllocator.h"

#include "../tests/ReflectTestTypes.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/PropertyPath.h"
#include "vela/StringConverter.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void parseEverything(const Vela::String& text)
{
    using Vela::StringConverter;
    (void)StringConverter::parseReal(text);
    (void)StringConverter::parseInt(text);
    (void)StringConverter::parseUnsignedInt(text);
    (void)StringConverter::parseLong(text);
    (void)StringConverter::parseUnsignedLong(text);
    (void)StringConverter::parseBool(text);
    (void)StringConverter::parseVector2(text);
    (void)StringConverter::parseVector3(text);
    (void)StringConverter::parseVector4(text);
    (void)StringConverter::parseQuaternion(text);
    (void)StringConverter::parseColourValue(text);
    (void)StringConverter::parseMatrix3(text);
    (void)StringConverter::parseMatrix4(text);
    (void)StringConverter::parseStringVector(text).size();
}

void pathsAndValues(const Vela::String& text)
{
    static ReflectTest::Registry* registry = new ReflectTest::Registry; // lives as start-up registrations do
    (void)registry;
    ReflectTest::AllTypes object;
    const size_t eq = text.find('=');
    const Vela::String path = text.substr(0, eq);
    const Vela::String value = eq == Vela::String::npos ? Vela::String() : text.substr(eq + 1);

    Vela::PropertyPath parsed(path);
    (void)parsed.toString();
    for (size_t i = 0; i <= parsed.size(); ++i)
        (void)parsed.elementToString(i);
    Vela::String out;
    if (Vela::PropertyPath::getValueAsString(&object, path, out))
        (void)Vela::PropertyPath::setValueFromString(&object, path, value);
    // Every property of the object from the same value text.
    for (const char* name : {"bits", "flag", "byteValue", "shortValue", "intValue", "enumValue", "realValue", "angle",
                             "text", "wide", "nameValue", "v2", "v3", "v4", "colour", "rotation", "euler", "baseInt"})
    {
        check(Vela::PropertyPath::setValueFromString(&object, name, value));
        (void)Vela::PropertyPath::getValueAsString(&object, name, out);
    }
}

void readLines(Vela::DataStream& stream, size_t size, uint8_t pick)
{
    static const char* const delimiters[] = {"\n", "\r\n", ",;", "\t \n"};
    const Vela::String delim = delimiters[pick % 4];
    char buffer[300];
    const size_t maxCount = 1 + (pick >> 2) % 299;
    for (int step = 0; step < 512 && !stream.eof(); ++step)
    {
        switch ((pick + step) % 3)
        {
        case 0:
        {
            const size_t n = stream.readLine(buffer, maxCount, delim);
            check(n <= maxCount && buffer[n] == '\0');
            break;
        }
        case 1:
            check(stream.getLine(step % 2 == 0).size() <= size);
            break;
        default:
            check(stream.skipLine(delim) <= size);
            break;
        }
        check(stream.tell() <= size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t pick = data[0];
    const Vela::String text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try
    {
        parseEverything(text);
        pathsAndValues(text);
    }
    catch (const Vela::Exception&)
    {
    }

    try
    {
        Vela::MemoryDataStream memory(const_cast<char*>(text.data()), text.size());
        readLines(memory, text.size(), pick);
        std::FILE* file = std::tmpfile();
        if (file != nullptr)
        {
            std::fwrite(text.data(), 1, text.size(), file);
            std::rewind(file);
            Vela::FileHandleDataStream handle(file); // closes the file
            readLines(handle, text.size(), pick);
        }
    }
    catch (const Vela::Exception&)
    {
    }
    return 0;
}
