// One TinyXML document: parsed whole from a data stream, or started empty with a root element, then grown
// by elements and attributes. Vectors, quaternions and colours are read back from one attribute per
// component. The document is shared: other holders keep it alive when this serializer moves on.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ColourValue.h"
#include "vela/DataStream.h"
#include "vela/Quaternion.h"
#include "vela/SharedPtr.h"
#include "vela/String.h"
#include "vela/Vector3.h"

#include <tinyxml.h>

namespace Vela
{

class XMLSerializer : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    using DocumentPtr = SharedPtr<TiXmlDocument>;

    XMLSerializer() = default;
    virtual ~XMLSerializer() = default;

    // Replaces the document by one parsed from the stream's content (its size in bytes). A document that does
    // not parse throws InvalidParametersException naming the stream and the parser's error, and stays the
    // current one.
    bool openXML(DataStreamPtr& stream);
    // Replaces the document by an empty one whose first child is an element named rootName.
    bool createDocument(const String& rootName);
    // Appends an element of that name to parent; the appended child.
    TiXmlNode* addChildElement(TiXmlNode* parent, const String& name);
    void setAttribute(TiXmlElement* element, const String& name, const String& value);

    // Empty for a null element or a missing attribute.
    static String getAttribute(const char* name, const TiXmlElement* element);
    // Each component read as a real number (0 when missing or not a number): "x", "y", "z".
    static Vector3 readVector3(const TiXmlElement* element);
    // "w", "x", "y", "z".
    static Quaternion readQuaternion(const TiXmlElement* element);
    // "r", "g", "b", "a"; an element without "a" is opaque.
    static ColourValue readColourValue(const TiXmlElement* element);
    // The same reading under the name the engine's savers use.
    static ColourValue readColour(const TiXmlElement* element) { return readColourValue(element); }

    TiXmlDocument* getDocument() const { return document.get(); }
    const DocumentPtr& getDocumentPtr() const { return document; }

private:
    DocumentPtr document;
};

} // namespace Vela
