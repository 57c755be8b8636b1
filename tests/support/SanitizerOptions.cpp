// Leak-checker defaults of the sanitizer test programs. Its scan of dynamic TLS can fault at exit on the
// software GL driver's TLS blocks (a bogus range) after a passing render test; leaks are still checked,
// only that scan is off.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
