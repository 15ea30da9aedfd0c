// LeakSanitizer's suppressions for test programs that use umockdev: glib and
// umockdev keep small allocations for the life of the process (type
// registrations, the testbed's environment), which are no leaks of ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\nleak:libumockdev.so\n";
}
