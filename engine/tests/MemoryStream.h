// A memory data stream holding the given bytes, for the readers under test.
#pragma once

#include "vela/DataStream.h"

#include <cstring>
#include <string>

inline Vela::DataStreamPtr memoryStream(const std::string& bytes, const char* name = "mem.xml")
{
    auto* stream = new Vela::MemoryDataStream(Vela::TVelaName(name), bytes.size());
    std::memcpy(stream->getPtr(), bytes.data(), bytes.size());
    return Vela::DataStreamPtr(stream);
}
