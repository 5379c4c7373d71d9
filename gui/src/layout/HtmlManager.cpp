#include "weft/HtmlManager.h"

#include "weft/Exceptions.h"

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/Html/WeftHtmlManager";
}

void HtmlManager::setInputMapping(const String& key, const String& targetType, const String& windowType)
{
    d_inputMappings[key] = InputMapping(targetType, windowType);
}

const HtmlManager::InputMapping& HtmlManager::getInputMapping(const String& key) const
{
    auto it = d_inputMappings.find(key);
    if (it == d_inputMappings.end())
        WEFT_THROW(GenericException,
                   String(u"请在scheme文件中设置好HtmlMapping，HtmlManager::getInputMapping，无法找到：") + key);
    return it->second;
}

} // namespace Weft
