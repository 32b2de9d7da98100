// Linked into test programs that make GL contexts: Mesa's llvmpipe leaks a few bytes per
// context, which LeakSanitizer would report in the sanitizer build. Our own leaks are still
// caught by every other test program.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
