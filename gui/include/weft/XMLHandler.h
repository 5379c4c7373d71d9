// The receiving side of XML parsing: element callbacks with their attributes, and handlers that hand a whole
// sub-tree of elements to a child handler.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

namespace Weft
{

// The attributes of one start tag. Positions follow the order of the names (shorter names first, then by their
// code units), not the order in the document.
class XMLAttributes : public GuiAllocatedObject
{
public:
    virtual ~XMLAttributes() = default;

    // Replaces an existing value of the name.
    void add(const String& name, const String& value);
    void remove(const String& name);
    bool exists(const String& name) const { return d_attrs.find(name) != d_attrs.end(); }
    size_t getCount() const { return d_attrs.size(); }
    // InvalidRequestException for an index not below the count.
    const String& getName(size_t index) const;
    const String& getValue(size_t index) const;
    // UnknownObjectException when absent.
    const String& getValue(const String& name) const;
    // The value, or def when absent (a copy: the default may be a temporary of the caller).
    String getValueAsString(const String& name, const String& def = String()) const;
    // "true"/"1" and "false"/"0"; other text throws InvalidRequestException.
    bool getValueAsBool(const String& name, bool def = false) const;
    // The whole text (blanks around it aside) must be a number of the type's range, else InvalidRequestException.
    int getValueAsInteger(const String& name, int def = 0) const;
    float getValueAsFloat(const String& name, float def = 0.0f) const;
    // As above, and a value outside [lowest, highest] fails with the same message.
    int getValueAsInteger(const String& name, int def, int lowest, int highest) const;
    float getValueAsFloat(const String& name, float def, float lowest, float highest) const;

private:
    GuiMap<String, String, String::FastLessCompare> d_attrs;
};

class XMLHandler : public GuiAllocatedObject
{
public:
    virtual ~XMLHandler() = default;
    virtual void elementStart(const String& element, const XMLAttributes& attributes)
    {
        (void)element;
        (void)attributes;
    }
    virtual void elementEnd(const String& element) { (void)element; }
    // Character data; one run of text may arrive in several calls.
    virtual void text(const String& text) { (void)text; }
};

// While a child handler is chained, every element event goes to it; once it reports completion after an event
// it is deleted and events return to this handler's own operations.
class ChainedXMLHandler : public XMLHandler
{
public:
    ChainedXMLHandler() = default;
    ChainedXMLHandler(const ChainedXMLHandler&) = delete;
    ChainedXMLHandler& operator=(const ChainedXMLHandler&) = delete;
    ~ChainedXMLHandler() override;

    void elementStart(const String& element, const XMLAttributes& attributes) override;
    void elementEnd(const String& element) override;
    bool completed() const { return d_completed; }

protected:
    virtual void elementStartLocal(const String& element, const XMLAttributes& attributes) = 0;
    virtual void elementEndLocal(const String& element) = 0;
    // Takes ownership; a handler already chained is deleted first.
    void chain(ChainedXMLHandler* handler);

    ChainedXMLHandler* d_chainedHandler = nullptr;
    bool d_completed = false;

private:
    // Deletes the chained handler when it has completed.
    void dropCompleted();
};

} // namespace Weft
