// The targets that only build shared precompiled headers (the Qt code's in
// cmake/NaiperaHelpers.cmake, the tests' in tests/CMakeLists.txt) are built
// with this empty source: a target needs one.
