// The test programs' precompiled headers are built with this empty source
// (tests/CMakeLists.txt): a target to build them needs one.
