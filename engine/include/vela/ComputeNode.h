// Compute nodes: reflected objects whose reflected properties are inputs and outputs (flag PF_OUTPUT) that
// can be wired to properties of other nodes through plugs. Evaluation is lazy and pulled: reading an output
// evaluates its plug, which computes from the inputs it depends on after pulling their sources. Nodes are
// saved and loaded with their input values and connections through the object stream.
#pragma once

#include "vela/ListIterator.h"
#include "vela/ObjectFactory.h"
#include "vela/Plug.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class ComputeNode : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    using PlugList = std::vector<Plug*>;
    using PlugIterator = VectorIterator<PlugList>;

    // Named "ComputeNode" followed by a process-wide running number (ComputeNode0, ComputeNode1, ...).
    ComputeNode();
    explicit ComputeNode(const TVelaName& nodeName);
    ComputeNode(const ComputeNode&) = delete;
    ComputeNode& operator=(const ComputeNode&) = delete;
    // Deletes every plug in list order.
    ~ComputeNode() override;

    // The base record, the input values, then the connections of the inputs that have a source.
    bool save(Stream& stream) override;
    // Reads what save wrote; the connections are made by linkReferences once every object is loaded.
    bool load(Stream& stream, Linker* linker) override;
    // Also adds the node of every connected source, so saving a node saves everything upstream of it.
    bool addToStream(Stream& stream, uint8_t flag) override;
    bool linkReferences(Stream& stream, Linker* linker) override;

    // Brings the node's outputs up to date; output is the plug being evaluated.
    virtual void compute(Plug* output) = 0;
    // Each input property of the class's set that is neither a container nor an object reference, in set order.
    virtual bool saveInputValues(Stream& stream);
    virtual bool loadInputValues(Stream& stream);
    // A new plug for a property of this node; for an output, its dependencies get plugs too.
    virtual Plug* createPlug(const Property* property);

    // The existing plug of the property, else a new one appended to the list.
    Plug* getPlug(const Property* property);
    // The existing plug of the property, or null.
    Plug* findPlug(const Property* property) const;
    bool hasPlug(const Property* property) const { return findPlug(property) != nullptr; }
    // Removes the plug from the list (and from the dependencies of the other plugs) and deletes it.
    void destroyPlug(Plug* plug);
    const PlugList& getPlugs() const { return plugs; }
    PlugIterator getPlugIterator() { return PlugIterator(plugs); }
    size_t getNumOutputPlugs() const;

    // Wires an input of this node to an output of source; nothing when a path does not resolve or the source
    // property is an input.
    void connect(const String& inputPath, ComputeNode* sourceNode, const String& sourcePath);
    void connect(const Property* input, ComputeNode* sourceNode, const Property* sourceProperty);
    // Drops the source of an existing input plug; no plug is made.
    void disconnect(const String& inputPath);
    void disconnect(const Property* input);
    // Evaluates every output plug, in plug order.
    void evaluate();

    // Whether a's input plug at inputPath is fed by b's plug at outputPath (both plugs existing).
    static bool isConnected(ComputeNode* a, const String& inputPath, ComputeNode* b, const String& outputPath);
    // Whether a change of a's plug at pathA reaches b's plug at pathB (both plugs existing).
    static bool isDownstream(ComputeNode* a, const String& pathA, ComputeNode* b, const String& pathB);

    // The property of this node a path names, or null (the resolver logs why); a path through an object
    // reference names a value of another object and gives null.
    Property* resolveProperty(const String& path);

private:
    struct PendingConnection
    {
        uint32_t sourceId;
        String inputPath;
        String sourcePath;
    };

    PlugList plugs;
    // Read by load, used and emptied by linkReferences.
    std::vector<PendingConnection>* pending = nullptr;
};

// The factory of a compute-node class: a default-constructed node with the requested name.
template <class T>
class TComputeNodeFactory : public TObjectFactory<T>
{
};

// Registers a new factory for the class T.
template <class T>
void registerComputeNodeFactory()
{
    registerVelaFactory(&T::sClassInfo, new TComputeNodeFactory<T>());
}

// Unregisters and deletes the class's factory; throws ItemIdentityException when there is none.
void unregisterComputeNodeFactory(const ClassInfo* record);

} // namespace Vela
