// Font lookups keep memory that the font library frees only at its own
// exit, which a fuzz run never reaches; it is not the project's to report,
// and neither is the list of what was suppressed after every leak check.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char *__lsan_default_options() {
    return "print_suppressions=0";
}
