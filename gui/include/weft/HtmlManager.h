// What Html text needs of the GUI at large: the windows its input elements map to, and whether links are
// underlined.
#pragma once

#include "weft/Singleton.h"
#include "weft/String.h"

#include <utility>

namespace Weft
{

class HtmlManager : public Singleton<HtmlManager>, public GuiAllocatedObject
{
public:
    using InputMapping = std::pair<String, String>;

    HtmlManager() = default;
    ~HtmlManager() = default;

    // Creates or overwrites the entry (target type, window type) of the key.
    void setInputMapping(const String& key, const String& targetType, const String& windowType);
    // GenericException when the key has no entry.
    const InputMapping& getInputMapping(const String& key) const;
    bool isInputMappingPresent(const String& key) const { return d_inputMappings.find(key) != d_inputMappings.end(); }
    void setDrawHyperlinkUnderline(bool setting) { d_drawHyperlinkUnderline = setting; }
    bool isDrawHyperlinkUnderline() const { return d_drawHyperlinkUnderline; }

private:
    GuiMap<String, InputMapping, String::FastLessCompare> d_inputMappings;
    bool d_drawHyperlinkUnderline = true;
};

} // namespace Weft
