// The standard properties of every window: each makes one setting of the window reachable as text under a
// fixed name and as a typed reflected property over the window's getter and setter. One object per property
// serves every window; they are built when the first window needs them.
#pragma once

#include "weft/Property.h"

namespace Weft
{

namespace WindowProperties
{

#define WEFT_WINDOW_PROPERTY(Name)                                                                                     \
    class Name : public Property                                                                                       \
    {                                                                                                                  \
    public:                                                                                                            \
        Name();                                                                                                        \
        String get(const PropertyReceiver* receiver) const override;                                                   \
        void set(PropertyReceiver* receiver, const String& value) override;                                            \
    }

#define WEFT_WINDOW_PROPERTY_DEFAULT_TEST(Name)                                                                        \
    class Name : public Property                                                                                       \
    {                                                                                                                  \
    public:                                                                                                            \
        Name();                                                                                                        \
        String get(const PropertyReceiver* receiver) const override;                                                   \
        void set(PropertyReceiver* receiver, const String& value) override;                                            \
        bool isDefault(const PropertyReceiver* receiver) const override;                                               \
    }

#define WEFT_WINDOW_PROPERTY_XML(Name)                                                                                 \
    class Name : public Property                                                                                       \
    {                                                                                                                  \
    public:                                                                                                            \
        Name();                                                                                                        \
        String get(const PropertyReceiver* receiver) const override;                                                   \
        void set(PropertyReceiver* receiver, const String& value) override;                                            \
        void writeXMLToStream(const PropertyReceiver* receiver, XMLSerializer& xml) const override;                    \
    }

WEFT_WINDOW_PROPERTY(ID);
WEFT_WINDOW_PROPERTY(Alpha);
WEFT_WINDOW_PROPERTY_DEFAULT_TEST(Font);
class Text : public Property
{
public:
    Text();
    String get(const PropertyReceiver* receiver) const override;
    void set(PropertyReceiver* receiver, const String& value) override;
    // The window's text data object.
    Vela::DataBinding::SimpleDataBase* getDataMember(PropertyReceiver* receiver) const override;
};
WEFT_WINDOW_PROPERTY_DEFAULT_TEST(MouseCursorImage);
WEFT_WINDOW_PROPERTY(ClippedByParent);
WEFT_WINDOW_PROPERTY(InheritsAlpha);
WEFT_WINDOW_PROPERTY(AlwaysOnTop);
WEFT_WINDOW_PROPERTY_DEFAULT_TEST(Disabled);
WEFT_WINDOW_PROPERTY_DEFAULT_TEST(Visible);
WEFT_WINDOW_PROPERTY(RestoreOldCapture);
WEFT_WINDOW_PROPERTY(DestroyedByParent);
WEFT_WINDOW_PROPERTY(ZOrderChangeEnabled);
WEFT_WINDOW_PROPERTY(WantsMultiClickEvents);
WEFT_WINDOW_PROPERTY(MouseButtonDownAutoRepeat);
WEFT_WINDOW_PROPERTY(AutoRepeatDelay);
WEFT_WINDOW_PROPERTY(AutoRepeatRate);
WEFT_WINDOW_PROPERTY(DistributeCapturedInputs);
WEFT_WINDOW_PROPERTY(CustomTooltipType);
WEFT_WINDOW_PROPERTY(Tooltip);
WEFT_WINDOW_PROPERTY(InheritsTooltipText);
WEFT_WINDOW_PROPERTY(RiseOnClick);
WEFT_WINDOW_PROPERTY(VerticalAlignment);
WEFT_WINDOW_PROPERTY(HorizontalAlignment);
WEFT_WINDOW_PROPERTY(UnifiedAreaRect);
WEFT_WINDOW_PROPERTY(UnifiedPosition);
WEFT_WINDOW_PROPERTY(UnifiedXPosition);
WEFT_WINDOW_PROPERTY(UnifiedYPosition);
WEFT_WINDOW_PROPERTY(UnifiedSize);
WEFT_WINDOW_PROPERTY(UnifiedWidth);
WEFT_WINDOW_PROPERTY(UnifiedHeight);
WEFT_WINDOW_PROPERTY(UnifiedMinSize);
WEFT_WINDOW_PROPERTY(UnifiedMaxSize);
WEFT_WINDOW_PROPERTY(MousePassThroughEnabled);
WEFT_WINDOW_PROPERTY_XML(WindowRenderer);
WEFT_WINDOW_PROPERTY_XML(LookNFeel);
WEFT_WINDOW_PROPERTY(DragDropTarget);
WEFT_WINDOW_PROPERTY(AutoRenderingSurface);
WEFT_WINDOW_PROPERTY(Rotation);
WEFT_WINDOW_PROPERTY(XRotation);
WEFT_WINDOW_PROPERTY(YRotation);
WEFT_WINDOW_PROPERTY(ZRotation);
WEFT_WINDOW_PROPERTY(NonClient);
WEFT_WINDOW_PROPERTY(TextParsingEnabled);
WEFT_WINDOW_PROPERTY(TextParserType);
WEFT_WINDOW_PROPERTY(Margin);
WEFT_WINDOW_PROPERTY(UpdateMode);
WEFT_WINDOW_PROPERTY(MouseInputPropagationEnabled);
WEFT_WINDOW_PROPERTY(PropertyAnimationFile);
WEFT_WINDOW_PROPERTY(GeometryRenderEffectType);
// The reflected-only pair: as text they read empty and ignore what is set.
WEFT_WINDOW_PROPERTY(ChildrenWindow);
WEFT_WINDOW_PROPERTY(Events);

#undef WEFT_WINDOW_PROPERTY
#undef WEFT_WINDOW_PROPERTY_DEFAULT_TEST
#undef WEFT_WINDOW_PROPERTY_XML

// The 52 objects in the order the Window class registers them ("Children" and "Events" first).
const GuiVector<Property*>& registrationOrder();
// The sixteen properties that auto windows neither write nor copy.
const GuiVector<Property*>& skippedForAutoWindows();
// The "Text" property, the converter of every window's text data.
Property& textProperty();

} // namespace WindowProperties

} // namespace Weft
