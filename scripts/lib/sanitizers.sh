# Sourced by scripts/test and scripts/fuzz: what the sanitizer builds run with.
# Every fault stops the program; LeakSanitizer stays on and reads only the
# commented suppressions of what is not ours.
_kp_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export ASAN_OPTIONS="suppressions=$_kp_root/tests/sanitizers/asan.supp:detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1${KP_ASAN_EXTRA:+:$KP_ASAN_EXTRA}"
export LSAN_OPTIONS="suppressions=$_kp_root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$_kp_root/tests/sanitizers/ubsan.supp"
# The suites run on the offscreen platform here: the X11 one loads and unloads
# system libraries (xcb, xkbcommon) whose memory kept until exit LeakSanitizer
# can no longer name, so no suppression could match it. Our code is the same.
export QT_QPA_PLATFORM=offscreen
unset _kp_root
