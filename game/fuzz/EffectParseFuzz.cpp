// Parses arbitrary bytes as one effect text, then reads the record; the word tables get the same bytes.
#include "game/effect/EffectCfgParse.h"

#include "../../base/tests/NullLogger.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NullLogger::install();
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    Tavik::String text(std::string(reinterpret_cast<const char*>(data), size));
    EffectCfgItem item;
    parser->parseEffectCfg(text, item);
    volatile size_t sink = item.params.size() + item.text.size() + item.subEffect1.params.size() +
                           item.subEffect2.params.size() + static_cast<size_t>(item.kind);
    (void)sink;
    (void)parser->directionIndex(text);
    (void)parser->battleTypeIndex(text);
    (void)parser->wulinfengActionIndex(1, text);
    return 0;
}
