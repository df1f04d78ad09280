// VESK_TEST_SANITIZED is defined in the build under AddressSanitizer (clang or g++). Such a
// build runs many times slower: tests that repeat a costly step for statistical coverage take a
// sample there, and tests that build whole programs leave them to the plain build.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESK_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VESK_TEST_SANITIZED 1
#endif
