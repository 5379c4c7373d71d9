// ThreadSanitizer suppressions of the render layer's test programs (read only by ThreadSanitizer builds). Mesa's
// software rasteriser is not instrumented: its worker threads and the locks it shares with them are invisible to
// the sanitizer, which then reports the driver's own locking (a mutex destroyed after a worker's last lock) as
// races. The layer's own memory is still checked.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:swrast_dri.so\n";
}
