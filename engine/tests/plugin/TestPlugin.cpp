// A tiny library for the dynamic-library tests: one exported function.
extern "C" __attribute__((visibility("default"))) int velaTestPluginAnswer()
{
    return 42;
}
