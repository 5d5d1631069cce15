#pragma once

// Whether the test is built with the address sanitizer, which holds freed memory back (its
// quarantine) rather than handing it out again or giving it back to the system. GCC names the
// sanitizer by a macro, clang by a feature.
namespace korvel_test {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
constexpr bool ADDRESS_SANITIZER = __has_feature(address_sanitizer);
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif
}  // namespace korvel_test
