// Linked into every sanitized program, so that it behaves the same under CTest, a debugger and a shell.

// The sanitizer guesses where a loaded library's thread-local storage lies. A wrong guess crashes the leak check.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=1024:malloc_context_size=12:intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// The graphics driver and the desktop libraries keep what they allocate until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL\nleak:libGLX\nleak:libLLVM\nleak:libdbus\nleak:libX11\n";
}

// Libraries stay loaded: the leak check can neither name an unloaded one nor see what its globals still point to.
extern "C" int dlclose(void*) { return 0; }
