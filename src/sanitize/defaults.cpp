// Linked into every program of a sanitized build, so that the program, its tests and the real
// program started by the end-to-end test all run with the same settings without anyone having to
// set them in the environment. ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override them.

extern "C" {

// intercept_tls_get_addr=0: the leak checker of clang 14 takes the dynamic thread-local blocks of
// glibc 2.36 for those of an older glibc whenever a block's start happens to fall at a certain
// offset in its page, then scans a range that is no memory at all and ends the program with
// "Tracer caught signal 11" after every test has passed (google/sanitizers#1322). Without the
// interception those blocks are not scanned; static thread-local storage, the stacks and the heap
// still are.
const char *__asan_default_options()
{
    return "detect_leaks=1:"
           "intercept_tls_get_addr=0:"
           "detect_stack_use_after_return=1:"
           "check_initialization_order=1:"
           "print_suppressions=0";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Leaks that are not the program's: each one was traced, with full stacks
// (ASAN_OPTIONS=fast_unwind_on_malloc=0), to memory that a system library allocates for itself
// and keeps until the process ends. None of them names a frame of this program.
const char *__lsan_default_suppressions()
{
    return
        // libdbus: the read buffer of the session-bus connection, allocated by _dbus_read on
        // Qt's D-Bus thread (QDBusConnectionManager). libdbus keeps shared connections until
        // dbus_shutdown(), which Qt never calls.
        "leak:libdbus-1.so\n";
}

} // extern "C"
