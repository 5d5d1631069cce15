// Compiles the precompiled header of a test family; the family's test binaries reuse it.
