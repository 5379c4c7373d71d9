// Reflected property access by name: raw values, text forms of fields and of getter/setter properties, and
// assignment from text through a property path.
#include "vela/BasicProperties.h"
#include "vela/MemberFunctionProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/StructProperty.h"
#include "vela/Vector3.h"
#include "vela/VelaObject.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace Vela;

class Sample : public VelaObject
{
public:
    VELA_DECLARE_CLASS()
    int32_t filler[8] = {};
    int32_t count = 0;
    float speed = 0;
    Vector3 position;
    float scale = 1;
    float getScale() const { return scale; }
    void setScale(float value) { scale = value; }
};

constinit ClassInfo Sample::sClassInfo;
VELA_REGISTER_CLASS(Sample::sClassInfo, "BenchSample", &VelaObject::sClassInfo);

template <class M>
int32_t offsetOf(M Sample::*member)
{
    Sample s;
    return int32_t(reinterpret_cast<char*>(&(s.*member)) - reinterpret_cast<char*>(&s));
}

// A property system whose sample class has a dozen properties, the measured ones last.
struct Fixture
{
    PropertySystem system;
    Sample object;
    Fixture()
    {
        const TVelaName cls("BenchSample");
        auto* set = new PropertySet(cls);
        for (int i = 0; i < 8; ++i)
            set->addProperty(
                new IntProperty(offsetOf(&Sample::filler) + 4 * i, 0, TVelaName("filler", i, NAME_ADD), cls));
        set->addProperty(new IntProperty(offsetOf(&Sample::count), 0, TVelaName("count"), cls));
        set->addProperty(new RealProperty(offsetOf(&Sample::speed), 0, TVelaName("speed"), cls));
        set->addProperty(new Vector3Property(offsetOf(&Sample::position), 0, TVelaName("position"), cls));
        set->addProperty(createMemberFunctionProperty<RealProperty, float>(TVelaName("scale"), cls, nullptr,
                                                                           &Sample::setScale, &Sample::getScale));
        system.registerPropertySet(set);
    }
};

void BM_RawValueByName(benchmark::State& state)
{
    Fixture f;
    int32_t value = 0;
    for (auto _ : state)
    {
        ++value;
        VelaObject::setPropertyValue("count", &f.object, &value);
        VelaObject::getPropertyValue("count", &f.object, &value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_RawValueByName);

void textByName(benchmark::State& state, const char* name, const char* text)
{
    Fixture f;
    const TVelaName key(name);
    for (auto _ : state)
    {
        Property* p = f.object.getPropertySet()->findProperty(key);
        p->fromString(text, p->getField(&f.object));
        String shown = p->toString(p->getField(&f.object));
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK_CAPTURE(textByName, Int, "count", "12345");
BENCHMARK_CAPTURE(textByName, Real, "speed", "2.5");
BENCHMARK_CAPTURE(textByName, Vector3, "position", "1 2 3");
BENCHMARK_CAPTURE(textByName, GetterSetter, "scale", "0.75");

void BM_SetFromStringByPath(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
    {
        bool ok = f.object.setPropertyFromString("position.y", "4");
        String shown;
        ok &= f.object.getPropertyAsString("speed", shown);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_SetFromStringByPath);

} // namespace
