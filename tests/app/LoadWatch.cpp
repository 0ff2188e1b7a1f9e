// Preloaded into the real game: notes each load of the sound player and the thread that did it,
// as "loaded|failed TID PID FILE" lines in $ZOLDAN_TEST_LOAD_LOG (the main thread's TID is the PID).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" void* dlopen(const char* file, int mode)
{
    using Open = void* (*)(const char*, int);
    const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    void* handle = real(file, mode);
    const char* log = std::getenv("ZOLDAN_TEST_LOAD_LOG");
    // A probe for whether it is loaded already is no load.
    if (!file || !log || (mode & RTLD_NOLOAD) || !std::strstr(file, "zoldan_sound")) return handle;
    std::FILE* out = std::fopen(log, "a");
    if (!out) return handle;
    std::fprintf(out, "%s %ld %ld %s\n", handle ? "loaded" : "failed", long(syscall(SYS_gettid)), long(getpid()), file);
    std::fclose(out);
    return handle;
}
